#pragma once

#include "support/TemporaryFolder.h"

// A fresh temporary folder that holds both settings base folders while it lives, so nothing
// touches the real per-user or all-users settings. Nested ones hand the folders back to the
// enclosing one when they go.
class TemporarySettingsFolder
{
public:
    TemporarySettingsFolder();
    ~TemporarySettingsFolder();

    juce::File getUserBaseFolder() const      { return folder.getChildFile ("user"); }
    juce::File getCommonBaseFolder() const    { return folder.getChildFile ("common"); }

    // The settings files of the application in the two base folders.
    juce::File getUserFile() const;
    juce::File getCommonFile() const;

private:
    const TemporaryFolder folder;
    TemporarySettingsFolder* const enclosing;

    JUCE_DECLARE_NON_COPYABLE (TemporarySettingsFolder)
};
