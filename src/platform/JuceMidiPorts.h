#pragma once

#include "platform/MidiPorts.h"

// The platform's MIDI ports, as JUCE finds them (ALSA on Linux, Windows MIDI, CoreMIDI).
class JuceMidiPorts final : public MidiPorts
{
public:
    juce::StringArray getOutputNames() override;
    juce::StringArray getInputNames() override;
    std::unique_ptr<MidiOutputPort> openOutput (int index) override;
    std::unique_ptr<MidiInputPort> openInput (int index, juce::MidiInputCallback*) override;
};
