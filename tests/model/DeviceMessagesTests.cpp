/*
 * Checks two device messages byte for byte: the SysEx built from a family id and a mode, and the
 * note-on from makeMappingEndMessage. bytesOf copies a message's raw bytes into ints, so a whole
 * message compares at once.
 */
#include "model/DeviceMessages.h"
#include <gtest/gtest.h>

namespace
{
    std::vector<int> bytesOf (const juce::MidiMessage& message)
    {
        const auto* data = message.getRawData();
        return { data, data + message.getRawDataSize() };
    }
}

TEST (DeviceMessages, ModeSysExCarriesFamilyIdAndModeCode)
{
    // Bytes 3 and 4 carry the family id in two 7-bit halves: 176 becomes 0x01, 0x30, and 16383
    // becomes 0x7f, 0x7f. Byte 6 is the mode code, and Bitwig and the unknown mode 11 both get the
    // Mackie code 0x01.
    const struct { int familyId, mode; std::vector<int> bytes; } cases[]
    {
        { 176,   ControlMode::logic,       { 0xf0, 0x1d, 0x03, 0x01, 0x30, 0x00, 0x02, 0x7f, 0xf7 } },
        { 79,    ControlMode::proTools,    { 0xf0, 0x1d, 0x03, 0x00, 0x4f, 0x00, 0x03, 0x7f, 0xf7 } },
        { 176,   ControlMode::mackie,      { 0xf0, 0x1d, 0x03, 0x01, 0x30, 0x00, 0x01, 0x7f, 0xf7 } },
        { 176,   ControlMode::userDefined, { 0xf0, 0x1d, 0x03, 0x01, 0x30, 0x00, 0x04, 0x7f, 0xf7 } },
        { 16383, ControlMode::mackie,      { 0xf0, 0x1d, 0x03, 0x7f, 0x7f, 0x00, 0x01, 0x7f, 0xf7 } },
        { 0,     ControlMode::logic,       { 0xf0, 0x1d, 0x03, 0x00, 0x00, 0x00, 0x02, 0x7f, 0xf7 } },
        { 176,   ControlMode::bitwig,      { 0xf0, 0x1d, 0x03, 0x01, 0x30, 0x00, 0x01, 0x7f, 0xf7 } },
        { 176,   11,                       { 0xf0, 0x1d, 0x03, 0x01, 0x30, 0x00, 0x01, 0x7f, 0xf7 } },
    };

    for (const auto& c : cases)
    {
        const auto message = makeModeSysEx (c.familyId, c.mode);
        EXPECT_EQ (bytesOf (message), c.bytes) << c.familyId << " " << c.mode;
        EXPECT_TRUE (message.isSysEx());
        EXPECT_EQ (message.getTimeStamp(), 0.0);
    }

    // The template is pinned separately. Its family bytes match no case above, so makeModeSysEx
    // must replace them.
    EXPECT_EQ (std::vector<int> (std::begin (modeSysExTemplate), std::end (modeSysExTemplate)),
               (std::vector<int> { 0xf0, 0x1d, 0x03, 0x00, 0x5e, 0x00, 0x02, 0x7f, 0xf7 }));
}

TEST (DeviceMessages, ModeSysExStaysSevenBitForAnyFamilyId)
{
    // Ids beyond 14 bits and negative ids must still give nine bytes, with every byte between the
    // framing bytes below 0x80.
    for (int familyId : { 16384, 100000, -1, std::numeric_limits<int>::min() })
    {
        const auto bytes = bytesOf (makeModeSysEx (familyId, ControlMode::mackie));
        ASSERT_EQ (bytes.size(), 9u);
        EXPECT_EQ (bytes.front(), 0xf0);
        EXPECT_EQ (bytes.back(), 0xf7);

        for (size_t i = 1; i + 1 < bytes.size(); ++i)
            EXPECT_LT (bytes[i], 0x80) << familyId << " byte " << i;
    }
}

TEST (DeviceMessages, MappingEndIsANoteOnOnChannelFifteen)
{
    const auto message = makeMappingEndMessage();
    // 0x9e is a note-on on MIDI channel 15, with note and velocity both 127.
    EXPECT_EQ (bytesOf (message), (std::vector<int> { 0x9e, 0x7f, 0x7f }));
    EXPECT_TRUE (message.isNoteOn());
    EXPECT_EQ (message.getChannel(), 15);
    EXPECT_EQ (message.getTimeStamp(), 0.0);
}
