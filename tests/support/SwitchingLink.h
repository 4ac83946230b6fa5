#pragma once

#include <juce_core/juce_core.h>
#include <atomic>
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

    int getNumSwitches() const noexcept     { return numSwitches; }

private:
    void run (const juce::File& link, const juce::File& regularFile, const juce::File& namedPipe);

    std::atomic<bool> stop { false };
    std::atomic<int> numSwitches { 0 };
    std::thread thread;

    JUCE_DECLARE_NON_COPYABLE (SwitchingLink)
};
