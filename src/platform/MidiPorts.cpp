/*
 * Picks the MidiPorts in use: a pointer set through replace wins; otherwise JuceMidiPorts, made on
 * first use.
 */
#include "platform/MidiPorts.h"
#include "platform/JuceMidiPorts.h"

namespace
{
    // Atomic, so current() sees a replace() made on another thread.
    std::atomic<MidiPorts*> replacement { nullptr };

    MidiPorts& platformPorts()
    {
        static JuceMidiPorts ports;
        return ports;
    }
}

MidiPorts& MidiPorts::current()
{
    if (auto* ports = replacement.load())
        return *ports;

    return platformPorts();
}

void MidiPorts::replace (MidiPorts* ports)
{
    replacement = ports;
}

void sendMidiBufferNow (MidiOutputPort& port, const juce::MidiBuffer& buffer)
{
    port.sendBlockOfMessagesNow (buffer);
}
