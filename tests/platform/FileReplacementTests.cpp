#include <gtest/gtest.h>
#include "platform/FileReplacement.h"
#include "support/TemporaryFolder.h"
#include <sys/stat.h>

namespace
{
    class FileReplacementTest : public ::testing::Test
    {
    protected:
        static bool replace (const juce::File& file, const std::string& text)
        {
            return FileReplacement::replace (file, text.data(), text.size());
        }

        juce::File makeLink (const juce::String& name, const juce::String& target) const
        {
            const auto link = folder.getChildFile (name);
            EXPECT_EQ (::symlink (target.toRawUTF8(), link.getFullPathName().toRawUTF8()), 0) << name;
            return link;
        }

        static juce::String linkTargetOf (const juce::File& link)
        {
            return link.getNativeLinkedTarget();
        }

        static mode_t permissionsOf (const juce::File& file)
        {
            struct stat info {};
            EXPECT_EQ (::lstat (file.getFullPathName().toRawUTF8(), &info), 0) << file.getFullPathName();
            return info.st_mode & 0777;
        }

        // Every entry of a folder, links included, so that a left-over temporary file shows.
        static juce::StringArray namesIn (const juce::File& directory)
        {
            juce::StringArray names;

            for (const auto& entry : juce::RangedDirectoryIterator (directory, false, "*", juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles))
                names.add (entry.getFile().getFileName());

            names.sort (false);
            return names;
        }

        TemporaryFolder folder;
    };
}

TEST_F (FileReplacementTest, WritesANewFileAndReplacesAnOldOneWhole)
{
    const auto file = folder.getChildFile ("file.vexa");

    ASSERT_TRUE (replace (file, "a first, rather long text"));
    EXPECT_EQ (file.loadFileAsString(), "a first, rather long text");

    ASSERT_TRUE (replace (file, "short"));
    EXPECT_EQ (file.loadFileAsString(), "short");
    EXPECT_EQ (namesIn (folder.getFolder()), juce::StringArray ("file.vexa"));
}

// Each link stays as it was; the file at the end of the chain takes the text.
TEST_F (FileReplacementTest, ReplacesTheFileAChainOfLinksLeadsTo)
{
    const auto real = folder.getChildFile ("real/mapping.vexa");
    ASSERT_TRUE (real.getParentDirectory().createDirectory() && real.replaceWithText ("old"));
    ASSERT_TRUE (folder.getChildFile ("links").createDirectory());

    const struct { const char* what; const char* link; juce::String target; } cases[] =
    {
        { "absolute",                   "absolute.vexa",        real.getFullPathName() },
        { "relative, to another folder", "relative.vexa",       "real/mapping.vexa" },
        { "relative, from a subfolder", "links/up.vexa",        "../real/mapping.vexa" },
        { "to another link",            "second.vexa",          "links/up.vexa" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto link = makeLink (c.link, c.target);
        const auto text = std::string ("saved through the link ") + c.link;

        ASSERT_TRUE (replace (link, text));

        EXPECT_TRUE (link.isSymbolicLink());
        EXPECT_EQ (linkTargetOf (link), c.target);
        EXPECT_EQ (real.loadFileAsString(), juce::String (text));
    }

    EXPECT_EQ (namesIn (real.getParentDirectory()), juce::StringArray ("mapping.vexa"));
    EXPECT_EQ (namesIn (folder.getChildFile ("links")), juce::StringArray ("up.vexa"));
}

// The kernel resolves ".." from where the links before it lead, not by the letters of the path.
TEST_F (FileReplacementTest, ResolvesARelativeLinkFromTheFolderTheLinkIsReallyIn)
{
    const auto deep = folder.getChildFile ("a/b");
    ASSERT_TRUE (deep.createDirectory());
    makeLink ("shortcut", "a/b");
    const auto link = makeLink ("a/b/link.vexa", "../target.vexa");

    ASSERT_TRUE (replace (folder.getChildFile ("shortcut/link.vexa"), "text"));

    EXPECT_EQ (folder.getChildFile ("a/target.vexa").loadFileAsString(), "text");
    EXPECT_FALSE (folder.getChildFile ("target.vexa").exists());
    EXPECT_TRUE (link.isSymbolicLink());
}

TEST_F (FileReplacementTest, ADanglingLinkSavesToThePathItNames)
{
    const auto link = makeLink ("link.vexa", "new/created.vexa");
    ASSERT_TRUE (folder.getChildFile ("new").createDirectory());

    ASSERT_TRUE (replace (link, "text"));

    EXPECT_TRUE (link.isSymbolicLink());
    EXPECT_EQ (folder.getChildFile ("new/created.vexa").loadFileAsString(), "text");

    // Into a folder that does not exist, nothing can be saved.
    const auto nowhere = makeLink ("nowhere.vexa", "missing/file.vexa");
    EXPECT_FALSE (replace (nowhere, "text"));
    EXPECT_FALSE (folder.getChildFile ("missing").exists());
}

TEST_F (FileReplacementTest, LinksInALoopOrTooLongAChainFail)
{
    makeLink ("one.vexa", "two.vexa");
    makeLink ("two.vexa", "one.vexa");
    makeLink ("self.vexa", "self.vexa");

    // 41 links in a row: more than the system follows.
    for (int i = 0; i < 41; ++i)
        makeLink ("chain" + juce::String (i) + ".vexa", "chain" + juce::String (i + 1) + ".vexa");

    const auto before = namesIn (folder.getFolder());

    for (const auto* name : { "one.vexa", "self.vexa", "chain0.vexa" })
    {
        EXPECT_FALSE (replace (folder.getChildFile (name), "text")) << name;
        EXPECT_EQ (namesIn (folder.getFolder()), before) << name;
    }

    // 40 links are followed.
    EXPECT_TRUE (replace (folder.getChildFile ("chain1.vexa"), "text"));
    EXPECT_EQ (folder.getChildFile ("chain41.vexa").loadFileAsString(), "text");
}

TEST_F (FileReplacementTest, TheNewFileKeepsTheOldOnesPermissions)
{
    const auto file = folder.getChildFile ("file.vexa");

    for (const mode_t permissions : { 0600u, 0640u, 0604u, 0755u, 0444u })
    {
        ASSERT_TRUE (file.replaceWithText ("old"));
        ASSERT_EQ (::chmod (file.getFullPathName().toRawUTF8(), permissions), 0);

        ASSERT_TRUE (replace (file, "new"));

        EXPECT_EQ (permissionsOf (file), permissions) << std::oct << permissions;
        EXPECT_EQ (file.loadFileAsString(), "new");
    }

    // Through a link, the target's permissions count; the link keeps its own.
    ASSERT_EQ (::chmod (file.getFullPathName().toRawUTF8(), 0600), 0);
    const auto link = makeLink ("link.vexa", "file.vexa");
    ASSERT_TRUE (replace (link, "through the link"));
    EXPECT_EQ (permissionsOf (file), 0600u);
    EXPECT_EQ (permissionsOf (link), 0777u);
}

TEST_F (FileReplacementTest, WhatCannotBeReplacedStaysAsItWas)
{
    const auto subfolder = folder.getChildFile ("folder.vexa");
    ASSERT_TRUE (subfolder.getChildFile ("inside").create());
    const auto linkToFolder = makeLink ("link.vexa", "folder.vexa");

    for (const auto& file : { subfolder, linkToFolder, folder.getChildFile ("missing/file.vexa") })
    {
        EXPECT_FALSE (replace (file, "text")) << file.getFullPathName();
        EXPECT_EQ (namesIn (folder.getFolder()), juce::StringArray ("folder.vexa", "link.vexa")) << file.getFullPathName();
        EXPECT_EQ (namesIn (subfolder), juce::StringArray ("inside"));
    }
}
