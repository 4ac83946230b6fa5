// Fuzzes the whole catalogue fetch over a real connection: each input is the raw answer, HTTP head
// and body, that a server on 127.0.0.1 gives to both of the fetch's requests. The fetch must end
// within its time limit (libFuzzer's -timeout catches one that does not), with the product's
// entries alone or with one of its failure texts and no entry.

#include "CatalogueChecks.h"
#include "firmware/FirmwareCatalogue.h"
#include "firmware/FirmwareServer.h"
#include "support/ScriptedHttpServer.h"
#include <cctype>

namespace
{
    // A redirect must not lead the fetch away from 127.0.0.1: every "location" in the answer,
    // in any case, loses its meaning.
    juce::MemoryBlock withoutRedirects (const uint8_t* data, size_t size)
    {
        juce::MemoryBlock answer (data, size);
        auto* bytes = static_cast<unsigned char*> (answer.getData());
        const std::string word ("location");

        const auto startsWord = [&] (size_t at)
        {
            for (size_t i = 0; i < word.size(); ++i)
                if (std::tolower (bytes[at + i]) != word[i])
                    return false;

            return true;
        };

        for (size_t at = 0; at + word.size() <= size; ++at)
            if (startsWord (at))
                bytes[at + 1] = '_';

        return answer;
    }

    ScriptedHttpServer& server()
    {
        static ScriptedHttpServer loopback (ScriptedHttpServer::Reply {});
        return loopback;
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    constexpr int productId = 176;

    static const bool pointedAtTheServer = []
    {
        setFirmwareServerBaseUrl (server().getBaseUrl());
        setFirmwareServerTimeLimits ({ juce::RelativeTime::seconds (2), juce::RelativeTime::seconds (2) });
        return true;
    }();
    juce::ignoreUnused (pointedAtTheServer);

    server().setReply ({ withoutRedirects (data, size) });

    juce::ValueTree catalogue ("firmwares");
    const auto result = fetchFirmwareCatalogue (productId, catalogue);

    checkCatalogueOutcome (result, catalogue, productId, { "The firmware server is currently unavailable.",
                                                           "Error connecting to server",
                                                           "Could not read server response",
                                                           "No firmware matches in the server, please try again manually!" });
    return 0;
}
