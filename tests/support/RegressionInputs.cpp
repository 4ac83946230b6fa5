#include "support/RegressionInputs.h"

#ifndef LUMETRA_REGRESSIONS_FOLDER
 #error "The build passes the folder of the regression inputs as LUMETRA_REGRESSIONS_FOLDER"
#endif

std::vector<std::string> RegressionInputs::find (const juce::String& folderName)
{
    auto files = juce::File (LUMETRA_REGRESSIONS_FOLDER).getChildFile (folderName).findChildFiles (juce::File::findFiles, false);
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

std::string RegressionInputs::nameOf (const ::testing::TestParamInfo<std::string>& info)
{
    auto name = juce::File (info.param).getFileName().toStdString();

    for (auto& c : name)
        if (! juce::CharacterFunctions::isLetterOrDigit (c))
            c = '_';

    return name;
}
