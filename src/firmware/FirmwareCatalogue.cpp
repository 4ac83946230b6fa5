#include "firmware/FirmwareCatalogue.h"
#include "firmware/FirmwareServer.h"
#include "model/ProductTable.h"

namespace
{
    void removeEntriesOfOtherProducts (juce::ValueTree& catalogue, int productId)
    {
        juce::Array<juce::ValueTree> others;

        for (const auto& entry : catalogue)
            if ((int) entry["pid"] != productId)
                others.add (entry);

        for (const auto& entry : others)
            catalogue.removeChild (entry, nullptr);
    }
}

juce::Result fetchFirmwareCatalogue (int productId, juce::ValueTree& catalogue)
{
    if (productId < 0 || productId == unknownProductId)
        return juce::Result::fail ("Cannot fetch firmware details for Unknown product");

    const juce::URL url (firmwareServerBaseUrl() + getProductModel (productId).catalogueName);

    if (! isFirmwareServerReachable (url))
        return juce::Result::fail ("The firmware server is currently unavailable.");

    const auto stream = openFirmwareServerStream (url);
    const auto document = stream != nullptr ? juce::parseXML (stream->readEntireStreamAsString()) : nullptr;

    if (document == nullptr)
        return juce::Result::fail ("Error connecting to server");

    auto fetched = juce::ValueTree::fromXml (*document);

    if (! fetched.isValid())
        return juce::Result::fail ("Could not read server response");

    catalogue = fetched;
    removeEntriesOfOtherProducts (catalogue, productId);

    if (catalogue.getNumChildren() == 0)
        return juce::Result::fail ("No firmware matches in the server, please try again manually!");

    return juce::Result::ok();
}
