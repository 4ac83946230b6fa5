#pragma once

#include <juce_data_structures/juce_data_structures.h>

// The firmware catalogue of one product, fetched from the firmware server: a tree typed after
// the catalogue document's root tag whose children are the product's entries, in document
// order, each with the attributes "pid", "name", "version" and "fw" as properties.

// The longest catalogue reply read; a real one takes a few KB.
constexpr juce::int64 maxFirmwareCatalogueSize = 1 << 20;

/*  Fetches the catalogue that covers the product and keeps the entries whose "pid" is the
    product's id. On success the tree refers to the new catalogue. On failure the result says
    why, and the tree has no entries: it is left as the caller passed it (the upgrader passes an
    empty one) unless the catalogue arrived with no entry for the product. Blocks the calling
    (message) thread while it waits for the server, for at most the catalogue fetch's time limit
    (FirmwareServer.h); a reply longer than maxFirmwareCatalogueSize fails as a connection error.
*/
juce::Result fetchFirmwareCatalogue (int productId, juce::ValueTree& catalogue);

/*  The part of the fetch that reads the server's reply: parses the body as the catalogue
    document and keeps the product's entries, with the fetch's results. Reads at most one byte
    more than maxFirmwareCatalogueSize. Needs no network.
*/
juce::Result readFirmwareCatalogue (juce::InputStream& reply, int productId, juce::ValueTree& catalogue);
