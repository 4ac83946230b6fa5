#include "firmware/FirmwareDownload.h"
#include "firmware/FirmwareServer.h"
#include "firmware/MidiInputHandler.h"
#include <juce_events/juce_events.h>

namespace
{
    // Fetches a URL into a file on a thread of its own; a server that falls silent makes it
    // give up rather than wait for ever.
    class DownloadThread final : public juce::Thread
    {
    public:
        DownloadThread (const juce::URL& sourceToFetch, const juce::File& fileToWrite)
            : juce::Thread ("Firmware download"), source (sourceToFetch), target (fileToWrite)
        {
            startThread();
        }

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
            const auto stream = openFirmwareServerStream (source);
            auto* web = dynamic_cast<juce::WebInputStream*> (stream.get());

            if (web == nullptr || web->getStatusCode() < 200 || web->getStatusCode() > 299)
                return false;

            target.deleteFile();
            juce::FileOutputStream file (target);

            if (! file.openedOk())
                return false;

            // Reading stops one byte past the largest image the transfer accepts.
            constexpr auto maxImageSize = (juce::int64) brenmark::FirmwareUpgradeComponent::MidiInputHandler::maxImageSize;
            const auto expectedLength = web->getTotalLength();

            if (expectedLength > maxImageSize)
                return false;

            const auto written = file.writeFromInputStream (*web, maxImageSize + 1);
            file.flush();

            return written <= maxImageSize && ! web->isError() && file.getStatus().wasOk()
                && (expectedLength < 0 || written == expectedLength);
        }

        const juce::URL source;
        const juce::File target;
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
        const DownloadThread download (source, target);

        while (! download.isFinished())
            juce::MessageManager::getInstance()->runDispatchLoopUntil (32);

        if (download.hasSucceeded())
            return true;
    }

    target.deleteFile();
    return false;
}
