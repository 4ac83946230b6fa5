// Times a whole firmware transfer of the largest accepted image to the simulated surface, with
// the send throttle on as on Linux, and compares it with the pauses that pace it.

#include "firmware/MidiInputHandler.h"
#include "firmware/UpgraderSwitches.h"
#include "support/PortsByName.h"
#include "support/ScopedMidiPortsReplacement.h"
#include "support/SimulatedSurface.h"
#include "support/TemporaryFirmwareImage.h"
#include <iostream>

namespace
{
    constexpr size_t imageSize = brenmark::FirmwareUpgradeComponent::MidiInputHandler::maxImageSize;
    constexpr int numPackets = (int) ((imageSize + 511) / 512);

    // The pauses alone: 265 throttle pauses of 1 ms per packet, 17 ms around the connect block,
    // 17 + 100 ms around the erase block and 34 ms around the reset block.
    constexpr double pauseFloorMilliseconds = numPackets * 265.0 + 17.0 + 117.0 + 34.0;

    bool enterUpgradeMode (SimulatedSurface& surface, MidiPorts& ports)
    {
        auto output = openOutputNamed (ports, surface.getName());

        if (output == nullptr)
            return false;

        output->sendMessageNow (makeEnterUpgradeModeSysEx (176));
        return surface.waitForMode (SimulatedSurface::Mode::upgrade);
    }

    bool arrivedByteExact (const SimulatedSurface& surface, const TemporaryFirmwareImage& image)
    {
        auto received = surface.getImage();
        auto& bytes = image.getBytes();

        return received.getSize() == (size_t) numPackets * 512
            && std::equal (bytes.begin(), bytes.end(), static_cast<const juce::uint8*> (received.getData()));
    }
}

int main()
{
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    windowsVersionIndex = currentWindowsVersionIndex();

    VirtualMidiPorts ports;
    ScopedMidiPortsReplacement replacement (ports);
    SimulatedSurface surface (ports);

    if (! enterUpgradeMode (surface, ports))
    {
        std::cerr << "The simulated surface did not enter upgrade mode" << std::endl;
        return 1;
    }

    TemporaryFirmwareImage image (imageSize);
    brenmark::FirmwareUpgradeComponent window (176, false);
    brenmark::FirmwareUpgradeComponent::MidiInputHandler handler (window);
    handler.openPorts (SimulatedSurface::upgradePortName);
    handler.loadFirmwareFile (image.getFile());

    const auto start = juce::Time::getMillisecondCounterHiRes();
    const auto result = handler.upgradeFirmware();
    const auto elapsed = juce::Time::getMillisecondCounterHiRes() - start;
    handler.closePorts();

    if (result.failed())
    {
        std::cerr << "Transfer failed: " << result.getErrorMessage() << std::endl;
        return 1;
    }

    const auto exact = arrivedByteExact (surface, image);

    std::cout << "Transferred " << imageSize << " bytes in " << numPackets << " packets"
              << (exact ? ", byte-exact" : ", NOT byte-exact") << "\n"
              << "wall time:   " << juce::String (elapsed, 1) << " ms\n"
              << "pause floor: " << juce::String (pauseFloorMilliseconds, 1) << " ms\n"
              << "ratio:       " << juce::String (elapsed / pauseFloorMilliseconds, 3) << std::endl;

    return exact ? 0 : 1;
}
