#pragma once

#include "platform/MidiPorts.h"

// Opens the first port of the given name, as a test finds a device; null when none opens.
inline std::unique_ptr<MidiOutputPort> openOutputNamed (MidiPorts& ports, const juce::String& name)
{
    return ports.openOutput (ports.getOutputNames().indexOf (name));
}

inline std::unique_ptr<MidiInputPort> openInputNamed (MidiPorts& ports, const juce::String& name,
                                                      juce::MidiInputCallback& callback)
{
    return ports.openInput (ports.getInputNames().indexOf (name), &callback);
}
