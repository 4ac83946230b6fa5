#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** Writes a mapping to a mapping file ("*.vexa"): the mapping tree as XML, UTF-8, attributes
    wrapped after 60 characters. An existing file is replaced as a whole and keeps its
    permission bits; through a symbolic link, the file that the link leads to is replaced. */
juce::Result writeMappingFile (const juce::ValueTree& mapping, const juce::File& file);

/** Reads a mapping file and checks that it holds a whole mapping of one of the offered modes: a
    regular file of at most 1 MB (opened once and never read further), well-formed XML without a
    document type declaration, exactly one "controls" element holding the controls 1 to 108, each once, each of the kind of
    its id, with a channel 1 to 16 and a value 0 to 127. On success the mapping is the file's
    tree, its mode key trimmed; otherwise the mapping is left alone and the result says why. */
juce::Result readMappingFile (const juce::File& file, juce::ValueTree& mapping);
