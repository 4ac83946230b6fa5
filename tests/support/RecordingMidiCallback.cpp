/*
 * Records incoming MIDI messages under a lock and signals an event for each one, so that a test
 * thread can wait for a count of messages and then read them. It also remembers whether any
 * message arrived on the message thread.
 */
#include "support/RecordingMidiCallback.h"

void RecordingMidiCallback::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    // onMessage runs before the message is recorded, outside the lock.
    if (onMessage != nullptr)
        onMessage (message);

    {
        const juce::ScopedLock sl (lock);
        messages.add (message);
        onMessageThread = onMessageThread || juce::MessageManager::existsAndIsCurrentThread();
    }

    arrived.signal();
}

bool RecordingMidiCallback::waitForMessages (int count, int timeoutMilliseconds) const
{
    // The deadline is computed once, so every wake-up shares a single timeout instead of
    // restarting it.
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMilliseconds;

    while (getNumMessages() < count)
    {
        const auto now = juce::Time::getMillisecondCounter();

        if (now >= end)
            return false;

        // Waits at most the time left; after a signal or a timeout, the loop checks the count
        // again.
        arrived.wait ((int) (end - now));
    }

    return true;
}

juce::Array<juce::MidiMessage> RecordingMidiCallback::getMessages() const
{
    const juce::ScopedLock sl (lock);
    return messages;
}

int RecordingMidiCallback::getNumMessages() const
{
    const juce::ScopedLock sl (lock);
    return messages.size();
}

bool RecordingMidiCallback::anyArrivedOnMessageThread() const
{
    const juce::ScopedLock sl (lock);
    return onMessageThread;
}
