#include "platform/PreciseSleep.h"
#include <juce_core/juce_core.h>
#include <thread>

void sleepPrecisely (int milliseconds)
{
    // The system's own sleep ends this long before the end at most; the rest is yielded away.
    constexpr double wakeUpMargin = 0.3;

    const auto end = juce::Time::getMillisecondCounterHiRes() + milliseconds;

    for (;;)
    {
        const auto remaining = end - juce::Time::getMillisecondCounterHiRes();

        if (remaining <= 0.0)
            return;

        if (remaining > wakeUpMargin)
            std::this_thread::sleep_for (std::chrono::duration<double, std::milli> (remaining - wakeUpMargin));
        else
            std::this_thread::yield();
    }
}
