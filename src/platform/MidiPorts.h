#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

// The only way the system reaches MIDI ports. The platform's ports come from JUCE; tests
// replace them with in-process virtual ports that a simulated surface answers on.

struct MidiOutputPort                      // closes the port when destroyed
{
    virtual ~MidiOutputPort() = default;
    virtual void sendMessageNow (const juce::MidiMessage&) = 0;
    virtual void sendBlockOfMessagesNow (const juce::MidiBuffer&) = 0;
};

struct MidiInputPort                       // closes the port when destroyed
{
    virtual ~MidiInputPort() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
};

class MidiPorts
{
public:
    virtual ~MidiPorts() = default;
    virtual juce::StringArray getOutputNames() = 0;   // in the system's order, as reported
    virtual juce::StringArray getInputNames() = 0;
    virtual std::unique_ptr<MidiOutputPort> openOutput (int index) = 0;   // null when it fails
    virtual std::unique_ptr<MidiInputPort> openInput (int index, juce::MidiInputCallback*) = 0;

    static MidiPorts& current();            // the platform's, unless replaced
    static void replace (MidiPorts*);       // nullptr restores the platform's; the caller owns it
};

// Sends every message of the buffer at once, in the buffer's order.
void sendMidiBufferNow (MidiOutputPort&, const juce::MidiBuffer&);
