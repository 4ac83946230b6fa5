#pragma once

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>
#include <map>

/*  The regression inputs: files in a folder below tests/regressions, each an input that once
    made the program hang, crash or load what it should have refused. They are listed when the
    tests are, so a file dropped into the folder is a test of its own at the next run. A file
    whose name starts with "loads-" must load; every other one must be refused with its clear
    text, leaving everything as it was.
*/
class RegressionInputs
{
public:
    // The full paths of the folder's files, in name order.
    static std::vector<std::string> find (const juce::String& folderName);

    static bool mustLoad (const juce::File& input);

    // How an input that must be refused ends: the program's text, and the XML parser's reason
    // (empty for a document the parser takes, refused for what it holds).
    struct Refusal
    {
        const char* text;
        const char* parserError;
    };

    // The refusals of a folder's inputs, by file name.
    using Refusals = std::map<std::string, Refusal>;

    // The XML parser's reason for refusing the input; empty when it takes it.
    static juce::String getParserError (const juce::File& input);

    // Checks that a refused input ended with the text of its line in the table, and that the
    // parser gives the line's reason.
    static void expectRefusal (const Refusals&, const juce::File& input, const juce::String& text);

    // A test's name after its input: the file name with "_" for every character but letters
    // and digits.
    static std::string nameOf (const ::testing::TestParamInfo<std::string>&);

    // Long enough for any input, far shorter than a hang.
    static constexpr int timeoutMilliseconds = 1000;
};
