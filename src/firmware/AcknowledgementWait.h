#pragma once

#include <juce_events/juce_events.h>
#include <atomic>

// Waiting on the message thread for a flag that another thread sets, with the message loop
// running meanwhile so that windows keep repainting and handling events.

// The length of one tick of the message loop.
constexpr int acknowledgementTickMilliseconds = 33;

// Runs the message loop tick by tick while the flag is false, at most maxTicks ticks, and
// returns the flag. No tick runs when the flag is already set, and a tick ends early once the
// flag is set, so the wait ends within about a millisecond of the acknowledgement.
bool waitForAcknowledgement (const std::atomic<bool>& flag, int maxTicks);
