#include <gtest/gtest.h>
#include "firmware/FirmwareCatalogue.h"
#include "firmware/FirmwareDownload.h"
#include "firmware/FirmwareServer.h"

namespace
{
    constexpr auto catalogue = "<firmwares><firmware pid=\"176\" name=\"Lumetra\" version=\"1.2\" fw=\"image.bin\"/></firmwares>";

    /*  A server on 127.0.0.1 that answers the first few connections with a catalogue and then
        falls silent: later connections are accepted, their requests read, and never answered
        until the server goes (or gives up after a minute).
    */
    class StalledServer final : private juce::Thread
    {
    public:
        explicit StalledServer (int connectionsToAnswer)
            : juce::Thread ("Stalled firmware server"), numAnswered (connectionsToAnswer)
        {
            listener.createListener (0, "127.0.0.1");
            startThread();
        }

        ~StalledServer() override   { stopThread (5000); }

        juce::String getBaseUrl() const     { return "http://127.0.0.1:" + juce::String (listener.getBoundPort()) + "/"; }

    private:
        void run() override
        {
            std::vector<std::unique_ptr<juce::StreamingSocket>> silent;
            const auto giveUpAt = juce::Time::getMillisecondCounter() + 60000;

            while (! threadShouldExit() && juce::Time::getMillisecondCounter() < giveUpAt)
            {
                if (listener.waitUntilReady (true, 50) != 1)
                    continue;

                std::unique_ptr<juce::StreamingSocket> connection (listener.waitForNextConnection());

                if (connection == nullptr)
                    continue;

                char request[2048];
                connection->waitUntilReady (true, 1000);
                connection->read (request, (int) sizeof (request), false);

                if (numAnswered-- > 0)
                    answer (*connection);
                else
                    silent.push_back (std::move (connection));
            }
        }

        static void answer (juce::StreamingSocket& connection)
        {
            const juce::String body (catalogue);
            const auto response = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: "
                                  + juce::String (body.getNumBytesAsUTF8()) + "\r\nConnection: close\r\n\r\n" + body;
            connection.write (response.toRawUTF8(), (int) response.getNumBytesAsUTF8());
        }

        juce::StreamingSocket listener;
        int numAnswered;
    };

    // Long enough for the upgrader to give up on a silent server, far shorter than the server's
    // own minute.
    constexpr juce::uint32 patience = 30000;
}

TEST (StalledFirmwareServerTest, DownloadGivesUpOnAServerThatFallsSilent)
{
    const StalledServer server (0);
    const juce::TemporaryFile target;

    const auto started = juce::Time::getMillisecondCounter();
    EXPECT_FALSE (downloadFirmware (juce::URL (server.getBaseUrl() + "image.bin"), target.getFile()));
    EXPECT_LT (juce::Time::getMillisecondCounter() - started, patience);
    EXPECT_FALSE (target.getFile().exists());
}

TEST (StalledFirmwareServerTest, CatalogueFetchGivesUpWhenTheDocumentNeverComes)
{
    // The reachability check gets its answer; the document request does not.
    const StalledServer server (1);
    setFirmwareServerBaseUrl (server.getBaseUrl());
    juce::ValueTree firmwares ("firmwares");

    const auto started = juce::Time::getMillisecondCounter();
    const auto result = fetchFirmwareCatalogue (176, firmwares);
    EXPECT_LT (juce::Time::getMillisecondCounter() - started, patience);
    EXPECT_EQ (result.getErrorMessage(), "Error connecting to server");
    EXPECT_EQ (firmwares.getNumChildren(), 0);
}
