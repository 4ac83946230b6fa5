#include "platform/FileChoosers.h"

namespace
{
    // The operating system's dialogs, modal on the message thread.
    class NativeFileChoosers final : public FileChoosers
    {
    public:
        std::optional<juce::File> chooseFileToOpen (const juce::String& title,
                                                    const juce::File& initialFileOrFolder,
                                                    const juce::String& filePatterns) override
        {
            juce::FileChooser chooser (title, initialFileOrFolder, filePatterns, true, false, nullptr);

            if (! chooser.browseForFileToOpen (nullptr))
                return std::nullopt;

            return chooser.getResult();
        }

        std::optional<juce::File> chooseFileToSave (const juce::String& title,
                                                    const juce::File& initialFileOrFolder,
                                                    const juce::String& filePatterns) override
        {
            juce::FileChooser chooser (title, initialFileOrFolder, filePatterns, true, false, nullptr);

            if (! chooser.browseForFileToSave (true))
                return std::nullopt;

            return chooser.getResult();
        }
    };

    FileChoosers* replacement = nullptr;
}

FileChoosers& FileChoosers::current()
{
    if (replacement != nullptr)
        return *replacement;

    static NativeFileChoosers choosers;
    return choosers;
}

void FileChoosers::replace (FileChoosers* choosers)
{
    replacement = choosers;
}
