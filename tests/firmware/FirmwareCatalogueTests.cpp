/*
 * Checks fetching and filtering of the firmware catalogue against LocalFirmwareServer, which
 * serves added files and logs each requested path. fetchFirmwareCatalogue picks a catalogue file
 * from the product id, checks that the server is reachable, requests the document, and keeps under
 * the root only the entries whose pid matches. Each failure comes back as a juce::Result with a
 * fixed message and no entries. readFirmwareCatalogue is the reading and filtering step alone,
 * taking any input stream.
 */
#include <gtest/gtest.h>
#include "firmware/FirmwareCatalogue.h"
#include "firmware/FirmwareServer.h"
#include "support/LocalFirmwareServer.h"

namespace
{
    // Returned when the catalogue reads correctly but holds no entry for the product.
    const juce::String noMatchText ("No firmware matches in the server, please try again manually!");
    // Returned when the reachability check fails, whether the file is missing or nothing answers.
    const juce::String unavailableText ("The firmware server is currently unavailable.");

    struct FetchOutcome
    {
        juce::Result result;
        juce::ValueTree catalogue;
    };

    // Starts each fetch from an empty tree, so any children present afterwards came from the
    // fetch.
    FetchOutcome fetch (int productId)
    {
        juce::ValueTree catalogue ("firmwares");
        auto result = fetchFirmwareCatalogue (productId, catalogue);
        return { result, catalogue };
    }

    // Collects the name of each entry in order, which shows which entries were kept and in what
    // sequence.
    juce::StringArray entryNames (const juce::ValueTree& catalogue)
    {
        juce::StringArray names;

        for (const auto& entry : catalogue)
            names.add (entry["name"].toString());

        return names;
    }
}

class FirmwareCatalogueTest : public testing::Test
{
protected:
    LocalFirmwareServer server;
};

TEST_F (FirmwareCatalogueTest, UnknownOrNegativeProductIsRefusedWithoutARequest)
{
    server.addFile ("firmware.xml", "<firmwares><fw pid=\"2000\" name=\"A\"/><fw pid=\"-1\" name=\"B\"/></firmwares>");

    // 2000 is not a known product; -1 and -176 show that negative ids are refused even though an
    // entry carries pid -1.
    for (const int productId : { 2000, -1, -176 })
    {
        const auto outcome = fetch (productId);

        EXPECT_EQ (outcome.result.getErrorMessage(), "Cannot fetch firmware details for Unknown product") << productId;
        EXPECT_EQ (outcome.catalogue.getType().toString(), "firmwares");
        EXPECT_EQ (outcome.catalogue.getNumChildren(), 0);
    }

    // No path was logged, so the product is checked before any request goes out.
    EXPECT_TRUE (server.getRequestedPaths().isEmpty());
}

TEST_F (FirmwareCatalogueTest, ProductChoosesTheCatalogueFile)
{
    server.addFile ("firmware.xml", "<firmwares>"
                                    "<fw pid=\"5\" name=\"general\"/><fw pid=\"94\" name=\"general\"/>"
                                    "<fw pid=\"130\" name=\"general\"/><fw pid=\"176\" name=\"general\"/>"
                                    "<fw pid=\"177\" name=\"general\"/></firmwares>");
    server.addFile ("firmware-special.xml", "<firmwares>"
                                            "<fw pid=\"5\" name=\"special\"/><fw pid=\"94\" name=\"special\"/>"
                                            "<fw pid=\"130\" name=\"special\"/><fw pid=\"176\" name=\"special\"/>"
                                            "<fw pid=\"177\" name=\"special\"/></firmwares>");

    // Products 94 and 130 read the special file, and 176, 177 and 5 read the general one; each
    // file holds one entry per product, so the entry's name shows which file was read.
    const struct { int productId; const char* path; const char* entryName; } cases[] =
    {
        { 94,  "firmware-special.xml", "special" },
        { 130, "firmware-special.xml", "special" },
        { 176, "firmware.xml",         "general" },
        { 177, "firmware.xml",         "general" },
        { 5,   "firmware.xml",         "general" },
    };

    juce::StringArray expectedRequests;

    for (const auto& c : cases)
    {
        const auto outcome = fetch (c.productId);

        EXPECT_TRUE (outcome.result.wasOk()) << c.productId << ": " << outcome.result.getErrorMessage();
        EXPECT_EQ (entryNames (outcome.catalogue), juce::StringArray (c.entryName)) << c.productId;

        // The reachability check and the document request both ask for the catalogue.
        expectedRequests.add (c.path);
        expectedRequests.add (c.path);
    }

    // Exactly two requests per product, in case order, so no fetch reads both files or retries.
    EXPECT_EQ (server.getRequestedPaths(), expectedRequests);
}

TEST_F (FirmwareCatalogueTest, MissingCatalogueMeansTheServerIsUnavailable)
{
    const auto outcome = fetch (176);

    EXPECT_EQ (outcome.result.getErrorMessage(), unavailableText);
    EXPECT_EQ (outcome.catalogue.getNumChildren(), 0);
    // Only one request was made: once the reachability check fails, the document is not requested.
    EXPECT_EQ (server.getRequestedPaths(), juce::StringArray ("firmware.xml"));
}

TEST_F (FirmwareCatalogueTest, ServerThatDoesNotAnswerIsUnavailable)
{
    // Points the client at a port where nothing listens, so the request cannot connect.
    setFirmwareServerBaseUrl (LoopbackHttpServer::getUnusedBaseUrl());

    const auto outcome = fetch (176);

    EXPECT_EQ (outcome.result.getErrorMessage(), unavailableText);
    EXPECT_EQ (outcome.catalogue.getNumChildren(), 0);
}

TEST_F (FirmwareCatalogueTest, BodyThatIsNotXmlIsAConnectionError)
{
    // Plain text, an element left unclosed and an empty body all count as unreadable, not as a
    // catalogue with no entries.
    for (const auto* body : { "Service temporarily down", "<firmwares><fw pid=\"176\"></firmwares>", "" })
    {
        server.addFile ("firmware.xml", juce::String (body));

        const auto outcome = fetch (176);

        EXPECT_EQ (outcome.result.getErrorMessage(), "Error connecting to server") << juce::String (body);
        EXPECT_EQ (outcome.catalogue.getNumChildren(), 0) << juce::String (body);
    }
}

TEST_F (FirmwareCatalogueTest, KeepsTheProductsEntriesInDocumentOrderUnderTheRootTag)
{
    server.addFile ("firmware.xml",
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<catalogue updated=\"2024-05-01\">\n"
                    "  <firmware pid=\"176\" name=\"Lumetra\" version=\"1.0\" fw=\"bin/lumetra_1.0.bin\"/>\n"
                    "  <firmware pid=\"177\" name=\"Lumetra Side\" version=\"1.1\" fw=\"bin/side_1.1.bin\"/>\n"
                    "  <firmware pid=\"176\" name=\"Lumetra\" version=\"1.2\" fw=\"bin/lumetra_1.2.bin\"/>\n"
                    "  <firmware pid=\"177\" name=\"Lumetra Side Beta\" version=\"2.0b\" fw=\"bin/side_2.0b.bin\" notes=\"beta\">\n"
                    "    <changes>Faster jog wheel</changes>\n"
                    "  </firmware>\n"
                    "  <image pid=\"177\" name=\"Lumetra Side\" version=\"1.3\" fw=\"bin/side_1.3.bin\"/>\n"
                    "</catalogue>\n");

    // The root keeps its tag and attributes, whatever the tag. Entries of any tag are filtered by
    // pid alone, and a kept entry keeps its attributes and child elements; for 177 the second,
    // fourth and fifth elements remain, in that order.
    const auto outcome = fetch (177);

    ASSERT_TRUE (outcome.result.wasOk()) << outcome.result.getErrorMessage();
    const auto& catalogue = outcome.catalogue;
    EXPECT_EQ (catalogue.getType().toString(), "catalogue");
    EXPECT_EQ (catalogue["updated"].toString(), "2024-05-01");
    EXPECT_EQ (entryNames (catalogue), juce::StringArray ("Lumetra Side", "Lumetra Side Beta", "Lumetra Side"));

    const auto beta = catalogue.getChild (1);
    EXPECT_EQ (beta.getType().toString(), "firmware");
    EXPECT_EQ (beta["version"].toString(), "2.0b");
    EXPECT_EQ (beta["fw"].toString(), "bin/side_2.0b.bin");
    EXPECT_EQ (beta["notes"].toString(), "beta");
    EXPECT_EQ (beta.getNumChildren(), 1);

    EXPECT_EQ (catalogue.getChild (2).getType().toString(), "image");
    EXPECT_EQ (catalogue.getChild (2)["version"].toString(), "1.3");
}

TEST_F (FirmwareCatalogueTest, EntriesWithoutANumericPidBelongToNoProduct)
{
    // Missing, empty and non-numeric pid values never match; only the numeric entry matches 176.
    server.addFile ("firmware.xml", "<firmwares>"
                                    "<fw name=\"no pid\"/>"
                                    "<fw pid=\"\" name=\"empty pid\"/>"
                                    "<fw pid=\"lumetra\" name=\"word pid\"/>"
                                    "<fw pid=\"176\" name=\"main unit\"/>"
                                    "</firmwares>");

    const auto forMainUnit = fetch (176);
    EXPECT_TRUE (forMainUnit.result.wasOk());
    EXPECT_EQ (entryNames (forMainUnit.catalogue), juce::StringArray ("main unit"));

    const auto forExtender = fetch (177);
    // With no matching entry, the fetch fails instead of returning an empty catalogue.
    EXPECT_EQ (forExtender.result.getErrorMessage(), noMatchText);
    EXPECT_EQ (forExtender.catalogue.getNumChildren(), 0);
}

TEST_F (FirmwareCatalogueTest, CatalogueWithoutTheProductLeavesNoEntries)
{
    // A catalogue holding only other products and one with no entries at all end the same way.
    for (const auto* document : { "<firmwares><fw pid=\"176\" name=\"A\"/><fw pid=\"94\" name=\"B\"/></firmwares>",
                                  "<firmwares/>" })
    {
        server.addFile ("firmware.xml", juce::String (document));

        const auto outcome = fetch (177);

        EXPECT_EQ (outcome.result.getErrorMessage(), noMatchText) << document;
        EXPECT_EQ (outcome.catalogue.getNumChildren(), 0) << document;
    }
}

TEST_F (FirmwareCatalogueTest, RepliesThatAreNotWellFormedAreConnectionErrors)
{
    const std::string entry ("<fw pid=\"176\" name=\"A\"/>");
    // In order: a byte that is not valid UTF-8, a repeated attribute, a character reference cut
    // off at the end, and a document type declaration defining an entity. Each is refused even
    // though a valid entry comes first, so nothing is kept from a reply that was only partly read.
    const std::string refused[] =
    {
        "<firmwares>" + entry + "<fw pid=\"176\" name=\"\xff\"/></firmwares>",
        "<firmwares>" + entry + "<fw pid=\"176\" name=\"B\" name=\"C\"/></firmwares>",
        "<firmwares>" + entry + "&#1",
        "<!DOCTYPE firmwares [<!ENTITY b \"B\">]><firmwares>" + entry + "<fw pid=\"176\" name=\"&b;\"/></firmwares>",
    };

    for (const auto& body : refused)
    {
        // Passed as raw bytes, so each body goes out exactly as written.
        server.addFile ("firmware.xml", juce::MemoryBlock (body.data(), body.size()));

        const auto outcome = fetch (176);

        EXPECT_EQ (outcome.result.getErrorMessage(), "Error connecting to server") << body;
        EXPECT_EQ (outcome.catalogue.getNumChildren(), 0) << body;
    }

    // Well-formed, so read: text and processing instructions are passed over.
    server.addFile ("firmware.xml", "<firmwares><?note x?>text<fw pid=\"176\" name=\"A\"/>more text</firmwares>");
    const auto outcome = fetch (176);
    ASSERT_TRUE (outcome.result.wasOk()) << outcome.result.getErrorMessage();
    EXPECT_EQ (entryNames (outcome.catalogue), juce::StringArray ("A"));
}

// Attributes that juce::ValueTree would decode as binary data: of nearly 2^64 bytes, or as a
// second "pid" beside the first.
TEST_F (FirmwareCatalogueTest, BinaryAttributesAreRefusedAndLeaveTheCatalogueAlone)
{
    const std::string refused[] =
    {
        "<firmwares base64:x=\"-1.\"><fw pid=\"176\" name=\"A\"/></firmwares>",
        "<firmwares><fw pid=\"177\" base64:pid=\"3.MTc2\" name=\"A\"/></firmwares>",
    };

    for (const auto& body : refused)
    {
        // Read straight from memory into a catalogue that already holds an entry, which must come
        // through unchanged.
        juce::MemoryInputStream reply (body.data(), body.size(), false);
        juce::ValueTree catalogue ("firmwares");
        catalogue.appendChild (juce::ValueTree ("fw", { { "pid", 176 }, { "name", "earlier" } }), nullptr);
        const auto before = catalogue.createCopy();

        EXPECT_EQ (readFirmwareCatalogue (reply, 176, catalogue).getErrorMessage(), "Error connecting to server") << body;
        EXPECT_TRUE (catalogue.isEquivalentTo (before)) << body;
    }
}

TEST_F (FirmwareCatalogueTest, ALargeCatalogueIsReadAndFilteredInOnePass)
{
    juce::MemoryOutputStream document;
    document << "<firmwares>";

    // 35,000 entries take just under the longest reply read.
    for (int i = 0; i < 35000; ++i)
        document << "<fw pid=\"" << (i % 2 == 0 ? 176 : 177) << "\" name=\"" << i << "\"/>";

    document << "</firmwares>";
    server.addFile ("firmware.xml", document.getMemoryBlock());

    // Every odd index carries pid 177, so 17500 entries remain: 1, 3, and so on up to 34999.
    const auto outcome = fetch (177);

    ASSERT_TRUE (outcome.result.wasOk()) << outcome.result.getErrorMessage();
    ASSERT_EQ (outcome.catalogue.getNumChildren(), 17500);
    EXPECT_EQ (outcome.catalogue.getChild (0)["name"].toString(), "1");
    EXPECT_EQ (outcome.catalogue.getChild (17499)["name"].toString(), "34999");
}

TEST_F (FirmwareCatalogueTest, ReachabilityNeedsASuccessfulAnswer)
{
    server.addFile ("firmware.xml", "<firmwares/>");
    // An absolute value of the millisecond counter, 30 seconds ahead, shared by all three checks.
    const auto deadline = juce::Time::getMillisecondCounterHiRes() + 30000;

    EXPECT_TRUE (isFirmwareServerReachable (juce::URL (server.getBaseUrl() + "firmware.xml"), deadline));
    // That path was never added, so the server answers with a failure status.
    EXPECT_FALSE (isFirmwareServerReachable (juce::URL (server.getBaseUrl() + "firmware-special.xml"), deadline));
    EXPECT_FALSE (isFirmwareServerReachable (juce::URL (LoopbackHttpServer::getUnusedBaseUrl() + "firmware.xml"), deadline));
}

TEST (FirmwareServerTest, DefaultServerIsReachedOverHttps)
{
    // Paths such as firmware.xml are appended straight after the trailing slash.
    EXPECT_TRUE (firmwareServerBaseUrl().startsWith ("https://"));
    EXPECT_TRUE (firmwareServerBaseUrl().endsWith ("/"));
}
