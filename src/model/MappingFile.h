#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** Writes a mapping to a mapping file ("*.vexa"): the mapping tree as XML, UTF-8, attributes
    wrapped after 60 characters. An existing file is replaced. */
juce::Result writeMappingFile (const juce::ValueTree& mapping, const juce::File& file);
