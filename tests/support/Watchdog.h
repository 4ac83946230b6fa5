#pragma once

#include "support/ScheduledActionThread.h"

/*  Ends the test process with a message when the scope it guards has not ended in time: for
    tests of input that must never make the program hang, which would otherwise wait for CTest's
    time-out of minutes (each test runs in a process of its own).
*/
class Watchdog final
{
public:
    Watchdog (const juce::String& whatMustEnd, int timeoutMilliseconds);

private:
    ScheduledActionThread thread;
};
