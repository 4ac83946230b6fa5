#pragma once

#include <juce_core/juce_core.h>
#include <atomic>
#include <functional>
#include <thread>

/*  Switches a path between a link to a regular file and a link to a named pipe, as fast as it
    can, until it goes: for tests that a file checked by its path and then opened again, which
    could be a pipe by the time it is opened, never holds a load. Each switch renames a freshly
    made link over the path, so the path always exists and is always one of the two.
*/
class SwitchingLink final
{
public:
    SwitchingLink (const juce::File& link, const juce::File& regularFile, const juce::File& namedPipe);
    ~SwitchingLink();

    // Loads through the link the given number of times while it switches, each load under a
    // watchdog of a second. Expects every load to succeed or to fail with the named pipe's
    // refusal, both to happen, and the link to have switched more often than it was loaded.
    void expectEveryLoadEnds (int numLoads, const std::function<juce::Result()>& load, const juce::String& pipeRefusal) const;

private:
    void run (const juce::File& link, const juce::File& regularFile, const juce::File& namedPipe);

    std::atomic<bool> stop { false };
    std::atomic<int> numSwitches { 0 };
    std::thread thread;

    JUCE_DECLARE_NON_COPYABLE (SwitchingLink)
};
