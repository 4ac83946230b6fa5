/*
 * Downloads a firmware image on a worker thread while the message thread keeps its loop running.
 * The file is written only after the whole body has arrived within the size limit with a 2xx
 * status. The worker's two atomic flags are its only link to the waiting loop: succeeded is set
 * before finished, so once finished reads true, succeeded holds its final value.
 */
#include "firmware/FirmwareDownload.h"
#include "firmware/FirmwareServer.h"
#include "firmware/FirmwareServerRequest.h"
#include "firmware/MidiInputHandler.h"
#include <juce_events/juce_events.h>

namespace
{
    // Fetches a URL on a thread of its own, giving up at the deadline, and writes the body into a
    // file once the server's status says that it is the image.
    class DownloadThread final : public juce::Thread
    {
    public:
        DownloadThread (const juce::URL& sourceToFetch, const juce::File& fileToWrite, double deadlineMs)
            : juce::Thread ("Firmware download"), source (sourceToFetch), target (fileToWrite), deadline (deadlineMs)
        {
            // Every field that run reads is initialised before the body runs, so starting the
            // thread here is in order.
            startThread();
        }

        // Waits without limit for run to end; the request's own deadline bounds that wait.
        ~DownloadThread() override      { stopThread (-1); }

        bool isFinished() const         { return finished; }
        bool hasSucceeded() const       { return succeeded; }

    private:
        void run() override
        {
            succeeded = fetch();
            finished = true;
        }

        bool fetch() const
        {
            constexpr auto maxImageSize = (juce::int64) brenmark::FirmwareUpgradeComponent::MidiInputHandler::maxImageSize;
            FirmwareServerRequest request (source, deadline);
            juce::MemoryOutputStream image;

            if (! request.fetchInto (image, maxImageSize) || ! request.hasSucceeded())
                return false;

            // The body stays in memory until this point, so the file is touched only for a
            // complete, accepted reply.
            target.deleteFile();
            juce::FileOutputStream file (target);

            if (! file.openedOk() || ! file.write (image.getData(), image.getDataSize()))
                return false;

            file.flush();
            return file.getStatus().wasOk();
        }

        const juce::URL source;
        const juce::File target;
        const double deadline;
        std::atomic<bool> finished { false };
        std::atomic<bool> succeeded { false };

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DownloadThread)
    };
}

bool downloadFirmware (juce::URL source, const juce::File& target)
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (! source.isEmpty())
    {
        const DownloadThread download (source, target,
                                       FirmwareServerRequest::deadlineAfter (firmwareServerTimeLimits().download));

        while (! download.isFinished())
            juce::MessageManager::getInstance()->runDispatchLoopUntil (32);

        if (download.hasSucceeded())
            return true;
    }

    // Reached on an empty URL or on any failure; the file is deleted, so no partial or stale file
    // is left behind.
    target.deleteFile();
    return false;
}
