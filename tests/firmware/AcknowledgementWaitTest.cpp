/*
 * Checks waitForAcknowledgement, which waits up to a given number of ticks for an atomic flag,
 * runs the message loop while it waits, and returns whether the flag was set.
 */
#include <gtest/gtest.h>
#include "firmware/AcknowledgementWait.h"
#include <thread>

namespace
{
    // Posts a message that records whether the message loop ran.
    std::shared_ptr<bool> postLoopProbe()
    {
        // Shared so the flag outlives this function and the posted callback can still set it
        // whenever the loop runs.
        auto dispatched = std::make_shared<bool> (false);
        juce::MessageManager::callAsync ([dispatched] { *dispatched = true; });
        return dispatched;
    }
}

TEST (AcknowledgementWait, FlagAlreadySetRunsNoTick)
{
    std::atomic<bool> flag { true };
    auto dispatched = postLoopProbe();

    EXPECT_TRUE (waitForAcknowledgement (flag, 180));
    // The probe never ran, so a flag that is already set returns before any tick of the loop.
    EXPECT_FALSE (*dispatched);
}

TEST (AcknowledgementWait, GivesUpAfterItsTicksWithTheLoopRunning)
{
    std::atomic<bool> flag { false };
    auto dispatched = postLoopProbe();
    auto start = juce::Time::getMillisecondCounterHiRes();

    EXPECT_FALSE (waitForAcknowledgement (flag, 3));
    // Three ticks take at least three tick lengths of wall time, less one millisecond of slack.
    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - start, 3.0 * acknowledgementTickMilliseconds - 1.0);
    EXPECT_TRUE (*dispatched);
}

TEST (AcknowledgementWait, FlagSetDuringTheLastTickCounts)
{
    std::atomic<bool> flag { false };
    juce::MessageManager::callAsync ([&flag] { flag = true; });

    // With a single tick, the callback sets the flag during that tick and the wait still succeeds.
    EXPECT_TRUE (waitForAcknowledgement (flag, 1));
}

TEST (AcknowledgementWait, FlagSetOnAnotherThreadEndsTheWait)
{
    std::atomic<bool> flag { false };
    std::thread device ([&flag] { juce::Thread::sleep (50); flag = true; });

    EXPECT_TRUE (waitForAcknowledgement (flag, 180));
    device.join();
}
