#pragma once

#include <juce_core/juce_core.h>

/*  One settings file as a set of properties: read once, through RegularFile, when it is opened,
    and written back whole, through FileReplacement, when its properties have changed. A file
    that is missing or not a sound settings file (see SettingsFileFormat) counts as empty.
*/
class SettingsFile final : public juce::PropertySet
{
public:
    explicit SettingsFile (const juce::File&);

    // Saves the properties when they changed since they were read or last saved.
    ~SettingsFile() override;

    const juce::File& getFile() const noexcept     { return file; }

    // Writes every property to the file, making its folder first; true when the file now
    // holds them.
    bool save();

private:
    void propertyChanged() override;

    const juce::File file;
    bool needsWriting = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsFile)
};
