#pragma once

#include <juce_core/juce_core.h>

// The names of the MIDI outputs (outputs true) or inputs, in the system's order, each name
// once (case-sensitive, first one kept), blank names left out. No name filter applies.
juce::StringArray getMidiDeviceNames (bool outputs);
