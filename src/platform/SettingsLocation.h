#pragma once

#include <juce_data_structures/juce_data_structures.h>

// Where the settings files live. On Linux the per-user file goes under $XDG_CONFIG_HOME
// (~/.config when unset) and the file for all users under /var/lib, each in the options'
// folder; tests redirect both base folders into a folder of their own.
class SettingsLocation
{
public:
    // The settings file that the options describe, for all users or for this user.
    static juce::File getFile (const juce::PropertiesFile::Options&);

    // The same file in the platform's own folders, whatever the redirection.
    static juce::File getPlatformFile (const juce::PropertiesFile::Options&);

    // Points the per-user and the all-users base folders somewhere else (tests do this).
    static void redirect (const juce::File& userBaseFolder, const juce::File& commonBaseFolder);

    // Returns to the platform's own base folders.
    static void restorePlatformFolders();
};
