/*
 * Checks conversion between the four MIDI message types' status codes, their list indices and
 * their stored words, both ways. It also checks the fallbacks for unknown codes, indices and
 * words, and which types each control kind may choose from. The index order and the display order
 * differ, so each function is pinned to the order it uses.
 */
#include "model/MessageType.h"
#include <gtest/gtest.h>

TEST (MessageType, CodesIndicesAndWordsConvertBothWays)
{
    // The codes are the high nibble of a MIDI status byte: 0x9 note on, 0xB control change, 0xE
    // pitch bend, 0xC program change.
    const struct { int code, index; const char* word; } cases[]
    {
        { 9, 0, "note" }, { 11, 1, "cc" }, { 14, 2, "pitch" }, { 12, 3, "program" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.word);
        EXPECT_EQ (getTypeWord (c.code), c.word);
        EXPECT_EQ (messageTypeIndex (c.code), c.index);
        EXPECT_EQ (getTypeCode (c.index), c.code);
        EXPECT_EQ (MessageType::toString (c.index), c.word);
        EXPECT_EQ (messageTypeWord (c.index), c.word);
        EXPECT_EQ (parseMessageTypeWord (c.word), c.index);

        // A stored word survives a save and a load: word -> index -> code -> word.
        EXPECT_EQ (getTypeWord (getTypeCode (parseMessageTypeWord (c.word))), c.word);
    }
}

TEST (MessageType, UnknownFormsFallBack)
{
    for (int code : { 0, 8, 13, 15, -1, 144 })
    {
        // An unknown code is written as "cc", yet it has no index (-1).
        EXPECT_EQ (getTypeWord (code), "cc") << code;
        EXPECT_EQ (messageTypeIndex (code), -1) << code;
    }

    for (int index : { 4, 9, -1 })
    {
        EXPECT_EQ (messageTypeWord (index), "") << index;
        EXPECT_EQ (MessageType::toString (index), "") << index;
        // An unknown index has no word but converts to code 9, note.
        EXPECT_EQ (getTypeCode (index), 9) << index;
    }

    // Words match exactly, so a different case, surrounding blanks or another spelling all parse
    // to index 0, note.
    for (const char* word : { "", "Note", "CC", " cc", "pitchbend", "Program", "pc" })
        EXPECT_EQ (parseMessageTypeWord (word), 0) << word;
}

TEST (MessageType, TypeListsOfTheKinds)
{
    // The display list puts Program before Pitch, unlike the index order where pitch is 2 and
    // program 3; messageTypeCodes follows the display order.
    EXPECT_EQ (juce::StringArray (messageTypeDisplayNames, 4), juce::StringArray ({ "Note", "CC", "Program", "Pitch" }));
    EXPECT_EQ (std::vector<int> (std::begin (messageTypeCodes), std::end (messageTypeCodes)),
               (std::vector<int> { 9, 11, 12, 14 }));

    const struct { int kind; std::vector<int> entries; } lists[]
    {
        { ControlKind::button, { 0, 1, 2 } }, { ControlKind::knob, { 1, 3 } }, { ControlKind::jogWheel, { 1, 3 } },
        { ControlKind::fader, { 1, 3 } }, { ControlKind::masterFader, { 1, 3 } },
    };

    for (const auto& list : lists)
    {
        std::vector<int> entries;

        for (int position = 0; position < getNumTypesOfKind (list.kind); ++position)
            entries.push_back (getTypeEntryOfKind (list.kind, position));

        EXPECT_EQ (entries, list.entries) << list.kind;
        // A position before or past the end of the list gives -1.
        EXPECT_EQ (getTypeEntryOfKind (list.kind, -1), -1);
        EXPECT_EQ (getTypeEntryOfKind (list.kind, (int) list.entries.size()), -1);
    }
}

TEST (MessageType, PositionOfATypeInAKindsList)
{
    // A code missing from a kind's list, such as 14 for a button or 9 for a knob, gives position
    // 0.
    const struct { int kind, code, position; } cases[]
    {
        { ControlKind::button, 9, 0 }, { ControlKind::button, 11, 1 }, { ControlKind::button, 12, 2 },
        { ControlKind::button, 14, 0 }, { ControlKind::button, 0, 0 },
        { ControlKind::knob, 11, 0 }, { ControlKind::knob, 14, 1 }, { ControlKind::knob, 9, 0 },
        { ControlKind::fader, 14, 1 }, { ControlKind::masterFader, 12, 0 }, { ControlKind::jogWheel, 14, 1 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (getTypeIndexInKind (c.kind, c.code), c.position) << c.kind << " " << c.code;
}
