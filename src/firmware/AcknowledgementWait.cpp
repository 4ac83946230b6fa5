/*
 * Runs the message loop in 1 ms dispatch slices, grouped into ticks, until a flag that another
 * thread sets turns true or the ticks run out.
 */
#include "firmware/AcknowledgementWait.h"

namespace
{
    void runTick (const std::atomic<bool>& flag)
    {
        auto& messageManager = *juce::MessageManager::getInstance();
        const auto end = juce::Time::getMillisecondCounterHiRes() + acknowledgementTickMilliseconds;

        do
            messageManager.runDispatchLoopUntil (1);
        while (! flag && juce::Time::getMillisecondCounterHiRes() < end);
    }
}

bool waitForAcknowledgement (const std::atomic<bool>& flag, int maxTicks)
{
    JUCE_ASSERT_MESSAGE_THREAD

    for (int ticks = 0; ticks < maxTicks && ! flag; ++ticks)
        runTick (flag);

    return flag;
}
