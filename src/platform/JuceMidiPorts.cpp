/*
 * Presents JUCE's MIDI devices through the MidiPorts interface. Names come from JUCE's device
 * lists, and opening fetches the list again and takes the device at the given index, so an index
 * matches the names only while no device has come or gone in between. Each opened device is owned
 * by a wrapper that forwards calls to it and closes it when the wrapper is destroyed. Any failure
 * gives a null pointer.
 */
#include "platform/JuceMidiPorts.h"

namespace
{
    struct JuceOutputPort final : public MidiOutputPort
    {
        explicit JuceOutputPort (std::unique_ptr<juce::MidiOutput> o) : output (std::move (o)) {}

        void sendMessageNow (const juce::MidiMessage& m) override          { output->sendMessageNow (m); }
        void sendBlockOfMessagesNow (const juce::MidiBuffer& b) override   { output->sendBlockOfMessagesNow (b); }

        std::unique_ptr<juce::MidiOutput> output;
    };

    struct JuceInputPort final : public MidiInputPort
    {
        explicit JuceInputPort (std::unique_ptr<juce::MidiInput> i) : input (std::move (i)) {}

        void start() override   { input->start(); }
        void stop() override    { input->stop(); }

        std::unique_ptr<juce::MidiInput> input;
    };

    // Keeps the list's order, so the name at position i is the device that index i opens.
    juce::StringArray namesOf (const juce::Array<juce::MidiDeviceInfo>& devices)
    {
        juce::StringArray names;

        for (const auto& device : devices)
            names.add (device.name);

        return names;
    }
}

juce::StringArray JuceMidiPorts::getOutputNames()
{
    return namesOf (juce::MidiOutput::getAvailableDevices());
}

juce::StringArray JuceMidiPorts::getInputNames()
{
    return namesOf (juce::MidiInput::getAvailableDevices());
}

std::unique_ptr<MidiOutputPort> JuceMidiPorts::openOutput (int index)
{
    const auto devices = juce::MidiOutput::getAvailableDevices();

    // Rejects a negative index or one past the end (2 when two devices exist) before anything is
    // opened.
    if (! juce::isPositiveAndBelow (index, devices.size()))
        return {};

    if (auto output = juce::MidiOutput::openDevice (devices.getReference (index).identifier))
        return std::make_unique<JuceOutputPort> (std::move (output));

    return {};
}

std::unique_ptr<MidiInputPort> JuceMidiPorts::openInput (int index, juce::MidiInputCallback* callback)
{
    const auto devices = juce::MidiInput::getAvailableDevices();

    if (callback == nullptr || ! juce::isPositiveAndBelow (index, devices.size()))
        return {};

    if (auto input = juce::MidiInput::openDevice (devices.getReference (index).identifier, callback))
        return std::make_unique<JuceInputPort> (std::move (input));

    return {};
}
