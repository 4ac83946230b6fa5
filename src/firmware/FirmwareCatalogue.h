#pragma once

#include <juce_data_structures/juce_data_structures.h>

// The firmware catalogue of one product, fetched from the firmware server: a tree typed after
// the catalogue document's root tag whose children are the product's entries, in document
// order, each with the attributes "pid", "name", "version" and "fw" as properties.

/*  Fetches the catalogue that covers the product and keeps the entries whose "pid" is the
    product's id. On success the tree refers to the new catalogue; on failure it has no entries
    and the result says why. Blocks the calling (message) thread while it waits for the server.
*/
juce::Result fetchFirmwareCatalogue (int productId, juce::ValueTree& catalogue);

/*  The part of the fetch that reads the server's reply: parses the whole body as the catalogue
    document and keeps the product's entries, with the fetch's results. Needs no network.
*/
juce::Result readFirmwareCatalogue (juce::InputStream& reply, int productId, juce::ValueTree& catalogue);
