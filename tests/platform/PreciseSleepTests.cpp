/*
 * Checks that sleepPrecisely never returns before the requested milliseconds have passed, zero
 * included, by measuring each sleep with the high-resolution counter.
 */
#include "platform/PreciseSleep.h"
#include <juce_core/juce_core.h>
#include <gtest/gtest.h>

TEST (PreciseSleep, NeverEndsEarly)
{
    for (int milliseconds : { 0, 1, 2, 17 })
    {
        const auto start = juce::Time::getMillisecondCounterHiRes();
        sleepPrecisely (milliseconds);
        EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - start, (double) milliseconds) << milliseconds << " ms";
    }
}
