#include "firmware/AcknowledgementWait.h"

bool waitForAcknowledgement (const std::atomic<bool>& flag, int maxTicks)
{
    for (int ticks = 0; ticks < maxTicks && ! flag; ++ticks)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (acknowledgementTickMilliseconds);

    return flag;
}
