#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <array>

// The frames that travel to and from a device in firmware-upgrade mode, and the per-product
// values they carry.

// One byte of a command block or data packet on the wire: a note-on on channel 16 holding
// the byte's high nibble as its note and its low nibble as its velocity.
juce::MidiMessage makeNibbleNoteOn (juce::uint8 byte);

// The family id that the enter-upgrade-mode message carries for a product, from the product
// table; unlike the mapping's, it joins the R models (110 to 114 and 126) under 110.
int firmwareFamilyId (int productId);

// The 9-byte SysEx that switches a device on its normal port into firmware-upgrade mode.
juce::MidiMessage makeEnterUpgradeModeSysEx (int productId);

// The 8-byte form of that SysEx (or the first length bytes of it); length is at most 9.
juce::MidiMessage makeEnterUpgradeModeSysExShort (int productId, int length);

// The command byte of a command block.
enum class UpgradeCommand : juce::uint8
{
    connect     = 0x7f,
    erase       = 0x00,
    writePacket = 0x01,
    reset       = 0x02
};

// The acknowledgement code the device answers each frame with, as the second byte of a message.
enum class UpgradeAck : juce::uint8
{
    connected     = 0x7f,
    erased        = 0x00,
    packetWritten = 0x01,
    resetDone     = 0x02
};

constexpr int upgradeCommandBlockSize = 17;
constexpr int upgradePacketDataSize   = 512;
constexpr int upgradeDataPacketSize   = upgradeCommandBlockSize + upgradePacketDataSize + 1;

using UpgradeCommandBlock = std::array<juce::uint8, upgradeCommandBlockSize>;
using UpgradeDataPacket   = std::array<juce::uint8, upgradeDataPacketSize>;

// The sum of the bytes, modulo 256.
juce::uint8 frameChecksum (const juce::uint8* bytes, size_t numBytes);

// A command block with its argument, its last byte the checksum of the bytes before it.
UpgradeCommandBlock makeUpgradeCommandBlock (UpgradeCommand, juce::uint8 argument = 0);

// The header of a data packet: a write-packet block whose checksum byte stays 0.
UpgradeCommandBlock makePacketHeader (juce::uint8 packetCounter);

// Data packet number packetIndex of an image: the header, the packet's 512 image bytes
// (zero past the end of the image) and the checksum of everything before it.
UpgradeDataPacket makeUpgradeDataPacket (juce::uint8 packetCounter, const juce::uint8* image,
                                         size_t imageSize, size_t packetIndex);

// The erase command's argument, by product id; ids from numEraseArguments up have none.
constexpr int numEraseArguments = 200;
extern const juce::uint8 eraseArgumentTable[numEraseArguments];

bool hasEraseArgument (int productId);

// Counts sent messages and, on systems that need it (windowsVersionIndex 7 or more), sleeps
// sleepMilliseconds each time count reaches every, starting the count again.
void throttleSend (int& count, int every, int sleepMilliseconds);
