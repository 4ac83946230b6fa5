#include "firmware/FirmwareDownload.h"
#include <juce_events/juce_events.h>

namespace
{
    bool hasSucceeded (const juce::URL::DownloadTask* task)
    {
        return task != nullptr
                && ! task->hadError()
                && task->statusCode() >= 200 && task->statusCode() <= 299;
    }
}

bool downloadFirmware (juce::URL source, const juce::File& target)
{
    const auto task = source.isEmpty() ? nullptr
                                       : source.downloadToFile (target, juce::URL::DownloadTaskOptions());

    while (task != nullptr && ! task->isFinished())
        juce::MessageManager::getInstance()->runDispatchLoopUntil (32);

    if (hasSucceeded (task.get()))
        return true;

    target.deleteFile();
    return false;
}
