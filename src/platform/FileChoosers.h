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

    // The file the user named in a save dialog, as they typed it and without asking about an
    // existing file; nothing when they cancelled.
    virtual std::optional<juce::File> chooseFileNameToSave (const juce::String& title,
                                                            const juce::File& initialFileOrFolder,
                                                            const juce::String& filePatterns) = 0;

    /*  The file to write: the name the user gave, with the extension of the first pattern added
        when it has none ("mymap" becomes "mymap.vexa" for "*.vexa"; "map.txt" stays). When that
        file exists, the user is asked whether to replace it, and a no opens the save dialog
        again. Nothing when they cancelled.
    */
    std::optional<juce::File> chooseFileToSave (const juce::String& title,
                                                const juce::File& initialFileOrFolder,
                                                const juce::String& filePatterns);

    static FileChoosers& current();            // the platform's, unless replaced
    static void replace (FileChoosers*);       // nullptr restores the platform's; the caller owns it
};
