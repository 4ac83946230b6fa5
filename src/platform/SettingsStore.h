#pragma once

#include <juce_data_structures/juce_data_structures.h>

// The application's two settings files, per user and for all users, as
// juce::ApplicationProperties keeps them, with the files placed by SettingsLocation.
class SettingsStore
{
public:
    explicit SettingsStore (const juce::PropertiesFile::Options&);

    // The all-users file; with returnUserPropsIfReadOnly, the per-user file instead when the
    // all-users file cannot be written.
    juce::PropertiesFile& getCommonSettings (bool returnUserPropsIfReadOnly);

private:
    void openFiles();

    const juce::PropertiesFile::Options options;
    std::unique_ptr<juce::PropertiesFile> commonProps, userProps;   // the user file falls back on the common one
    std::optional<bool> commonSettingsAreWritable;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsStore)
};
