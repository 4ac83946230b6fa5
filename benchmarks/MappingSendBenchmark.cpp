// Sends the default mapping to a simulated surface on virtual MIDI ports, as the editor's Send
// Data does, and prints each send's wall time and its ratio to the paced floor: 248 paced
// messages of 2 ms each. Usage: mapping_send_benchmark [number of sends, default 10]

#include "model/SorvikTarsel.h"
#include "support/ScopedMidiPortsReplacement.h"
#include "support/SimulatedSurface.h"
#include "support/TemporarySettingsFolder.h"

#include <algorithm>
#include <iostream>

namespace
{
    constexpr int numPacedMessages = 248;
    constexpr double pacedFloorMilliseconds = numPacedMessages * 2.0;

    double timeOneSend (SorvikTarsel& model)
    {
        const auto start = juce::Time::getMillisecondCounterHiRes();
        const auto result = model.sendMapping();
        const auto elapsed = juce::Time::getMillisecondCounterHiRes() - start;

        if (result.failed())
            std::cerr << "send failed: " << result.getErrorMessage() << "\n";

        return elapsed;
    }

    void printLine (const juce::String& label, double milliseconds)
    {
        std::cout << label << juce::String (milliseconds, 2) << " ms, ratio "
                  << juce::String (milliseconds / pacedFloorMilliseconds, 3) << "\n";
    }
}

int main (int argc, char** argv)
{
    const auto numSends = juce::jmax (1, argc > 1 ? juce::String (argv[1]).getIntValue() : 10);

    const juce::ScopedJuceInitialiser_GUI juce;
    const TemporarySettingsFolder settingsFolder;
    VirtualMidiPorts ports;
    const SimulatedSurface surface (ports);
    const ScopedMidiPortsReplacement replacement (ports);

    auto& model = *SorvikTarsel::getInstance();
    model.setDeviceName (surface.getName());

    std::vector<double> times;

    for (int i = 0; i < numSends; ++i)
    {
        times.push_back (timeOneSend (model));
        printLine ("send " + juce::String (i + 1) + ": ", times.back());
    }

    SorvikTarsel::deleteInstance();

    std::sort (times.begin(), times.end());
    std::cout << "paced floor: " << pacedFloorMilliseconds << " ms (" << numPacedMessages << " x 2 ms)\n";
    printLine ("best:   ", times.front());
    printLine ("median: ", times[times.size() / 2]);
    printLine ("worst:  ", times.back());

    const auto decoded = surface.getLastMapping();
    std::cout << "surface: " << surface.getNumMappingsReceived() << " mappings received, last "
              << (decoded.isValid() ? "whole" : ("broken: " + decoded.error)) << "\n";

    return decoded.isValid() ? 0 : 1;
}
