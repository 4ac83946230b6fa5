#pragma once

#include "platform/SettingsFile.h"
#include <juce_data_structures/juce_data_structures.h>

// The application's two settings files, per user and for all users, placed by SettingsLocation
// from the options' names. They are always written as compressed binary files.
class SettingsStore
{
public:
    explicit SettingsStore (const juce::PropertiesFile::Options&);

    // The all-users file; with returnUserPropsIfReadOnly, the per-user file instead when the
    // all-users file cannot be written.
    SettingsFile& getCommonSettings (bool returnUserPropsIfReadOnly);

private:
    void openFiles();

    const juce::PropertiesFile::Options options;
    std::unique_ptr<SettingsFile> commonProps, userProps;   // the user file falls back on the common one
    std::optional<bool> commonSettingsAreWritable;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsStore)
};
