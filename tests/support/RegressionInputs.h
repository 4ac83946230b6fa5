#pragma once

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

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

    // A test's name after its input: the file name with "_" for every character but letters
    // and digits.
    static std::string nameOf (const ::testing::TestParamInfo<std::string>&);

    // Long enough for any input, far shorter than a hang.
    static constexpr int timeoutMilliseconds = 1000;
};
