#pragma once

#include "platform/MidiPorts.h"

// Makes the given ports the system's MIDI ports for its lifetime, then restores the platform's.
class ScopedMidiPortsReplacement final
{
public:
    explicit ScopedMidiPortsReplacement (MidiPorts& ports)   { MidiPorts::replace (&ports); }
    ~ScopedMidiPortsReplacement()                            { MidiPorts::replace (nullptr); }

private:
    JUCE_DECLARE_NON_COPYABLE (ScopedMidiPortsReplacement)
};
