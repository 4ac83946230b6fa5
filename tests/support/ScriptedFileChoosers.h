#pragma once

#include "platform/FileChoosers.h"
#include <deque>

// Stands in for the file dialogs while it lives: each request is recorded and answered with the
// next scripted answer (a file, or nothing for a cancelled dialog); with no answer left it
// cancels. A save dialog's answer is the name as the user typed it.
class ScriptedFileChoosers final : public FileChoosers
{
public:
    struct Request
    {
        bool forSaving;
        juce::String title;
        juce::File initialFileOrFolder;
        juce::String filePatterns;
    };

    ScriptedFileChoosers()                  { FileChoosers::replace (this); }
    ~ScriptedFileChoosers() override        { FileChoosers::replace (nullptr); }

    void answerWith (const juce::File& file)    { answers.push_back (file); }
    void answerWithCancel()                     { answers.push_back (std::nullopt); }

    const std::vector<Request>& getRequests() const     { return requests; }

    std::optional<juce::File> chooseFileToOpen (const juce::String& title, const juce::File& initial,
                                                const juce::String& patterns) override
    {
        return answer ({ false, title, initial, patterns });
    }

    std::optional<juce::File> chooseFileNameToSave (const juce::String& title, const juce::File& initial,
                                                    const juce::String& patterns) override
    {
        return answer ({ true, title, initial, patterns });
    }

private:
    std::optional<juce::File> answer (const Request& request)
    {
        requests.push_back (request);

        if (answers.empty())
            return std::nullopt;

        const auto file = answers.front();
        answers.pop_front();
        return file;
    }

    std::deque<std::optional<juce::File>> answers;
    std::vector<Request> requests;

    JUCE_DECLARE_NON_COPYABLE (ScriptedFileChoosers)
};
