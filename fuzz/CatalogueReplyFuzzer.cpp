// Fuzzes the reading of the firmware server's catalogue reply: each input is a reply body. A
// read that succeeds keeps only entries of the product, at least one; one that fails says so
// with one of the fetch's texts and leaves no entry.

#include "FuzzTarget.h"
#include "firmware/FirmwareCatalogue.h"

namespace
{
    constexpr int productId = 176;

    bool holdsOnlyTheProductsEntries (const juce::ValueTree& catalogue)
    {
        for (const auto& entry : catalogue)
            if ((int) entry["pid"] != productId)
                return false;

        return catalogue.getNumChildren() > 0;
    }

    bool isReplyFailureText (const juce::String& text)
    {
        return juce::StringArray { "Error connecting to server",
                                   "Could not read server response",
                                   "No firmware matches in the server, please try again manually!" }.contains (text);
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    juce::MemoryInputStream reply (data, size, false);
    juce::ValueTree catalogue ("firmwares");
    const auto result = readFirmwareCatalogue (reply, productId, catalogue);

    if (result.wasOk())
    {
        fuzzCheck (holdsOnlyTheProductsEntries (catalogue), "a read catalogue holds the product's entries alone");
    }
    else
    {
        fuzzCheck (isReplyFailureText (result.getErrorMessage()), "a failed read says why in the fetch's words");
        fuzzCheck (catalogue.getNumChildren() == 0, "a failed read leaves no entry");
    }

    return 0;
}
