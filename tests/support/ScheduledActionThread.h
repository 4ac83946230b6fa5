#pragma once

#include <juce_core/juce_core.h>
#include <functional>
#include <map>

// Runs actions on a thread of its own, each at its time, in time order (actions due at the
// same time in the order they were given).
class ScheduledActionThread final : private juce::Thread
{
public:
    ScheduledActionThread();
    ~ScheduledActionThread() override;

    /** Runs the action delayMilliseconds from now; ignored once stop() has been called. */
    void schedule (int delayMilliseconds, std::function<void()> action);

    /** Drops what is still waiting and returns once no action is running any more. */
    void stop();

private:
    void run() override;
    std::function<void()> takeDueAction();
    int millisecondsUntilNextAction() const;

    juce::CriticalSection lock;
    std::multimap<double, std::function<void()>> actions;   // by due time, in milliseconds
    bool stopped = false;
};
