/*
 * Keeps pending actions in a multimap keyed by due time, under one lock. schedule adds an action
 * and wakes the thread; run takes the earliest due action and runs it outside the lock, or sleeps
 * until the next one is due; stop empties the map and joins the thread.
 */
#include "support/ScheduledActionThread.h"

ScheduledActionThread::ScheduledActionThread()
    : juce::Thread ("Scheduled actions")
{
    startThread();
}

ScheduledActionThread::~ScheduledActionThread()
{
    stop();
}

void ScheduledActionThread::schedule (int delayMilliseconds, std::function<void()> action)
{
    {
        const juce::ScopedLock sl (lock);

        if (stopped)
            return;

        // A negative delay counts as zero, so the action is due at once.
        const auto due = juce::Time::getMillisecondCounterHiRes() + juce::jmax (0, delayMilliseconds);
        // Among equal keys a multimap inserts at the end, which keeps actions due at the same time
        // in the order they were given.
        actions.emplace (due, std::move (action));
    }

    notify();
}

void ScheduledActionThread::stop()
{
    {
        const juce::ScopedLock sl (lock);
        stopped = true;
        actions.clear();
    }

    signalThreadShouldExit();
    notify();
    // -1 waits with no time limit, so an action still running finishes before stop returns; a
    // second call, as the destructor makes after an explicit stop, finds nothing left to drop.
    stopThread (-1);
}

void ScheduledActionThread::run()
{
    while (! threadShouldExit())
    {
        // The action runs without the lock held, so it may call schedule itself.
        if (auto action = takeDueAction())
            action();
        else
            juce::Thread::wait (millisecondsUntilNextAction());
    }
}

int ScheduledActionThread::millisecondsUntilNextAction() const
{
    const juce::ScopedLock sl (lock);

    // -1 makes the thread wait until schedule or stop notifies it.
    if (actions.empty())
        return -1;

    // Rounded up and at least 1, so an action due in 0.3 ms gives a wait of 1 ms rather than 0.
    return juce::jmax (1, (int) std::ceil (actions.begin()->first - juce::Time::getMillisecondCounterHiRes()));
}

std::function<void()> ScheduledActionThread::takeDueAction()
{
    const juce::ScopedLock sl (lock);

    if (actions.empty() || actions.begin()->first > juce::Time::getMillisecondCounterHiRes())
        return {};

    auto action = std::move (actions.begin()->second);
    actions.erase (actions.begin());
    return action;
}
