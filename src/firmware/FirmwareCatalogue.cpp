/*
 * Fetches a product's firmware catalogue over HTTP and narrows it to that product.
 * fetchFirmwareCatalogue checks the product id, checks that the server is reachable and downloads
 * the body under one deadline, then hands the bytes to readFirmwareCatalogue. That reader bounds
 * the size, parses the XML strictly, turns it into a tree and filters the entries by their pid
 * attribute. Network failures and size failures share one error text.
 */
#include "firmware/FirmwareCatalogue.h"
#include "firmware/FirmwareServer.h"
#include "firmware/FirmwareServerRequest.h"
#include "model/ProductTable.h"
#include "platform/StrictXmlParser.h"

namespace
{
    constexpr auto connectionErrorText = "Error connecting to server";

    // Keeps the product's entries in one pass: removing entries one by one would take time in
    // proportion to the square of the catalogue's size.
    void removeEntriesOfOtherProducts (juce::ValueTree& catalogue, int productId)
    {
        juce::Array<juce::ValueTree> kept;

        for (const auto& entry : catalogue)
            if ((int) entry["pid"] == productId)
                kept.add (entry);

        catalogue.removeAllChildren (nullptr);

        for (const auto& entry : kept)
            catalogue.appendChild (entry, nullptr);
    }
}

juce::Result fetchFirmwareCatalogue (int productId, juce::ValueTree& catalogue)
{
    // Rejected before any network use.
    if (productId < 0 || productId == unknownProductId)
        return juce::Result::fail ("Cannot fetch firmware details for Unknown product");

    const juce::URL url (firmwareServerBaseUrl() + getProductModel (productId).catalogueName);
    // One deadline covers both the reachability check and the fetch, so together they stay within
    // the catalogue time limit.
    const auto deadline = FirmwareServerRequest::deadlineAfter (firmwareServerTimeLimits().catalogueFetch);

    if (! isFirmwareServerReachable (url, deadline))
        return juce::Result::fail ("The firmware server is currently unavailable.");

    FirmwareServerRequest request (url, deadline);
    juce::MemoryOutputStream body;

    if (! request.fetchInto (body, maxFirmwareCatalogueSize))
        return juce::Result::fail (connectionErrorText);

    juce::MemoryInputStream reply (body.getData(), body.getDataSize(), false);
    return readFirmwareCatalogue (reply, productId, catalogue);
}

juce::Result readFirmwareCatalogue (juce::InputStream& reply, int productId, juce::ValueTree& catalogue)
{
    juce::MemoryBlock bytes;

    // Asking for one byte more than the limit tells an oversized reply from one exactly at the
    // limit: a reply of exactly 1 MiB passes, one of 1 MiB plus one byte fails.
    if (reply.readIntoMemoryBlock (bytes, maxFirmwareCatalogueSize + 1) > (size_t) maxFirmwareCatalogueSize)
        return juce::Result::fail (connectionErrorText);

    const auto document = StrictXmlParser().parse (bytes);

    if (document == nullptr)
        return juce::Result::fail (connectionErrorText);

    auto fetched = juce::ValueTree::fromXml (*document);

    if (! fetched.isValid())
        return juce::Result::fail ("Could not read server response");

    // The caller's tree is replaced before filtering, so when nothing matches it still holds the
    // catalogue's root, with no children.
    catalogue = fetched;
    removeEntriesOfOtherProducts (catalogue, productId);

    if (catalogue.getNumChildren() == 0)
        return juce::Result::fail ("No firmware matches in the server, please try again manually!");

    return juce::Result::ok();
}
