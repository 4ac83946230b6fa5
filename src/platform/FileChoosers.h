#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <optional>

// The only way the system asks the user for a file. The platform's native file dialogs, unless
// replaced (tests answer with files of their own).
class FileChoosers
{
public:
    virtual ~FileChoosers() = default;

    // The existing file the user picked, or nothing when they cancelled.
    virtual std::optional<juce::File> chooseFileToOpen (const juce::String& title,
                                                        const juce::File& initialFileOrFolder,
                                                        const juce::String& filePatterns) = 0;

    // The file to write, after the user agreed to replace it if it exists; nothing when they
    // cancelled.
    virtual std::optional<juce::File> chooseFileToSave (const juce::String& title,
                                                        const juce::File& initialFileOrFolder,
                                                        const juce::String& filePatterns) = 0;

    static FileChoosers& current();            // the platform's, unless replaced
    static void replace (FileChoosers*);       // nullptr restores the platform's; the caller owns it
};
