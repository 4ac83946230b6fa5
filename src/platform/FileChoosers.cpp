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

        std::optional<juce::File> chooseFileNameToSave (const juce::String& title,
                                                        const juce::File& initialFileOrFolder,
                                                        const juce::String& filePatterns) override
        {
            // The dialog asks nothing about an existing file: it would ask about the name as
            // typed, before the extension is added.
            juce::FileChooser chooser (title, initialFileOrFolder, filePatterns, true, false, nullptr);

            if (! chooser.browseForFileToSave (false))
                return std::nullopt;

            return chooser.getResult();
        }
    };

    FileChoosers* replacement = nullptr;

    // The extension that the first of the patterns asks for: ".vexa" for "*.vexa"; none for "*",
    // "*.*" or anything else that does not name one.
    juce::String getPatternExtension (const juce::String& filePatterns)
    {
        const auto pattern = juce::StringArray::fromTokens (filePatterns, ";,", "\"")[0].trim();
        const auto extension = pattern.substring (1);

        if (! pattern.startsWith ("*.") || extension.length() < 2 || extension.containsAnyOf ("*?"))
            return {};

        return extension;
    }

    // The file with the extension added when its name has none (a final dot counts as none).
    juce::File withExtensionIfNone (const juce::File& file, const juce::String& extension)
    {
        if (extension.isEmpty() || file.getFileExtension().length() > 1)
            return file;

        return file.withFileExtension (extension);
    }

    bool confirmReplacing (const juce::File& file)
    {
        return juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::WarningIcon, "File already exists",
                                                   "There's already a file called: " + file.getFullPathName()
                                                       + "\n\nAre you sure you want to overwrite it?",
                                                   "Overwrite", "Cancel", nullptr, nullptr);
    }
}

std::optional<juce::File> FileChoosers::chooseFileToSave (const juce::String& title,
                                                          const juce::File& initialFileOrFolder,
                                                          const juce::String& filePatterns)
{
    const auto extension = getPatternExtension (filePatterns);
    auto startAt = initialFileOrFolder;

    for (;;)
    {
        const auto named = chooseFileNameToSave (title, startAt, filePatterns);

        if (! named.has_value())
            return std::nullopt;

        const auto file = withExtensionIfNone (*named, extension);

        if (! file.exists() || confirmReplacing (file))
            return file;

        startAt = file;
    }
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
