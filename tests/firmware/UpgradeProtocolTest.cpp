/*
 * Pins the byte layout of the upgrade protocol: nibble note-ons that each carry one image byte,
 * the family id a product maps to, and the enter-upgrade-mode SysEx in long and short forms. It
 * also covers 17-byte command blocks, 530-byte data packets ending in a checksum, the
 * erase-argument table and the send throttle. Every checksum is the sum of all preceding bytes of
 * the frame modulo 256. Bytes are compared as int vectors so that a failure prints readable
 * numbers.
 */
#include <gtest/gtest.h>
#include "firmware/UpgraderSwitches.h"
#include "firmware/UpgradeProtocol.h"
#include <numeric>

namespace
{
    // Raw bytes include the status byte, so a note-on gives three values.
    std::vector<int> bytesOf (const juce::MidiMessage& message)
    {
        auto* data = message.getRawData();
        return { data, data + message.getRawDataSize() };
    }

    template <size_t size>
    std::vector<int> bytesOf (const std::array<juce::uint8, size>& frame)
    {
        return { frame.begin(), frame.end() };
    }

    // Ten identical preamble bytes, four fixed bytes, then command, argument and checksum: 17
    // bytes in all.
    std::vector<int> blockWith (int command, int argument, int checksum)
    {
        std::vector<int> bytes (10, 0x55);
        bytes.insert (bytes.end(), { 0x1d, 0x03, 0x00, 0x49, command, argument, checksum });
        return bytes;
    }
}

// The high nibble goes in the first data byte and the low nibble in the second, so both stay below
// 0x80 as MIDI data bytes must.
TEST (UpgradeProtocol, NibbleNotesCarryEachByteUnchanged)
{
    EXPECT_EQ (bytesOf (makeNibbleNoteOn (0x00)), (std::vector<int> { 0x9f, 0x00, 0x00 }));
    EXPECT_EQ (bytesOf (makeNibbleNoteOn (0xab)), (std::vector<int> { 0x9f, 0x0a, 0x0b }));
    EXPECT_EQ (bytesOf (makeNibbleNoteOn (0xf0)), (std::vector<int> { 0x9f, 0x0f, 0x00 }));
    EXPECT_EQ (bytesOf (makeNibbleNoteOn (0x7f)), (std::vector<int> { 0x9f, 0x07, 0x0f }));
    EXPECT_EQ (makeNibbleNoteOn (0x55).getTimeStamp(), 0.0);

    for (int byte = 0; byte < 256; ++byte)
    {
        auto bytes = bytesOf (makeNibbleNoteOn ((juce::uint8) byte));
        // Reassembling the two nibbles of each of the 256 byte values gives the byte back.
        EXPECT_EQ ((bytes[1] << 4) | bytes[2], byte);
    }
}

// Some products share a family id, for example 111 to 114 and 126 map to 110; ids not listed as
// sharing, even 2000, map to themselves.
TEST (UpgradeProtocol, FamilyIds)
{
    const std::pair<int, int> cases[] =
    {
        { 110, 110 }, { 111, 110 }, { 112, 110 }, { 113, 110 }, { 114, 110 }, { 126, 110 },
        { 109, 109 }, { 115, 115 }, { 125, 125 }, { 127, 127 },
        { 176, 176 }, { 177, 176 }, { 178, 178 },
        {  79,  79 }, {  89,  79 }, {  94,  94 },
        { 101, 101 }, { 2000, 2000 },
    };

    for (auto& [productId, familyId] : cases)
        EXPECT_EQ (firmwareFamilyId (productId), familyId) << "product " << productId;
}

// The family id is split into two 7-bit bytes: 176 is 0x01, 0x30 (1 × 128 + 48), and 2000 is 0x0f,
// 0x50 (15 × 128 + 80).
TEST (UpgradeProtocol, EnterUpgradeModeSysEx)
{
    EXPECT_EQ (bytesOf (makeEnterUpgradeModeSysEx (176)),
               (std::vector<int> { 0xf0, 0x1d, 0x03, 0x01, 0x30, 0x00, 0x7f, 0x7f, 0xf7 }));
    // Product 177 maps to family 176, so its message is identical.
    EXPECT_EQ (bytesOf (makeEnterUpgradeModeSysEx (177)), bytesOf (makeEnterUpgradeModeSysEx (176)));
    EXPECT_EQ (bytesOf (makeEnterUpgradeModeSysEx (101)),
               (std::vector<int> { 0xf0, 0x1d, 0x03, 0x00, 0x65, 0x00, 0x7f, 0x7f, 0xf7 }));
    EXPECT_EQ (bytesOf (makeEnterUpgradeModeSysEx (112)),
               (std::vector<int> { 0xf0, 0x1d, 0x03, 0x00, 0x6e, 0x00, 0x7f, 0x7f, 0xf7 }));
    EXPECT_EQ (bytesOf (makeEnterUpgradeModeSysEx (2000)),
               (std::vector<int> { 0xf0, 0x1d, 0x03, 0x0f, 0x50, 0x00, 0x7f, 0x7f, 0xf7 }));

    // The length cuts the message: 8 keeps the closing 0xf7, 9 gives the full long form, and 6
    // ends before either.
    EXPECT_EQ (bytesOf (makeEnterUpgradeModeSysExShort (101, 8)),
               (std::vector<int> { 0xf0, 0x1d, 0x03, 0x00, 0x65, 0x55, 0x7f, 0xf7 }));
    EXPECT_EQ (bytesOf (makeEnterUpgradeModeSysExShort (101, 9)), bytesOf (makeEnterUpgradeModeSysEx (101)));
    EXPECT_EQ (bytesOf (makeEnterUpgradeModeSysExShort (101, 6)),
               (std::vector<int> { 0xf0, 0x1d, 0x03, 0x00, 0x65, 0x55 }));

    auto message = makeEnterUpgradeModeSysEx (176);
    EXPECT_TRUE (message.isSysEx());
    EXPECT_EQ (message.getTimeStamp(), 0.0);
    EXPECT_TRUE (makeEnterUpgradeModeSysExShort (103, 8).isSysEx());
}

// Lengths under 5 still keep the first five bytes so the family id is whole, and 20 is capped at
// the long form's 9 bytes.
TEST (UpgradeProtocol, ShortSysExNeverCutsTheFamilyId)
{
    for (int length : { -1, 0, 3, 5 })
        EXPECT_EQ (bytesOf (makeEnterUpgradeModeSysExShort (176, length)),
                   (std::vector<int> { 0xf0, 0x1d, 0x03, 0x01, 0x30 })) << "length " << length;

    EXPECT_EQ (makeEnterUpgradeModeSysExShort (176, 20).getRawDataSize(), 9);
}

// The checksum for connect works out as ten 0x55 bytes (850) plus 0x1d + 0x03 + 0x49 + 0x7f (232),
// giving 1082 mod 256 = 0x3a.
TEST (UpgradeProtocol, CommandBlocksAndTheirChecksums)
{
    EXPECT_EQ (bytesOf (makeUpgradeCommandBlock (UpgradeCommand::connect)),     blockWith (0x7f, 0x00, 0x3a));
    EXPECT_EQ (bytesOf (makeUpgradeCommandBlock (UpgradeCommand::erase, 0x70)), blockWith (0x00, 0x70, 0x2b));
    EXPECT_EQ (bytesOf (makeUpgradeCommandBlock (UpgradeCommand::erase, 0x71)), blockWith (0x00, 0x71, 0x2c));
    EXPECT_EQ (bytesOf (makeUpgradeCommandBlock (UpgradeCommand::reset)),       blockWith (0x02, 0x00, 0xbd));

    // A packet header carries command 0x01, the packet index as argument, and 0 in the checksum
    // slot, because the packet's checksum comes last.
    EXPECT_EQ (bytesOf (makePacketHeader (0)),   blockWith (0x01, 0x00, 0x00));
    EXPECT_EQ (bytesOf (makePacketHeader (123)), blockWith (0x01, 123, 0x00));
}

// With all-zero data the sum is the header alone: 850 + 0x1d + 0x03 + 0x49 + 0x01 = 956, and 956
// mod 256 = 0xbc.
TEST (UpgradeProtocol, AllZeroFirstPacketHasChecksumBC)
{
    std::vector<juce::uint8> image (512, 0);
    auto packet = makeUpgradeDataPacket (0, image.data(), image.size(), 0);

    std::vector<int> expected = blockWith (0x01, 0x00, 0x00);
    expected.resize (529, 0);
    expected.push_back (0xbc);

    EXPECT_EQ (bytesOf (packet), expected);
}

// A 513-byte image needs two packets: the second holds the last byte at offset 17 and 511 zero
// bytes of padding.
TEST (UpgradeProtocol, PacketsCarryTheirSliceOfTheImagePaddedWithZeros)
{
    std::vector<juce::uint8> image (513);

    for (size_t i = 0; i < image.size(); ++i)
        image[i] = (juce::uint8) (i * 7 + 3);

    auto first = makeUpgradeDataPacket (0, image.data(), image.size(), 0);
    auto second = makeUpgradeDataPacket (1, image.data(), image.size(), 1);

    EXPECT_TRUE (std::equal (image.begin(), image.begin() + 512, first.begin() + 17));
    // Offset 15 is the header's argument byte, which carries the packet index; offset 16 is its
    // empty checksum slot.
    EXPECT_EQ (second[15], 1);
    EXPECT_EQ (second[16], 0);
    EXPECT_EQ (second[17], image[512]);
    EXPECT_TRUE (std::all_of (second.begin() + 18, second.begin() + 529, [] (auto b) { return b == 0; }));

    for (auto* packet : { &first, &second })
    {
        auto sum = std::accumulate (packet->begin(), packet->end() - 1, 0u);
        EXPECT_EQ (packet->back(), sum % 256);
    }
}

// Every id below numEraseArguments has an argument: 0x71 for the four listed ids, 0x70 for the
// rest.
TEST (UpgradeProtocol, EraseArguments)
{
    const int specialIds[] = { 94, 130, 182, 183 };

    for (int id = 0; id < numEraseArguments; ++id)
    {
        auto special = std::find (std::begin (specialIds), std::end (specialIds), id) != std::end (specialIds);
        EXPECT_EQ (eraseArgumentTable[id], special ? 0x71 : 0x70) << "product " << id;
        EXPECT_TRUE (hasEraseArgument (id));
    }

    for (int id : { -1, 200, 2000 })
        EXPECT_FALSE (hasEraseArgument (id)) << "product " << id;
}

// This test sets the global windowsVersionIndex directly. Below 7, throttleSend leaves the count
// at 0; from 7 on it counts calls, and at the second one it sleeps for the third argument in
// milliseconds and resets.
TEST (UpgradeProtocol, ThrottleSleepsEverySecondMessageFromWindowsTenOn)
{
    EXPECT_EQ (currentWindowsVersionIndex(), 512);

    windowsVersionIndex = 6;
    int count = 0;
    throttleSend (count, 2, 1);
    throttleSend (count, 2, 1);
    EXPECT_EQ (count, 0);

    windowsVersionIndex = 7;
    throttleSend (count, 2, 40);
    EXPECT_EQ (count, 1);

    auto start = juce::Time::getMillisecondCounterHiRes();
    throttleSend (count, 2, 40);
    // The bound of 39 rather than 40 leaves room for the timer's granularity.
    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - start, 39.0);
    EXPECT_EQ (count, 0);
}
