#include "support/SwitchingLink.h"
#include <cstdio>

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
            if (target.createSymbolicLink (prepared, true)
                 && std::rename (prepared.getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()) == 0)
                ++numSwitches;
        }
    }
}
