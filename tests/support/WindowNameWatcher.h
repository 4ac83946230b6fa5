#pragma once

#include "support/XClientConnection.h"

#include <juce_core/juce_core.h>
#include <map>
#include <optional>

// Reads a window's name over an X connection of its own, every 20 ms on a thread of its own,
// as a window manager would see it, and notes when each name is first seen.
class WindowNameWatcher final : private juce::Thread
{
public:
    WindowNameWatcher (const juce::String& displayName, XClientConnection::WindowId);
    ~WindowNameWatcher() override;

    bool isConnected() const noexcept    { return connection.isOpen(); }

    // Starts watching; the times count from this call.
    void start();
    void stop();

    // Milliseconds from start() to the first reading that gave this name, if any did.
    std::optional<double> whenFirstSeen (const juce::String& name) const;

private:
    void run() override;

    XClientConnection connection;
    const XClientConnection::WindowId window;
    double started = 0.0;

    juce::CriticalSection lock;
    std::map<juce::String, double> firstSeen;
};
