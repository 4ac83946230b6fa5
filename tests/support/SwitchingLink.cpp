/*
 * A background thread keeps pointing a path at one of two files. It makes a symbolic link under a
 * sibling name, renames that link over the path, and counts each switch that works. Meanwhile
 * expectEveryLoadEnds loads through the path under a watchdog and checks the results against that
 * count. The destructor stops the thread and joins it.
 */
#include "support/SwitchingLink.h"
#include "support/Watchdog.h"
#include <gtest/gtest.h>
#include <cstdio>

// The thread starts here, which works only because stop and numSwitches are declared before thread
// and so are set up first.
SwitchingLink::SwitchingLink (const juce::File& link, const juce::File& regularFile, const juce::File& namedPipe)
    : thread ([this, link, regularFile, namedPipe] { run (link, regularFile, namedPipe); })
{
}

SwitchingLink::~SwitchingLink()
{
    stop = true;
    thread.join();
}

void SwitchingLink::run (const juce::File& link, const juce::File& regularFile, const juce::File& namedPipe)
{
    const auto prepared = link.getSiblingFile ("prepared-link");

    while (! stop)
    {
        for (const auto& target : { regularFile, namedPipe })
        {
            // rename puts the new link in place in one step, so a reader finds either the old link
            // or the new one, never no file; a switch counts only when both the link and the
            // rename succeed.
            if (target.createSymbolicLink (prepared, true)
                 && std::rename (prepared.getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()) == 0)
                ++numSwitches;
        }
    }
}

void SwitchingLink::expectEveryLoadEnds (int numLoads, const std::function<juce::Result()>& load, const juce::String& pipeRefusal) const
{
    int numLoaded = 0, numRefused = 0;

    for (int i = 0; i < numLoads; ++i)
    {
        const Watchdog watchdog ("load " + juce::String (i + 1) + " of the switching link", 1000);
        const auto result = load();

        if (result.wasOk())
        {
            ++numLoaded;
        }
        else
        {
            ++numRefused;
            EXPECT_EQ (result.getErrorMessage(), pipeRefusal);
        }
    }

    // The link must switch more often than it is loaded, e.g. 50 loads need at least 51 switches.
    EXPECT_GT (numSwitches, numLoads);

    // Both kinds of file were met, or the loads showed nothing.
    EXPECT_GT (numLoaded, 0);
    EXPECT_GT (numRefused, 0);
}
