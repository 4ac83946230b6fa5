#pragma once

#include <juce_events/juce_events.h>

// Keeps one running instance of an application per user and X display. The running instance
// listens on a local socket named after the application, the user and the display; a later
// launch hands it its command line there and ends. The socket's name lives in the kernel's
// abstract namespace, so it goes away with the process that holds it, even after a crash.
class SingleInstanceHandOff final
{
public:
    using Receiver = std::function<void (const juce::String& commandLine)>;

    explicit SingleInstanceHandOff (const juce::String& applicationName);
    ~SingleInstanceHandOff();

    // When another instance runs, hands it this command line and returns true. Otherwise this
    // becomes the running instance, whose receiver gets every later launch's command line on the
    // message thread, and returns false. Call it once, on the message thread.
    bool handToRunningInstance (const juce::String& commandLine, Receiver receiver);

    // The socket name, without the leading zero byte of the abstract namespace.
    const juce::String& getSocketName() const noexcept   { return socketName; }

private:
    class Listener;

    void deliver (const juce::String& commandLine);

    juce::String socketName;
    Receiver receiver;
    std::unique_ptr<Listener> listener;

    JUCE_DECLARE_WEAK_REFERENCEABLE (SingleInstanceHandOff)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SingleInstanceHandOff)
};
