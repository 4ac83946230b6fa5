#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

// A MIDI input callback that keeps what arrives, and whether any of it came on the message
// thread, so that a test can wait for messages and look at them.
class RecordingMidiCallback final : public juce::MidiInputCallback
{
public:
    void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage&) override;

    /** Waits until at least count messages have arrived; false when the time runs out. */
    bool waitForMessages (int count, int timeoutMilliseconds = 5000) const;

    juce::Array<juce::MidiMessage> getMessages() const;
    int getNumMessages() const;
    bool anyArrivedOnMessageThread() const;

    /** Called on the delivering thread before each message is recorded (e.g. to slow it down). */
    std::function<void (const juce::MidiMessage&)> onMessage;

private:
    juce::CriticalSection lock;
    juce::WaitableEvent arrived;
    juce::Array<juce::MidiMessage> messages;
    bool onMessageThread = false;
};
