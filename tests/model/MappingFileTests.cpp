/*
 * Writes mapping trees with writeMappingFile into a per-test temporary folder and checks the
 * result both as text and as parsed XML. The checks cover the header and indentation, one element
 * per control in id order, wrapping and escaping of long or odd attributes, replacement of an
 * existing file, and the two error messages. Reading the file back through parseXML and
 * ValueTree::fromXml must give a tree equivalent to the one saved.
 */
#include "model/ControlIds.h"
#include "model/MappingFile.h"
#include "model/MappingIds.h"
#include "model/MappingTree.h"
#include "support/TemporaryFolder.h"
#include <gtest/gtest.h>

namespace
{
    // Counts the element and all its descendants, so a map with one controls element and 108
    // controls gives 110.
    int countElements (const juce::XmlElement& element)
    {
        int count = 1;

        for (auto* child : element.getChildIterator())
            count += countElements (*child);

        return count;
    }

    // Keeps attributes in file order, so comparing against a list also checks their order.
    juce::StringArray attributeNames (const juce::XmlElement& element)
    {
        juce::StringArray names;

        for (int i = 0; i < element.getNumAttributes(); ++i)
            names.add (element.getAttributeName (i));

        return names;
    }

    juce::StringArray linesOf (const juce::File& file)
    {
        // Splits on \n only, so each line keeps the \r of the CRLF line ends the writer produces.
        return juce::StringArray::fromTokens (file.loadFileAsString(), "\n", {});
    }
}

class MappingFileTest : public ::testing::Test
{
protected:
    TemporaryFolder folder;
    // Only names the file; tests create it by writing, and the failure test expects it not to
    // exist.
    juce::File file { folder.getChildFile ("mapping.vexa") };
};

TEST_F (MappingFileTest, DefaultMappingHasTheDocumentedForm)
{
    ASSERT_TRUE (writeMappingFile (MappingTree(), file).wasOk());

    const auto text = file.loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<map mode=\"mackie\" name=\"MCP\">\r\n"));

    const auto lines = linesOf (file);
    // Index 3, because the declaration, a blank line and the map tag come first.
    EXPECT_EQ (lines[3], "  <controls>\r");
    EXPECT_EQ (lines[4], "    <control id=\"1\" kind=\"button\" type=\"note\" chan=\"1\" value=\"0\"/>\r");
    EXPECT_TRUE (lines.contains ("    <control id=\"108\" kind=\"master-fader\" type=\"pitch\" chan=\"9\" value=\"0\"/>\r"));
    EXPECT_TRUE (lines.contains ("  </controls>\r"));
    EXPECT_TRUE (text.trimEnd().endsWith ("</map>"));

    const auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (countElements (*xml), 110);
    EXPECT_EQ (xml->getTagName(), "map");
    EXPECT_EQ (attributeNames (*xml), juce::StringArray ({ "mode", "name" }));
    ASSERT_EQ (xml->getNumChildElements(), 1);

    const auto* controls = xml->getChildElement (0);
    EXPECT_EQ (controls->getTagName(), "controls");
    EXPECT_EQ (controls->getNumAttributes(), 0);
    EXPECT_EQ (controls->getNumChildElements(), 108);

    int id = 1;

    for (auto* control : controls->getChildIterator())
    {
        EXPECT_EQ (control->getTagName(), "control");
        EXPECT_EQ (attributeNames (*control), juce::StringArray ({ "id", "kind", "type", "chan", "value" }));
        // Controls must appear in ascending id order from 1 with no gaps.
        EXPECT_EQ (control->getIntAttribute ("id"), id++);
        EXPECT_EQ (control->getNumChildElements(), 0);
        EXPECT_EQ (control->getAllSubText(), "");
    }
}

TEST_F (MappingFileTest, ReadingBackGivesTheSameMappingAsText)
{
    const MappingTree saved { ControlMode (ControlMode::proTools) };
    ASSERT_TRUE (writeMappingFile (saved, file).wasOk());

    const auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    const auto loaded = juce::ValueTree::fromXml (*xml);
    const juce::ValueTree original (saved);

    EXPECT_TRUE (loaded.isEquivalentTo (original));
    // After parsing, properties come back as strings, yet the tree is still equivalent to the
    // saved one and getControlId still reads 91.
    EXPECT_TRUE (loaded[MappingIds::mode].isString());

    const auto loadedEntry = MappingTree (loaded).getControlById (91);
    ASSERT_TRUE (loadedEntry.isValid());
    EXPECT_TRUE (loadedEntry[MappingIds::value].isString());
    EXPECT_EQ (loadedEntry[MappingIds::value].toString(), "9");
    EXPECT_EQ (getControlId (loadedEntry), 91);
}

TEST_F (MappingFileTest, LongAttributeListsWrapAndTextIsEscaped)
{
    const MappingTree mapping;
    const auto odd = juce::String ("a<b>&\"c'") + juce::String::charToString (0x00e9) + "\t";
    // A 40-character comment pushes the next attribute onto a new line. The odd value mixes XML
    // special characters, a non-ASCII letter and a tab.
    mapping.getControlById (1).setProperty ("comment", juce::String::repeatedString ("x", 40), nullptr)
                              .setProperty ("extra", odd, nullptr);

    ASSERT_TRUE (writeMappingFile (mapping, file).wasOk());

    const auto lines = linesOf (file);
    EXPECT_EQ (lines[4], "    <control id=\"1\" kind=\"button\" type=\"note\" chan=\"1\" value=\"0\" comment=\""
                         + juce::String::repeatedString ("x", 40) + "\"\r");
    // The wrapped attribute is indented 13 spaces to line up under id. The characters <, >, & and
    // the double quote are escaped; the apostrophe is kept.
    EXPECT_TRUE (lines[5].startsWith ("             extra=\"a&lt;b&gt;&amp;&quot;c'")) << lines[5];

    const auto loaded = juce::ValueTree::fromXml (*juce::parseXML (file));
    // The escaped value must parse back to exactly the original string.
    EXPECT_EQ (MappingTree (loaded).getControlById (1)["extra"].toString(), odd);
}

TEST_F (MappingFileTest, AnExistingFileIsReplaced)
{
    // About 120000 characters of old text, far longer than the mapping, so any leftover tail would
    // show.
    ASSERT_TRUE (file.replaceWithText (juce::String::repeatedString ("old content ", 10000)));
    ASSERT_TRUE (writeMappingFile (MappingTree { ControlMode (ControlMode::logic) }, file).wasOk());

    const auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("mode"), "logic");
    EXPECT_FALSE (file.loadFileAsString().contains ("old content"));
}

TEST_F (MappingFileTest, FailuresAreReported)
{
    const auto invalid = writeMappingFile (juce::ValueTree(), file);
    EXPECT_TRUE (invalid.failed());
    // An invalid tree fails before any file is created.
    EXPECT_EQ (invalid.getErrorMessage(), "Could not save current mapping to disk");
    EXPECT_FALSE (file.exists());

    const auto blocker = folder.getChildFile ("not-a-folder");
    ASSERT_TRUE (blocker.replaceWithText ("x"));
    // A plain file stands where the parent folder should be, so the write fails and the blocking
    // file keeps its content.
    const auto unwritable = writeMappingFile (MappingTree(), blocker.getChildFile ("mapping.vexa"));
    EXPECT_TRUE (unwritable.failed());
    EXPECT_EQ (unwritable.getErrorMessage(), "Failed to write mapping file");
    EXPECT_EQ (blocker.loadFileAsString(), "x");
}
