/*
 * Checks the static MIDI message maps, which give each control id a message type, a status byte
 * and a first data byte, with one table per control mode. It also checks the readers that pick a
 * row by mode and id. Rows sit at index id - 1. The channel readers return the status byte's low
 * nibble plus one, while the type comes from the row's own type field. Tests run in declaration
 * order: the ones that expect untouched user-map defaults come before the tests that write
 * userMessageMap, and the last test resets both writable maps.
 */
#include "model/MessageMaps.h"
#include "model/MessageType.h"
#include "support/ControlSectionRows.h"
#include <gtest/gtest.h>

namespace
{
    // Expected type code, status byte and first data byte of one map row.
    struct Row { int type, status, data1; };

    // The Mackie Control family layout of every control outside the control section.
    Row expectedMcuRow (int id)
    {
        // Strip buttons 1 to 40 are notes on channel 1 with data1 id - 1, so id 1 gives 0x00 and
        // id 40 gives 0x27.
        if (id <= 40)   return { 9,  0x90, id - 1 };
        // Ids 91 to 98 are control changes counted from 0x10, so id 93 gives 0x12.
        if (id <= 98)   return { 11, 0xb0, 0x10 + id - 91 };
        if (id == 99)   return { 11, 0xb0, 0x3c };
        // Ids 100 to 107 are pitch bends whose channel follows the id: 100 gives 0xe0 (channel 1)
        // and 107 gives 0xe7 (channel 8).
        if (id <= 107)  return { 14, 0xe0 + id - 100, 0 };
        // Every id past 107 gets pitch bend on channel 9.
        return { 14, 0xe8, 0 };
    }

    // Streams the id into each failure message so a mismatch names the row that broke.
    void expectRow (const MessageMapEntry& entry, Row expected, int id)
    {
        EXPECT_EQ (entry.type, expected.type) << "id " << id;
        EXPECT_EQ (entry.status, expected.status) << "id " << id;
        EXPECT_EQ (entry.data1, expected.data1) << "id " << id;
    }
}

TEST (MessageMaps, DefaultsAndLogicHoldTheFamilyLayout)
{
    // Ids run from 1 to numControls, and each row is read at index id - 1.
    for (int id = 1; id <= numControls; ++id)
    {
        // Ids 41 to 90 form the control section, whose rows differ between maps and are checked
        // against controlSectionRows in the next test.
        if (isInRange (id, 41, 90))
            continue;

        expectRow (userMessageMapDefaults[(size_t) id - 1], expectedMcuRow (id), id);
        // logicMessageMap and the user defaults share this layout; only the control section sets
        // them apart.
        expectRow (logicMessageMap[(size_t) id - 1], expectedMcuRow (id), id);
    }
}

TEST (MessageMaps, ControlSectionRowsAreNotesOnChannelOneWithTheListedStatusBytes)
{
    for (const auto& row : controlSectionRows)
    {
        const auto index = (size_t) row.id - 1;
        // In the defaults, ids 41, 49, 50 and 51 carry status 0xb0 although their type is note;
        // every other control-section row uses 0x90.
        const int defaultsStatus = (row.id == 41 || row.id == 49 || row.id == 50 || row.id == 51) ? 0xb0 : 0x90;
        // logicMessageMap leaves id 41 with status 0x00, which still reads back as channel 1.
        const int logicStatus = row.id == 41 ? 0x00 : 0x90;

        expectRow (userMessageMapDefaults[index], { 9, defaultsStatus, row.mcuData1 }, row.id);
        expectRow (logicMessageMap[index], { 9, logicStatus, row.logicData1 }, row.id);
    }
}

TEST (MessageMaps, HuiMapFillsOnlyTheFirstFiftyFourRows)
{
    for (int id = 1; id <= numControls; ++id)
    {
        // The table is read directly here and through the proTools readers below, and the two must
        // agree.
        const auto& entry = huiMessageMap[(size_t) id - 1];
        // Rows past 54 are left zeroed, so both type and status read 0.
        EXPECT_EQ (entry.type, id <= 54 ? 9 : 0) << id;
        EXPECT_EQ (entry.status, id <= 54 ? 0x90 : 0) << id;
        EXPECT_EQ (getMapMessageType (ControlMode::proTools, id), id <= 54 ? 9 : 0) << id;
        // Even a zeroed row reports channel 1, since the channel is the status low nibble plus
        // one.
        EXPECT_EQ (getMapChannel (ControlMode::proTools, id), 1) << id;
    }
}

TEST (MessageMaps, ReadersTakeTheRowOfTheModesMap)
{
    // Each case gives a mode, an id, and the type, channel and data1 the three readers must return
    // for it.
    const struct { int mode, id, type, channel, data1; } cases[]
    {
        { ControlMode::mackie,      100, 14, 1, 0 },
        { ControlMode::mackie,      108, 14, 9, 0 },
        { ControlMode::mackie,      99,  11, 1, 0x3c },
        { ControlMode::mackie,      41,  9,  1, 0 },       // status byte 0xb0: only the channel nibble counts
        { ControlMode::logic,       49,  9,  1, 0x47 },
        { ControlMode::logic,       41,  9,  1, 0 },       // status byte 0x00
        { ControlMode::logic,       104, 14, 5, 0 },
        { ControlMode::proTools,    54,  9,  1, 0 },
        { ControlMode::proTools,    55,  0,  1, 0 },
        { ControlMode::userDefined, 92,  11, 1, 0x11 },
        { ControlMode::userDefined, 75,  9,  1, 0x53 },
    };

    for (const auto& c : cases)
    {
        // SCOPED_TRACE labels every failure in this iteration with the mode and id.
        SCOPED_TRACE (juce::String (c.mode) + " " + juce::String (c.id));
        EXPECT_EQ (getMapMessageType (c.mode, c.id), c.type);
        EXPECT_EQ (getMapChannel (c.mode, c.id), c.channel);
        EXPECT_EQ (getMapData1 (c.mode, c.id), c.data1);
    }
}

TEST (MessageMaps, EachOfferedModeHasItsOwnMapAndEveryOtherModeReadsTheMcpMap)
{
    // Comparing addresses checks that the reader hands back the mode's table itself.
    EXPECT_EQ (&getMessageMap (ControlMode::mackie), &mcpMessageMap);
    EXPECT_EQ (&getMessageMap (ControlMode::logic), &logicMessageMap);
    EXPECT_EQ (&getMessageMap (ControlMode::proTools), &huiMessageMap);
    EXPECT_EQ (&getMessageMap (ControlMode::userDefined), &userMessageMap);

    // Any mode without its own map, including negative and very large values, falls back to
    // mcpMessageMap.
    for (int mode : { 4, 7, 10, 11, -1, 1000 })
        EXPECT_EQ (&getMessageMap (mode), &mcpMessageMap) << mode;
}

TEST (MessageMaps, WritableMapsStartAsTheDefaults)
{
    // Both writable maps must begin equal to userMessageMapDefaults; this relies on running before
    // the tests below that write them.
    EXPECT_TRUE (mcpMessageMap == userMessageMapDefaults);
    EXPECT_TRUE (userMessageMap == userMessageMapDefaults);
}

TEST (MessageMaps, ButtonDataComesFromThePositionOrTheModesMap)
{
    // Positions count from 0, so position p is control id p + 1. Below 40 the result is the
    // position itself in every mode. From 40 on it is data1 of row p + 1 in the mode's map; logic
    // position 48, for example, reads id 49 and gives 0x47, as in the readers test above.
    const struct { int mode, position, data1; } cases[]
    {
        { ControlMode::mackie,      0,  0 },
        { ControlMode::mackie,      39, 39 },
        { ControlMode::proTools,    39, 39 },
        { ControlMode::mackie,      40, 0x00 },
        { ControlMode::mackie,      41, 0x32 },
        { ControlMode::logic,       48, 0x47 },
        { ControlMode::userDefined, 89, 0x61 },
        { ControlMode::bitwig,      60, 0x28 },
        { ControlMode::logic,       60, 0x28 },
        { ControlMode::logic,       61, 0x2a },
    };

    for (const auto& c : cases)
        EXPECT_EQ (getButtonData1 (c.mode, c.position), c.data1) << c.mode << " " << c.position;
}

//==============================================================================
TEST (MessageMaps, UserMapRowsAreWrittenFieldByField)
{
    // Id 94 starts on channel 1 with data1 0x13 (0x10 + 94 - 91).
    auto* knob = findUserMapRow (94);   // control change on channel 1
    ASSERT_NE (knob, nullptr);

    // setChannel rewrites only the status low nibble: channel 4 is nibble 3, giving 0xb3.
    knob->setChannel (4);
    EXPECT_EQ (knob->status, 0xb3);
    // setType replaces the status high nibble together with the type field and keeps the channel
    // nibble and data1, so 0xb3 becomes 0xe3.
    knob->setType (MessageType::pitchBend);
    EXPECT_EQ (knob->type, 14);
    EXPECT_EQ (knob->status, 0xe3);
    EXPECT_EQ (knob->data1, 0x13);
    EXPECT_EQ (getMapChannel (ControlMode::userDefined, 94), 4);

    // Channel 16 is the top nibble value 0xf.
    knob->setChannel (16);
    EXPECT_EQ (knob->status, 0xef);
    // A value wider than one byte ends as 0xff.
    knob->setData1 (0x1ff);
    EXPECT_EQ (knob->data1, 0xff);

    // Id 5 starts as a note on channel 1 with data1 4.
    auto* button = findUserMapRow (5);
    button->setType (MessageType::programChange);
    button->setChannel (3);
    button->setData1 (5);
    EXPECT_EQ (getMapMessageType (ControlMode::userDefined, 5), 12);
    EXPECT_EQ (getMapChannel (ControlMode::userDefined, 5), 3);
    EXPECT_EQ (getButtonData1 (ControlMode::userDefined, 4), 4);   // strip buttons keep their position
    // The written data1 still reads back through getMapData1; only getButtonData1 disregards it
    // below position 40.
    EXPECT_EQ (getMapData1 (ControlMode::userDefined, 5), 5);

    // Only userMessageMap changed.
    EXPECT_EQ (getMapChannel (ControlMode::mackie, 94), 1);
    EXPECT_EQ (getMapMessageType (ControlMode::mackie, 5), 9);
    // Writes to userMessageMap leave mcpMessageMap at the defaults, so the two tables are separate
    // storage.
    EXPECT_TRUE (mcpMessageMap == userMessageMapDefaults);
}

TEST (MessageMaps, ChannelWritesNeverTouchTheTypeNibble)
{
    auto* row = findUserMapRow (1);

    for (int channel : { 0, 17, -5, 100 })
    {
        // Channels 0, 17, -5 and 100 still land on a channel from 1 to 16 without spilling into
        // the type nibble.
        row->setChannel (channel);
        EXPECT_EQ (row->status >> 4, 9) << channel;
        EXPECT_TRUE (isInRange (row->getChannel(), 1, 16)) << channel;
    }
}

TEST (MessageMaps, UserMapRowsExistOnlyForControlIds)
{
    // Zero, negative ids and ids past the last row all give nullptr.
    for (int id : { 0, 109, -1, 100000 })
        EXPECT_EQ (findUserMapRow (id), nullptr) << id;

    // Row id sits at index id - 1, from element 0 up to index 107.
    EXPECT_EQ (findUserMapRow (1), &userMessageMap[0]);
    EXPECT_EQ (findUserMapRow (108), &userMessageMap[107]);
}

TEST (MessageMaps, ResetReturnsBothWritableMapsToTheDefaults)
{
    // Three rows get three different kinds of write (data1, channel, type), so the reset has to
    // restore each field.
    findUserMapRow (42)->setData1 (99);
    findUserMapRow (100)->setChannel (12);
    findUserMapRow (91)->setType (MessageType::pitchBend);

    // This also undoes the writes the earlier tests left on ids 94, 5 and 1.
    resetWritableMessageMaps();

    EXPECT_TRUE (userMessageMap == userMessageMapDefaults);
    EXPECT_TRUE (mcpMessageMap == userMessageMapDefaults);
}
