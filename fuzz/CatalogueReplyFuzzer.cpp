// Fuzzes the reading of the firmware server's catalogue reply: each input is a reply body. A
// read that succeeds keeps only entries of the product, at least one; one that fails says so
// with one of the fetch's texts and leaves no entry.

#include "CatalogueChecks.h"
#include "firmware/FirmwareCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    constexpr int productId = 176;

    juce::MemoryInputStream reply (data, size, false);
    juce::ValueTree catalogue ("firmwares");
    const auto result = readFirmwareCatalogue (reply, productId, catalogue);

    checkCatalogueOutcome (result, catalogue, productId, { "Error connecting to server",
                                                           "Could not read server response",
                                                           "No firmware matches in the server, please try again manually!" });
    return 0;
}
