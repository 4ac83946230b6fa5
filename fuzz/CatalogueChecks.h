#pragma once

#include "FuzzTarget.h"
#include <juce_data_structures/juce_data_structures.h>

// What every read of a catalogue must end in, for the catalogue targets: the product's entries
// alone, at least one; or one of the expected failure texts and no entry.
inline void checkCatalogueOutcome (const juce::Result& result, const juce::ValueTree& catalogue,
                                   int productId, const juce::StringArray& failureTexts)
{
    if (result.wasOk())
    {
        auto onlyTheProducts = catalogue.getNumChildren() > 0;

        for (const auto& entry : catalogue)
            onlyTheProducts = onlyTheProducts && (int) entry["pid"] == productId;

        fuzzCheck (onlyTheProducts, "a read catalogue holds the product's entries alone");
    }
    else
    {
        fuzzCheck (failureTexts.contains (result.getErrorMessage()), "a failed read says why in the fetch's words");
        fuzzCheck (catalogue.getNumChildren() == 0, "a failed read leaves no entry");
    }
}
