#include <gtest/gtest.h>
#include "firmware/FirmwareCatalogue.h"
#include "firmware/FirmwareDownload.h"
#include "firmware/FirmwareServer.h"
#include "support/FullAcceptQueueListener.h"
#include "support/PeakMemory.h"
#include "support/ScriptedHttpServer.h"
#include "support/Watchdog.h"

namespace
{
    const juce::String catalogue ("<firmwares><fw pid=\"176\" name=\"Lumetra\" version=\"1.2\" fw=\"image.bin\"/></firmwares>");

    // The limits the tests run with: the program's own, scaled down so that no test waits minutes.
    const FirmwareServerTimeLimits shortLimits { juce::RelativeTime::seconds (3), juce::RelativeTime::seconds (4) };

    // A fetch or download ends within this of its time limit, whichever stage it was in.
    constexpr double limitSlackMs = 1500;

    // Limits shorter than the 4 s that a connect may take, so that only the limits end a stalled one.
    const FirmwareServerTimeLimits limitsBelowTheConnectTimeOut { juce::RelativeTime::seconds (1), juce::RelativeTime::seconds (1) };

    // A fetch or download may grow the process by no more than this, whatever the server sends.
    constexpr long maxGrowthKb = 100 * 1024;

    juce::MemoryBlock bytesOf (const juce::String& text)
    {
        return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
    }

    ScriptedHttpServer::Reply catalogueReply (const juce::String& headers)
    {
        return { ScriptedHttpServer::makeAnswer (headers, bytesOf (catalogue)) };
    }

    // A head whose padding header alone takes longer to drip than the catalogue fetch may last.
    juce::MemoryBlock longHead()
    {
        const auto padding = juce::String::repeatedString ("p", (int) (shortLimits.catalogueFetch.inSeconds() * 150 * 2));
        return ScriptedHttpServer::makeAnswer ("X-Padding: " + padding + "\r\n", bytesOf (catalogue));
    }
}

class HostileFirmwareServerTest : public testing::Test
{
protected:
    HostileFirmwareServerTest()  { setFirmwareServerTimeLimits (shortLimits); }
    ~HostileFirmwareServerTest() override
    {
        setFirmwareServerTimeLimits ({});
        setFirmwareServerBaseUrl (previousBaseUrl);
    }

    struct Outcome
    {
        juce::Result result;
        juce::ValueTree catalogue;
        double elapsedMs;
    };

    Outcome fetchFrom (const ScriptedHttpServer& server)     { return fetchFrom (server.getBaseUrl()); }

    Outcome fetchFrom (const juce::String& baseUrl)
    {
        setFirmwareServerBaseUrl (baseUrl);
        juce::ValueTree firmwares ("firmwares");

        const auto started = juce::Time::getMillisecondCounterHiRes();
        auto result = fetchFirmwareCatalogue (176, firmwares);
        return { result, firmwares, juce::Time::getMillisecondCounterHiRes() - started };
    }

    struct DownloadOutcome
    {
        bool succeeded;
        bool leftAFile;
        double elapsedMs;
    };

    // Downloads into a file that held something before.
    static DownloadOutcome downloadFrom (const juce::String& baseUrl)
    {
        const juce::TemporaryFile target;
        target.getFile().replaceWithText ("left from before");

        const auto started = juce::Time::getMillisecondCounterHiRes();
        const auto succeeded = downloadFirmware (juce::URL (baseUrl + "image.bin"), target.getFile());
        return { succeeded, target.getFile().exists(), juce::Time::getMillisecondCounterHiRes() - started };
    }

    void expectGrowthWithinTheMemoryGoal() const
    {
        if (memoryShowsWhatTheProgramTakes)
        {
            EXPECT_LT (peakMemoryKb() - idlePeakKb, maxGrowthKb);
        }
    }

    const juce::String previousBaseUrl = firmwareServerBaseUrl();
    const long idlePeakKb = peakMemoryKb();

    // Far past every limit: only a fetch or download that hangs meets it (the sanitizers' build
    // parses a catalogue of the longest size slowly).
    const Watchdog watchdog { "a fetch or download from a hostile server", 120000 };
};

TEST_F (HostileFirmwareServerTest, TheProgramsOwnLimitsAreHalfAMinuteForAFetchAndTwoForADownload)
{
    const FirmwareServerTimeLimits defaults;
    EXPECT_EQ (defaults.catalogueFetch.inSeconds(), 30.0);
    EXPECT_EQ (defaults.download.inSeconds(), 120.0);
    EXPECT_EQ (maxFirmwareCatalogueSize, 1 << 20);
}

TEST_F (HostileFirmwareServerTest, AFairServerStillGivesItsCatalogue)
{
    const ScriptedHttpServer server (catalogueReply ("Content-Length: " + juce::String (catalogue.length()) + "\r\n"));

    const auto outcome = fetchFrom (server);

    ASSERT_TRUE (outcome.result.wasOk()) << outcome.result.getErrorMessage();
    EXPECT_EQ (outcome.catalogue.getNumChildren(), 1);
}

TEST_F (HostileFirmwareServerTest, OversizedRepliesAreConnectionErrorsThatAllocateNoMoreThanTheLimit)
{
    const struct { const char* what; ScriptedHttpServer::Reply reply; } cases[] =
    {
        { "a short catalogue announced as a terabyte", catalogueReply ("Content-Length: 1000000000000\r\n") },
        { "an endless reply",                          { ScriptedHttpServer::makeAnswer ({}, bytesOf (catalogue)), true } },
        { "an endless reply announced as a terabyte",  { ScriptedHttpServer::makeAnswer ("Content-Length: 1000000000000\r\n", {}), true } },
    };

    for (const auto& hostile : cases)
    {
        const ScriptedHttpServer server (hostile.reply);

        const auto outcome = fetchFrom (server);

        EXPECT_EQ (outcome.result.getErrorMessage(), "Error connecting to server") << hostile.what;
        EXPECT_EQ (outcome.catalogue.getNumChildren(), 0) << hostile.what;
        EXPECT_LT (outcome.elapsedMs, shortLimits.catalogueFetch.inMilliseconds()) << hostile.what;
    }

    expectGrowthWithinTheMemoryGoal();
}

TEST_F (HostileFirmwareServerTest, AReplyOfExactlyTheLimitIsReadAndOneByteMoreIsNot)
{
    for (const auto extra : { 0, 1 })
    {
        const auto padding = juce::String::repeatedString (" ", (int) maxFirmwareCatalogueSize - catalogue.length() + extra);
        const ScriptedHttpServer server ({ ScriptedHttpServer::makeAnswer ({}, bytesOf (catalogue + padding)) });

        const auto outcome = fetchFrom (server);

        if (extra == 0)
            EXPECT_TRUE (outcome.result.wasOk()) << outcome.result.getErrorMessage();
        else
            EXPECT_EQ (outcome.result.getErrorMessage(), "Error connecting to server");
    }
}

// The reachability check asks for the status of the answer alone: it ends with the final head,
// whatever the server does with the body then. Each server holds the body of its first answer
// back for longer than the 4 s that a silent server is given, and sends the catalogue next.
TEST_F (HostileFirmwareServerTest, TheReachabilityCheckEndsWithTheHeadOfTheFinalAnswer)
{
    setFirmwareServerTimeLimits ({});

    const auto silentAfter = [] (const juce::String& heads)
    {
        return ScriptedHttpServer::Reply { bytesOf (heads + "Content-Length: 100\r\n\r\n"), false, 0, 10000 };
    };

    // Header names count in any case, as HTTP/2 sends them all in lower case.
    const auto redirect = bytesOf ("HTTP/1.1 302 Found\r\nlocation: /moved.xml\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    const auto fullCatalogue = catalogueReply ({});

    const struct { const char* what; std::vector<ScriptedHttpServer::Reply> replies; const char* text; } cases[] =
    {
        { "a head of status 200",                 { silentAfter ("HTTP/1.1 200 OK\r\n"), fullCatalogue }, "" },
        { "a head of status 200 after a 100",     { silentAfter ("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\n"), fullCatalogue }, "" },
        { "a head of status 200 after a redirect", { { redirect }, silentAfter ("HTTP/1.1 200 OK\r\n"), fullCatalogue }, "" },
        { "a head of status 404",                 { silentAfter ("HTTP/1.1 404 Not Found\r\n") }, "The firmware server is currently unavailable." },
    };

    for (const auto& c : cases)
    {
        const ScriptedHttpServer server (c.replies);

        const auto outcome = fetchFrom (server);

        EXPECT_EQ (outcome.result.getErrorMessage(), c.text) << c.what;
        EXPECT_LT (outcome.elapsedMs, 2000.0) << c.what;
    }
}

// The size limit is the kept body's: a redirect's body is never kept, however long it says it is.
// The final answer's stated size still fails the fetch at once.
TEST_F (HostileFirmwareServerTest, OnlyTheFinalAnswersStatedSizeCountsAgainstTheLimit)
{
    setFirmwareServerTimeLimits ({});

    const ScriptedHttpServer::Reply redirect { bytesOf ("HTTP/1.1 302 Found\r\nLocation: /moved.xml\r\n"
                                                        "Content-Length: 5000000\r\nConnection: close\r\n\r\n") };
    const ScriptedHttpServer::Reply oversized { ScriptedHttpServer::makeAnswer ("content-length: 5000000\r\n", {}), false, 0, 10000 };

    const struct { const char* what; ScriptedHttpServer::Reply target; const char* text; int numChildren; } cases[] =
    {
        { "a catalogue",          catalogueReply ({}), "", 1 },
        { "a body of 5 MB, held", oversized,           "Error connecting to server", 0 },
    };

    for (const auto& c : cases)
    {
        // The reachability check and the document request are redirected alike.
        const ScriptedHttpServer server (std::vector<ScriptedHttpServer::Reply> { redirect, c.target, redirect, c.target });

        const auto outcome = fetchFrom (server);

        EXPECT_EQ (outcome.result.getErrorMessage(), c.text) << c.what;
        EXPECT_EQ (outcome.catalogue.getNumChildren(), c.numChildren) << c.what;
        EXPECT_LT (outcome.elapsedMs, 2000.0) << c.what;
    }
}

TEST_F (HostileFirmwareServerTest, ADrippingServerEndsTheFetchAtItsTimeLimitWithTheTextOfTheStepItWasIn)
{
    const struct { const char* what; ScriptedHttpServer::Reply reply; const char* text; } cases[] =
    {
        // The head never ends in time: the reachability check is still waiting.
        { "a dripping head", { longHead(), false, 150 }, "The firmware server is currently unavailable." },
        // The head comes at once, the body drips without end: the document request is reading.
        { "a dripping body", { ScriptedHttpServer::makeAnswer ({}, bytesOf (catalogue)), true, 150 }, "Error connecting to server" },
    };

    for (const auto& hostile : cases)
    {
        const ScriptedHttpServer server (hostile.reply);

        const auto outcome = fetchFrom (server);

        EXPECT_EQ (outcome.result.getErrorMessage(), hostile.text) << hostile.what;
        EXPECT_EQ (outcome.catalogue.getNumChildren(), 0) << hostile.what;
        EXPECT_GE (outcome.elapsedMs, shortLimits.catalogueFetch.inMilliseconds() - limitSlackMs) << hostile.what;
        EXPECT_LT (outcome.elapsedMs, shortLimits.catalogueFetch.inMilliseconds() + limitSlackMs) << hostile.what;
    }
}

TEST_F (HostileFirmwareServerTest, ADrippingDownloadFailsAtItsTimeLimitAndLeavesNoFile)
{
    const juce::MemoryBlock image (63000, true);
    const ScriptedHttpServer server ({ ScriptedHttpServer::makeAnswer ("Content-Length: 63000\r\n", image), false, 150 });

    const auto outcome = downloadFrom (server.getBaseUrl());

    EXPECT_FALSE (outcome.succeeded);
    EXPECT_FALSE (outcome.leftAFile);
    EXPECT_GE (outcome.elapsedMs, shortLimits.download.inMilliseconds() - limitSlackMs);
    EXPECT_LT (outcome.elapsedMs, shortLimits.download.inMilliseconds() + limitSlackMs);
}

TEST_F (HostileFirmwareServerTest, AConnectThatStallsEndsTheFetchAtItsTimeLimit)
{
    setFirmwareServerTimeLimits (limitsBelowTheConnectTimeOut);
    const FullAcceptQueueListener stalled;

    const auto outcome = fetchFrom (stalled.getBaseUrl());

    EXPECT_EQ (outcome.result.getErrorMessage(), "The firmware server is currently unavailable.");
    EXPECT_EQ (outcome.catalogue.getNumChildren(), 0);
    EXPECT_LT (outcome.elapsedMs, limitsBelowTheConnectTimeOut.catalogueFetch.inMilliseconds() + limitSlackMs);
}

TEST_F (HostileFirmwareServerTest, AConnectThatStallsEndsTheDownloadAtItsTimeLimitAndLeavesNoFile)
{
    setFirmwareServerTimeLimits (limitsBelowTheConnectTimeOut);
    const FullAcceptQueueListener stalled;

    const auto outcome = downloadFrom (stalled.getBaseUrl());

    EXPECT_FALSE (outcome.succeeded);
    EXPECT_FALSE (outcome.leftAFile);
    EXPECT_LT (outcome.elapsedMs, limitsBelowTheConnectTimeOut.download.inMilliseconds() + limitSlackMs);
}

TEST_F (HostileFirmwareServerTest, AnEndlessDownloadAnnouncedAsATerabyteFailsAtOnce)
{
    const ScriptedHttpServer server ({ ScriptedHttpServer::makeAnswer ("Content-Length: 1000000000000\r\n", {}), true });

    const auto outcome = downloadFrom (server.getBaseUrl());

    EXPECT_FALSE (outcome.succeeded);
    EXPECT_LT (outcome.elapsedMs, shortLimits.download.inMilliseconds());
    EXPECT_FALSE (outcome.leftAFile);
    expectGrowthWithinTheMemoryGoal();
}

TEST_F (HostileFirmwareServerTest, AReplyOfTheLongestSizeInTheSmallestEntriesStaysWithinTheMemoryGoal)
{
    juce::MemoryOutputStream document;
    document << "<f>";

    while (document.getDataSize() + 8 <= (size_t) maxFirmwareCatalogueSize)
        document << "<e/>";

    document << "</f>";
    const ScriptedHttpServer server ({ ScriptedHttpServer::makeAnswer ({}, document.getMemoryBlock()) });

    const auto outcome = fetchFrom (server);

    EXPECT_EQ (outcome.result.getErrorMessage(), "No firmware matches in the server, please try again manually!");
    expectGrowthWithinTheMemoryGoal();
}
