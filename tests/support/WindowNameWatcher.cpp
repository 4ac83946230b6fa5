/*
 * A thread reads a window's name over its own X connection. Under a lock, it records the first
 * time each different name is read, measured from start(). whenFirstSeen reads that record from
 * other threads.
 */
#include "support/WindowNameWatcher.h"

WindowNameWatcher::WindowNameWatcher (const juce::String& displayName, XClientConnection::WindowId w)
    : juce::Thread ("Window name watcher"), connection (displayName), window (w)
{
}

WindowNameWatcher::~WindowNameWatcher()
{
    // Stopping here, before the members are destroyed, keeps run from using the connection and the
    // map after they are gone.
    stop();
}

void WindowNameWatcher::start()
{
    started = juce::Time::getMillisecondCounterHiRes();
    startThread();
}

void WindowNameWatcher::stop()
{
    // -1 waits for as long as the thread takes to finish.
    stopThread (-1);
}

std::optional<double> WindowNameWatcher::whenFirstSeen (const juce::String& name) const
{
    const juce::ScopedLock sl (lock);
    const auto found = firstSeen.find (name);
    return found != firstSeen.end() ? std::optional<double> (found->second) : std::nullopt;
}

void WindowNameWatcher::run()
{
    while (! threadShouldExit())
    {
        const auto name = connection.getName (window);

        // The time of the answer: the name stood on the server by then at the latest.
        const auto seen = juce::Time::getMillisecondCounterHiRes() - started;

        {
            const juce::ScopedLock sl (lock);
            // emplace leaves an existing entry as it is, so each name keeps the time of its first
            // reading.
            firstSeen.emplace (name, seen);
        }

        // Returns early once stop asks the thread to exit.
        wait (20);
    }
}
