/*
 * Defines the identifiers that name a mapping's nodes and properties, shared by the file reader,
 * the tree and the transfer code.
 */
#include "model/MappingIds.h"

namespace MappingIds
{
    const juce::Identifier map      { "map" };
    const juce::Identifier mode     { "mode" };
    const juce::Identifier name     { "name" };
    const juce::Identifier controls { "controls" };
    const juce::Identifier control  { "control" };
    const juce::Identifier id       { "id" };
    const juce::Identifier kind     { "kind" };
    const juce::Identifier type     { "type" };
    const juce::Identifier chan     { "chan" };
    const juce::Identifier value    { "value" };
}
