#pragma once

#include <juce_core/juce_core.h>

// The name of the MIDI output chosen for the surface; empty until one is chosen.
extern juce::String selectedDeviceName;
