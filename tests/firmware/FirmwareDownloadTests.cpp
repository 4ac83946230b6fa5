/*
 * Checks downloadFirmware, which fetches a URL into a file and returns whether it succeeded. A
 * good image must arrive byte for byte and replace the file's contents. Any failure, including a
 * body larger than the transfer's largest image, must delete the target file. EndlessServer
 * supplies a body with no length that ends only when the client hangs up.
 */
#include <gtest/gtest.h>
#include "firmware/FirmwareDownload.h"
#include "firmware/MidiInputHandler.h"
#include "support/LocalFirmwareServer.h"
#include "support/Watchdog.h"

namespace
{
    // Taken from the MIDI transfer handler, so these tests follow whatever limit it sets.
    constexpr auto maxImageSize = brenmark::FirmwareUpgradeComponent::MidiInputHandler::maxImageSize;

    // The largest image the transfer accepts, with every byte value in it.
    juce::MemoryBlock makeImage (size_t numBytes = maxImageSize)
    {
        juce::MemoryBlock image (numBytes);
        // A fixed seed makes the image identical on every run.
        juce::Random random (20240501);

        for (size_t i = 0; i < image.getSize(); ++i)
            image[i] = (char) (i < 256 ? i : (size_t) random.nextInt (256));

        return image;
    }

    /*  A server on 127.0.0.1 that answers every request with a status of 200 and a body without
        a length that never ends: it sends until the client closes the connection, and counts
        what it sent.
    */
    class EndlessServer final : private juce::Thread
    {
    public:
        EndlessServer() : juce::Thread ("Endless firmware server")
        {
            // Port 0 lets the system pick a free port, which getBaseUrl reads back.
            listener.createListener (0, "127.0.0.1");
            startThread();
        }

        ~EndlessServer() override   { stopThread (5000); }

        juce::String getBaseUrl() const     { return "http://127.0.0.1:" + juce::String (listener.getBoundPort()) + "/"; }
        juce::int64 getNumBytesSent() const { return numBytesSent; }

    private:
        void run() override
        {
            while (! threadShouldExit())
            {
                // Waiting at most 50 ms at a time lets the loop notice threadShouldExit soon after
                // the destructor asks it to stop.
                if (listener.waitUntilReady (true, 50) != 1)
                    continue;

                if (const std::unique_ptr<juce::StreamingSocket> connection { listener.waitForNextConnection() })
                    answer (*connection);
            }
        }

        void answer (juce::StreamingSocket& connection)
        {
            char request[2048];
            connection.waitUntilReady (true, 1000);
            // The request is read and ignored; every request gets the same answer.
            connection.read (request, (int) sizeof (request), false);

            // There is no Content-Length header, so the client can find the end only when the
            // connection closes.
            const juce::String head ("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n\r\n");
            connection.write (head.toRawUTF8(), (int) head.getNumBytesAsUTF8());

            const std::vector<char> block (4096, 'x');

            // Keeps writing while the socket accepts data within 5 seconds; a failed write means
            // the client has gone.
            while (! threadShouldExit() && connection.waitUntilReady (false, 5000) == 1)
            {
                const auto written = connection.write (block.data(), (int) block.size());

                if (written <= 0)
                    return;

                numBytesSent += written;
            }
        }

        juce::StreamingSocket listener;
        // Atomic because the server thread adds to it while the test thread reads it.
        std::atomic<juce::int64> numBytesSent { 0 };
    };
}

class FirmwareDownloadTest : public testing::Test
{
protected:
    LocalFirmwareServer server;
    juce::TemporaryFile target;
};

TEST_F (FirmwareDownloadTest, DownloadsTheImageByteForByte)
{
    const auto image = makeImage();
    server.addFile ("bin/sorviklumetra_sorviklumetraside_v1.bin", image);

    ASSERT_TRUE (downloadFirmware (juce::URL (server.getBaseUrl() + "bin/sorviklumetra_sorviklumetraside_v1.bin"),
                                   target.getFile()));

    juce::MemoryBlock downloaded;
    ASSERT_TRUE (target.getFile().loadFileAsData (downloaded));
    EXPECT_EQ (downloaded, image);
}

TEST_F (FirmwareDownloadTest, ReplacesWhatTheFileHeld)
{
    const auto image = makeImage();
    server.addFile ("image.bin", image);
    // The old text is 100,000 bytes long, yet afterwards the file must match the image exactly.
    target.getFile().replaceWithText (juce::String::repeatedString ("stale", 20000));

    ASSERT_TRUE (downloadFirmware (juce::URL (server.getBaseUrl() + "image.bin"), target.getFile()));

    juce::MemoryBlock downloaded;
    target.getFile().loadFileAsData (downloaded);
    EXPECT_EQ (downloaded, image);
}

TEST_F (FirmwareDownloadTest, FailureLeavesNoFile)
{
    // A 404, a refused connection and an empty URL; each case starts with the file present.
    const struct { const char* what; juce::String url; } failures[] =
    {
        { "missing file (404 page)", server.getBaseUrl() + "bin/missing.bin" },
        { "nothing listening",       LoopbackHttpServer::getUnusedBaseUrl() + "image.bin" },
        { "no URL",                  {} },
    };

    for (const auto& failure : failures)
    {
        target.getFile().replaceWithText ("left from before");

        EXPECT_FALSE (downloadFirmware (juce::URL (failure.url), target.getFile())) << failure.what;
        EXPECT_FALSE (target.getFile().exists()) << failure.what;
    }
}

TEST_F (FirmwareDownloadTest, AnythingLargerThanTheLargestImageIsRefusedAndLeavesNoFile)
{
    server.addFile ("one-byte-too-many.bin", makeImage (maxImageSize + 1));
    // 10 << 20 is 10 MiB, far past the limit, tested alongside a file just one byte over it.
    server.addFile ("ten-megabytes.bin", makeImage (10 << 20));

    for (const auto* path : { "one-byte-too-many.bin", "ten-megabytes.bin" })
    {
        target.getFile().replaceWithText ("left from before");

        EXPECT_FALSE (downloadFirmware (juce::URL (server.getBaseUrl() + path), target.getFile())) << path;
        EXPECT_FALSE (target.getFile().exists()) << path;
    }
}

TEST_F (FirmwareDownloadTest, ABodyThatNeverEndsIsCutOffAfterTheLargestImage)
{
    const EndlessServer endless;
    // Fails the test if the download has not ended within 10 seconds.
    const Watchdog watchdog ("a download of an endless body", 10000);

    EXPECT_FALSE (downloadFirmware (juce::URL (endless.getBaseUrl() + "image.bin"), target.getFile()));
    EXPECT_FALSE (target.getFile().exists());

    // Shows the body ran past the limit before the client closed the connection, so the refusal
    // did not come from an earlier error.
    EXPECT_GT (endless.getNumBytesSent(), (juce::int64) maxImageSize);
}
