/*
 * Builds the bytes of the firmware-upgrade protocol: the enter-upgrade-mode SysEx carrying the
 * product's family id, 17-byte command blocks of a fixed prefix, command, argument and checksum,
 * and 530-byte data packets made of a header block, 512 image bytes and a trailing checksum. Each
 * byte reaches the wire as a note-on holding its two nibbles. It also holds the per-product erase
 * arguments and the send throttle the transfer applies from windowsVersionIndex 7 up.
 */
#include "firmware/UpgradeProtocol.h"
#include "firmware/UpgraderSwitches.h"
#include "model/ProductTable.h"
#include "platform/PreciseSleep.h"

namespace
{
    const juce::uint8 enterUpgradeModeTemplate[]      = { 0xf0, 0x1d, 0x03, 0x00, 0x00, 0x00, 0x7f, 0x7f, 0xf7 };
    const juce::uint8 enterUpgradeModeShortTemplate[] = { 0xf0, 0x1d, 0x03, 0x00, 0x00, 0x55, 0x7f, 0xf7 };

    const juce::uint8 commandBlockPrefix[] = { 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55,
                                               0x1d, 0x03, 0x00, 0x49 };

    // Slots after the 14-byte prefix; the checksum at 16 is the block's last byte and covers bytes
    // 0 to 15.
    constexpr size_t commandIndex  = 14;
    constexpr size_t argumentIndex = 15;
    constexpr size_t checksumIndex = 16;

    juce::MidiMessage makeEnterUpgradeModeMessage (const juce::uint8* templateBytes, int length, int productId)
    {
        // Nine bytes hold the longest template; callers pass a length of at most 9.
        juce::uint8 bytes[9];
        std::copy (templateBytes, templateBytes + length, bytes);

        auto familyId = firmwareFamilyId (productId);
        // The family id is split into two 7-bit data bytes: 200 gives 1 and 72, 110 gives 0 and
        // 110.
        bytes[3] = (juce::uint8) ((familyId >> 7) & 0x7f);
        bytes[4] = (juce::uint8) (familyId & 0x7f);

        return juce::MidiMessage (bytes, length, 0.0);
    }

    UpgradeCommandBlock makeBlockWithoutChecksum (UpgradeCommand command, juce::uint8 argument)
    {
        // Zero-initialised, so the checksum slot stays 0 until a caller fills it.
        UpgradeCommandBlock block {};
        std::copy (std::begin (commandBlockPrefix), std::end (commandBlockPrefix), block.begin());
        block[commandIndex] = (juce::uint8) command;
        block[argumentIndex] = argument;
        return block;
    }
}

juce::MidiMessage makeNibbleNoteOn (juce::uint8 byte)
{
    // Both nibbles are 0 to 15, so they stay valid data bytes: 0xA7 goes as note 10, velocity 7.
    const juce::uint8 bytes[] = { 0x9f, (juce::uint8) (byte >> 4), (juce::uint8) (byte & 0x0f) };
    return juce::MidiMessage (bytes, 3, 0.0);
}

int firmwareFamilyId (int productId)
{
    return getProductModel (productId).upgradeFamilyId;
}

juce::MidiMessage makeEnterUpgradeModeSysEx (int productId)
{
    return makeEnterUpgradeModeMessage (enterUpgradeModeTemplate, (int) std::size (enterUpgradeModeTemplate), productId);
}

juce::MidiMessage makeEnterUpgradeModeSysExShort (int productId, int length)
{
    // Bytes 3 and 4 carry the family id, so the message is never cut shorter than 5 bytes.
    auto numBytes = juce::jlimit (5, (int) std::size (enterUpgradeModeTemplate), length);
    // A length of 9 takes the full template; 5 to 8 take the leading bytes of the short one, and a
    // length of 3 is raised to 5.
    auto* templateBytes = numBytes > (int) std::size (enterUpgradeModeShortTemplate) ? enterUpgradeModeTemplate
                                                                                     : enterUpgradeModeShortTemplate;
    return makeEnterUpgradeModeMessage (templateBytes, numBytes, productId);
}

juce::uint8 frameChecksum (const juce::uint8* bytes, size_t numBytes)
{
    unsigned int sum = 0;

    for (size_t i = 0; i < numBytes; ++i)
        sum += bytes[i];

    // Bytes 0xFF and 0x02 sum to 0x101, giving 0x01.
    return (juce::uint8) (sum & 0xff);
}

UpgradeCommandBlock makeUpgradeCommandBlock (UpgradeCommand command, juce::uint8 argument)
{
    auto block = makeBlockWithoutChecksum (command, argument);
    block[checksumIndex] = frameChecksum (block.data(), checksumIndex);
    return block;
}

UpgradeCommandBlock makePacketHeader (juce::uint8 packetCounter)
{
    return makeBlockWithoutChecksum (UpgradeCommand::writePacket, packetCounter);
}

UpgradeDataPacket makeUpgradeDataPacket (juce::uint8 packetCounter, const juce::uint8* image,
                                         size_t imageSize, size_t packetIndex)
{
    UpgradeDataPacket packet {};

    auto header = makePacketHeader (packetCounter);
    std::copy (header.begin(), header.end(), packet.begin());

    // Offset of this packet's data in the image: packet 2 starts at byte 1024.
    auto start = packetIndex * upgradePacketDataSize;

    // A packet starting at or past the image end keeps all-zero data, and the last packet is
    // zero-padded.
    if (start < imageSize)
    {
        auto numBytes = std::min ((size_t) upgradePacketDataSize, imageSize - start);
        std::copy (image + start, image + start + numBytes, packet.begin() + upgradeCommandBlockSize);
    }

    // Checksum over the first 529 bytes, the header's zero checksum slot included, stored as byte
    // 529.
    packet.back() = frameChecksum (packet.data(), packet.size() - 1);
    return packet;
}

// Indexed by product id; upgradeFirmware reads it only after hasEraseArgument accepts the id.
const juce::uint8 eraseArgumentTable[numEraseArguments] =
{
    //  0     1     2     3     4     5     6     7     8     9
    0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70,     //   0
    0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70,     //  10
    0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70,     //  20
    0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70,     //  30
    0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70,     //  40
    0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70,     //  50
    0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70,     //  60
    0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70,     //  70
    0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70,     //  80
    0x70, 0x70, 0x70, 0x70, 0x71, 0x70, 0x70, 0x70, 0x70, 0x70,     //  90
    0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70,     // 100
    0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70,     // 110
    0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70,     // 120
    0x71, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70,     // 130
    0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70,     // 140
    0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70,     // 150
    0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70,     // 160
    0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70,     // 170
    0x70, 0x70, 0x71, 0x71, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70,     // 180
    0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70,     // 190
};

bool hasEraseArgument (int productId)
{
    // Negative ids and ids of 200 and up have no entry.
    return productId >= 0 && productId < numEraseArguments;
}

void throttleSend (int& count, int every, int sleepMilliseconds)
{
    // Below 7 nothing is counted or slept, so the count stays as it was.
    if (windowsVersionIndex < 7)
        return;

    // With every = 2 the sleep comes on each second call, then counting restarts from 0.
    if (++count == every)
    {
        sleepPrecisely (sleepMilliseconds);
        count = 0;
    }
}
