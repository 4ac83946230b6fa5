/*
 * Schedules an action that reports what did not end in time and exits the process.
 */
#include "support/Watchdog.h"
#include <iostream>

Watchdog::Watchdog (const juce::String& whatMustEnd, int timeoutMilliseconds)
{
    thread.schedule (timeoutMilliseconds, [whatMustEnd, timeoutMilliseconds]
    {
        std::cerr << "Watchdog: " << whatMustEnd << " did not end within " << timeoutMilliseconds << " ms" << std::endl;
        // std::endl flushes the message first, since _Exit ends the process without flushing
        // streams or running destructors.
        std::_Exit (1);
    });
}
