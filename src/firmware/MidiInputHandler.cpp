/*
 * Runs a firmware upgrade over a pair of upgrade-mode MIDI ports. openPorts finds the input and
 * output by name, loadFirmwareFile fills the image buffer, and upgradeFirmware sends connect,
 * erase, the image in 512-byte packets, and reset. After each frame the message thread waits on
 * one of four atomic flags, which handleIncomingMidiMessage sets from the input thread when the
 * matching acknowledgement code arrives. Each flag is cleared before its frame goes out, and
 * clearAcks or failTransfer clears all four, so an answer left from an earlier step or attempt is
 * not taken for the current one. Progress and status text go to the owning component as each stage
 * begins.
 */
#include "firmware/MidiInputHandler.h"
#include "firmware/AcknowledgementWait.h"
#include "platform/PreciseSleep.h"
#include "platform/RegularFile.h"

namespace brenmark
{

namespace
{
    // Wait lengths in waitForAcknowledgement's ticks: each command gets commandAckTicks, each data
    // packet packetAckTicks and then, if that passes unanswered, packetAckExtraTicks more.
    constexpr int commandAckTicks         = 180;
    constexpr int packetAckTicks          = 180;
    constexpr int packetAckExtraTicks     = 30;
    // Pause after the erase block is sent and before its acknowledgement is awaited; an answer
    // arriving during it still counts, since the flag was cleared beforehand.
    constexpr int eraseSettleMilliseconds = 100;
}

FirmwareUpgradeComponent::MidiInputHandler::MidiInputHandler (FirmwareUpgradeComponent& ownerToReportTo)
    : owner (ownerToReportTo),
      productId (ownerToReportTo.productId)
{
}

FirmwareUpgradeComponent::MidiInputHandler::~MidiInputHandler()
{
    midiOutput.reset();
    midiInput.reset();
}

void FirmwareUpgradeComponent::MidiInputHandler::openPorts (const juce::String& portName)
{
    // Starts from closed ports, so a second call under another name does not keep the old pair.
    closePorts();

    auto& ports = MidiPorts::current();
    // Names must match exactly; a name missing from either list leaves that side null, which
    // arePortsOpen and upgradeFirmware then report.
    auto inputIndex = ports.getInputNames().indexOf (portName);
    midiInput = inputIndex >= 0 ? ports.openInput (inputIndex, this) : nullptr;

    auto outputIndex = ports.getOutputNames().indexOf (portName);
    midiOutput = outputIndex >= 0 ? ports.openOutput (outputIndex) : nullptr;

    // The input, opened with this object as its callback, is started only when it exists; the
    // output is used without a start.
    if (midiInput != nullptr)
        midiInput->start();
}

void FirmwareUpgradeComponent::MidiInputHandler::closePorts()
{
    if (midiInput == nullptr)
        return;

    midiInput->stop();
    midiInput.reset();
    midiOutput.reset();
}

bool FirmwareUpgradeComponent::MidiInputHandler::arePortsOpen() const
{
    return midiInput != nullptr && midiOutput != nullptr;
}

juce::Result FirmwareUpgradeComponent::MidiInputHandler::loadFirmwareFile (const juce::File& file)
{
    // Cleared before reading, so a refused file leaves an empty image rather than the previous
    // file's image.
    imageSize = 0;
    image.free();
    firmwareFile = file;

    // Reading stops one byte past the largest accepted image: a bigger file is refused by the
    // transfer all the same, and its size can neither exhaust memory nor wrap into the accepted
    // range. A file that cannot be read gives an empty image, which the transfer refuses too.
    const RegularFile read (file, maxImageSize);

    // Missing files, folders and other non-regular files fail here with the reader's reason; every
    // other status goes on to copy whatever was read, whose size upgradeFirmware checks later.
    switch (read.getStatus())
    {
        case RegularFile::Status::read:
        case RegularFile::Status::tooLarge:
        case RegularFile::Status::unreadable:   break;
        case RegularFile::Status::missing:
        case RegularFile::Status::folder:
        case RegularFile::Status::notAFile:     return juce::Result::fail ("Could not load the firmware file: " + read.getReason());
    }

    const auto& block = read.getContent();
    imageSize = (juce::uint32) block.getSize();
    image.calloc (imageSize + 1);
    block.copyTo (image, 0, block.getSize());
    return juce::Result::ok();
}

void FirmwareUpgradeComponent::MidiInputHandler::clearAcks()
{
    resetDone = false;
    packetWritten = false;
    erased = false;
    connected = false;
}

juce::Result FirmwareUpgradeComponent::MidiInputHandler::upgradeFirmware()
{
    if (midiInput == nullptr)
        return juce::Result::fail ("No MIDI input device is open");

    if (midiOutput == nullptr)
        return juce::Result::fail ("No MIDI output device is open");

    // Checked before anything is sent: the empty image of an unreadable file (size 0) and a file
    // cut off at maxImageSize + 1 bytes both end here.
    if (imageSize < minImageSize || imageSize > maxImageSize)
        return failTransfer ("Wrong file or cannot find this file!");

    // Guards the eraseArgumentTable lookup of the erase step below.
    if (! hasEraseArgument (productId))
        return failTransfer ("No erase argument for this product");

    // Flags from an earlier transfer are cleared before the first command goes out.
    clearAcks();
    // Progress scale: the image bytes plus three, with 0, 1 and 2 reported as the connect, erase
    // and install stages begin; for a 1000-byte image, total is 1003.
    const auto total = (int) imageSize + 3;

    owner.setTransferProgress (0, total);
    owner.setStatusText ("Connecting...");
    // Connect pauses 1 ms before each of the 17 block bytes, erase 1 ms after each, reset 2 ms
    // before each.
    sendCommandBlock (*midiOutput, makeUpgradeCommandBlock (UpgradeCommand::connect), 1, 0);

    if (! waitForAcknowledgement (connected, commandAckTicks))
        return failTransfer ("Could not connect to hardware");

    owner.setTransferProgress (1, total);
    owner.setStatusText ("Erasing...");
    sendCommandBlock (*midiOutput, makeUpgradeCommandBlock (UpgradeCommand::erase, eraseArgumentTable[productId]), 0, 1);
    sleepPrecisely (eraseSettleMilliseconds);

    if (! waitForAcknowledgement (erased, commandAckTicks))
        return failTransfer ("Could not erase existing firmware");

    // writeImage reports progress itself and fails as soon as one packet goes unanswered.
    if (! writeImage (total))
        return failTransfer ("Could not write new firmware");

    owner.setStatusText ("Resetting...");
    // Cleared again just before the reset block, so only an answer to this block counts.
    resetDone = false;
    sendCommandBlock (*midiOutput, makeUpgradeCommandBlock (UpgradeCommand::reset), 2, 0);

    if (! waitForAcknowledgement (resetDone, commandAckTicks))
        return failTransfer ("Could not reset the device");

    // Cleared on success as on failure, leaving the flags clear for the next transfer.
    clearAcks();
    return juce::Result::ok();
}

void FirmwareUpgradeComponent::MidiInputHandler::handleIncomingMidiMessage (juce::MidiInput*,
                                                                            const juce::MidiMessage& message)
{
    // Real-time bytes such as clock or active sensing carry no code.
    if (message.getRawDataSize() < 2)
        return;

    // Runs on the MIDI input thread; the code in the second byte sets the matching atomic flag
    // that the waits on the message thread read. Unknown codes are ignored, and a flag already set
    // stays set.
    switch ((UpgradeAck) message.getRawData()[1])
    {
        case UpgradeAck::connected:      connected = true;      break;
        case UpgradeAck::erased:         erased = true;         break;
        case UpgradeAck::packetWritten:  packetWritten = true;  break;
        case UpgradeAck::resetDone:      resetDone = true;      break;
        default:                         break;
    }
}

void FirmwareUpgradeComponent::MidiInputHandler::sendCommandBlock (MidiOutputPort& output, const UpgradeCommandBlock& block,
                                                                   int sleepBeforeEach, int sleepAfterEach)
{
    for (auto byte : block)
    {
        if (sleepBeforeEach > 0)
            sleepPrecisely (sleepBeforeEach);

        output.sendMessageNow (makeNibbleNoteOn (byte));

        if (sleepAfterEach > 0)
            sleepPrecisely (sleepAfterEach);
    }
}

void FirmwareUpgradeComponent::MidiInputHandler::sendDataPacket (const UpgradeDataPacket& packet, int& throttleCount)
{
    // Each byte goes out as its own one-event buffer, cleared after sending so the next send holds
    // only the next byte.
    juce::MidiBuffer buffer;

    for (auto byte : packet)
    {
        // With every = 2, one 1 ms sleep per two bytes where throttling applies, 265 sleeps for a
        // 530-byte packet; the count is the caller's, so it carries across packets.
        throttleSend (throttleCount, 2, 1);
        buffer.addEvent (makeNibbleNoteOn (byte), 0);
        sendMidiBufferNow (*midiOutput, buffer);
        buffer.clear();
    }
}

bool FirmwareUpgradeComponent::MidiInputHandler::writeImage (int total)
{
    int throttleCount = 0;
    owner.setTransferProgress (2, total);
    owner.setStatusText ("Installing...");

    // Numbers packets from 0 in the header's argument byte; the largest accepted image, 63487
    // bytes, needs 124 packets (0 to 123), so this uint8 never wraps.
    juce::uint8 packetCounter = 0;

    // Loops while the packet's first byte lies inside the image: for 1000 bytes, k is 0 and 1, and
    // packet 1 holds 488 image bytes followed by 24 zeros.
    for (size_t k = 0; k * upgradePacketDataSize < imageSize; ++k)
    {
        auto packet = makeUpgradeDataPacket (packetCounter++, image, imageSize, k);
        // Cleared before sending, so an acknowledgement of the previous packet cannot pass for
        // this one.
        packetWritten = false;
        sendDataPacket (packet, throttleCount);

        // A second, shorter wait comes only when the first times out; if both fail the transfer
        // ends without resending the packet.
        if (! waitForAcknowledgement (packetWritten, packetAckTicks)
             && ! waitForAcknowledgement (packetWritten, packetAckExtraTicks))
            return false;

        owner.setTransferProgress ((int) (upgradePacketDataSize * (k + 1)), total);
    }

    return true;
}

juce::Result FirmwareUpgradeComponent::MidiInputHandler::failTransfer (const juce::String& text)
{
    // Clears the flags so a retry starts with no acknowledgements left over.
    clearAcks();
    return juce::Result::fail (text);
}

} // namespace brenmark
