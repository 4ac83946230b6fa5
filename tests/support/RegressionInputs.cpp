/*
 * Lists a folder's regression inputs for parameterised tests, names each test after its file, and
 * checks how each refused input ended against a table keyed by file name. expectRefusal compares
 * both the program's text and the strict XML parser's own reason, which getParserError gets by
 * parsing the file's raw bytes.
 */
#include "support/RegressionInputs.h"
#include "platform/StrictXmlParser.h"

#ifndef LUMETRA_REGRESSIONS_FOLDER
 #error "The build passes the folder of the regression inputs as LUMETRA_REGRESSIONS_FOLDER"
#endif

std::vector<std::string> RegressionInputs::find (const juce::String& folderName)
{
    auto files = juce::File (LUMETRA_REGRESSIONS_FOLDER).getChildFile (folderName).findChildFiles (juce::File::findFiles, false);
    // Sorting gives the tests a fixed order, whatever order the file system lists the files in.
    files.sort();

    std::vector<std::string> paths;

    for (const auto& file : files)
        paths.push_back (file.getFullPathName().toStdString());

    return paths;
}

bool RegressionInputs::mustLoad (const juce::File& input)
{
    return input.getFileName().startsWith ("loads-");
}

juce::String RegressionInputs::getParserError (const juce::File& input)
{
    juce::MemoryBlock bytes;
    // A failed read is reported but does not stop the test; the parser then gets an empty block.
    EXPECT_TRUE (input.loadFileAsData (bytes)) << input.getFullPathName();

    StrictXmlParser parser;
    parser.parse (bytes);
    return parser.getLastError();
}

void RegressionInputs::expectRefusal (const Refusals& refusals, const juce::File& input, const juce::String& text)
{
    const auto refusal = refusals.find (input.getFileName().toStdString());
    // ASSERT_NE returns from this function when it fails, so the lookup below is never
    // dereferenced for a file that has no line in the table.
    ASSERT_NE (refusal, refusals.end()) << "add the refusal of " << input.getFileName() << " to the table";

    EXPECT_EQ (text, refusal->second.text);
    EXPECT_EQ (getParserError (input), refusal->second.parserError);
}

std::string RegressionInputs::nameOf (const ::testing::TestParamInfo<std::string>& info)
{
    auto name = juce::File (info.param).getFileName().toStdString();

    // Test names may hold only letters, digits and underscores, so "loads-a.xml" becomes
    // "loads_a_xml".
    for (auto& c : name)
        if (! juce::CharacterFunctions::isLetterOrDigit (c))
            c = '_';

    return name;
}
