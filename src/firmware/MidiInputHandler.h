#pragma once

#include "firmware/FirmwareUpgradeComponent.h"
#include "firmware/UpgradeProtocol.h"
#include "platform/MidiPorts.h"
#include <atomic>

// Drives a firmware transfer to a device in firmware-upgrade mode: owns the upgrade-mode ports
// and the firmware image, sends the frames from the message thread and takes the device's
// acknowledgements on the MIDI input thread.
class brenmark::FirmwareUpgradeComponent::MidiInputHandler : public juce::MidiInputCallback
{
public:
    explicit MidiInputHandler (FirmwareUpgradeComponent& owner);
    ~MidiInputHandler() override;

    // Opens the input and the output of this exact name; whichever is missing stays closed.
    void openPorts (const juce::String& portName);

    // Closes both ports, but only when the input is open.
    void closePorts();

    bool arePortsOpen() const;

    // Reads the file as the image to transfer, opening it once and reading no more than one
    // byte past the largest accepted image; a file that cannot be read gives an empty image,
    // which the transfer refuses as it refuses a larger one. Anything but a regular file (a
    // folder, named pipe, socket or device) is refused at once, unread, with the reason.
    juce::Result loadFirmwareFile (const juce::File&);

    int getProductId() const        { return productId; }

    // Takes the product of another device the window has connected to since.
    void setProductId (int newProductId)    { productId = newProductId; }

    void clearAcks();

    // Connects, erases, writes the image packet by packet and resets the device.
    juce::Result upgradeFirmware();

    void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage&) override;

    // Sends a command block byte by byte, pausing before and after each byte as given.
    static void sendCommandBlock (MidiOutputPort&, const UpgradeCommandBlock&, int sleepBeforeEach, int sleepAfterEach);

    // The image sizes a transfer accepts.
    static constexpr juce::uint32 minImageSize = 512;
    static constexpr juce::uint32 maxImageSize = 63487;

private:
    void sendDataPacket (const UpgradeDataPacket&, int& throttleCount);
    bool writeImage (int total);
    juce::Result failTransfer (const juce::String& text);

    FirmwareUpgradeComponent& owner;
    std::unique_ptr<MidiInputPort> midiInput;
    std::unique_ptr<MidiOutputPort> midiOutput;
    juce::File firmwareFile;
    juce::HeapBlock<juce::uint8> image;
    juce::uint32 imageSize = 0;
    int productId;
    std::atomic<bool> resetDone { false };
    std::atomic<bool> packetWritten { false };
    std::atomic<bool> erased { false };
    std::atomic<bool> connected { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiInputHandler)
};
