#pragma once

#include <juce_core/juce_core.h>

// Which MIDI outputs belong to the surface: those whose name holds "Sorvik", or both "Brenmark"
// and "MIDI", in any case.
bool isSupportedDeviceName (const juce::String& name);

// The surface's MIDI outputs in the system's order, each name once, blank names left out.
juce::StringArray getSupportedDeviceNames();
