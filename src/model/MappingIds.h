#pragma once

#include <juce_core/juce_core.h>

/** The node types and property names of a mapping document. */
namespace MappingIds
{
    extern const juce::Identifier map;
    extern const juce::Identifier mode;
    extern const juce::Identifier name;
    extern const juce::Identifier controls;
    extern const juce::Identifier control;
    extern const juce::Identifier id;
    extern const juce::Identifier kind;
    extern const juce::Identifier type;
    extern const juce::Identifier chan;
    extern const juce::Identifier value;
}
