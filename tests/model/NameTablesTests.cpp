/*
 * Checks the fixed 128-row name tables for MIDI notes, controller numbers and each control mode's
 * function rows, plus the short option-name lists. The expected tables are built from compact
 * ranges: expand turns NameRange entries into 128 strings and expectTable compares every row
 * through getNameRow. Any row a range leaves out is therefore expected to be empty. The
 * logicFunctionNames expectation is derived from mcpRanges by clearing rows and then overlaying
 * its own names.
 */
#include "model/ControlIds.h"
#include "model/NameTables.h"
#include <gtest/gtest.h>

namespace
{
    /** Rows first..last named text, or text followed by a counter starting at firstNumber. */
    struct NameRange
    {
        // Inclusive row bounds within 0 to 127.
        int first, last;
        const char* text;
        // A negative firstNumber means the text stands alone, with no counter.
        int firstNumber = -1;
    };

    std::vector<juce::String> expand (std::initializer_list<NameRange> ranges)
    {
        // Starts with 128 empty rows, so an unlisted row expects an empty name.
        std::vector<juce::String> rows (128);

        // Ranges apply in list order, a later one overwriting shared rows. The counter is
        // firstNumber plus the offset into the range: { 0, 7, "REC.", 1 } gives REC.1 to REC.8,
        // and { 75, 79, "Sound Control #", 6 } gives #6 to #10.
        for (const auto& range : ranges)
            for (int row = range.first; row <= range.last; ++row)
                rows[(size_t) row] = juce::String (range.text)
                                     + (range.firstNumber >= 0 ? juce::String (range.firstNumber + row - range.first) : juce::String());

        return rows;
    }

    void expectTable (NameTable& table, const std::vector<juce::String>& expected)
    {
        // Compares all 128 rows and puts the row number in each failure.
        for (int row = 0; row < 128; ++row)
            EXPECT_EQ (getNameRow (table, row), expected[(size_t) row]) << "row " << row;
    }

    // Rows 62 to 69 and 115 to 127 appear in no range, so mcpFunctionNames must leave them empty.
    const std::initializer_list<NameRange> mcpRanges
    {
        { 0, 7, "REC.", 1 }, { 8, 15, "SOLO.", 1 }, { 16, 23, "MUTE.", 1 }, { 24, 31, "SEL.", 1 }, { 32, 39, "Mon", 1 },
        { 40, 40, "Page<<" }, { 41, 41, "Page>>" }, { 42, 42, "Pan" }, { 43, 43, "Ins" }, { 44, 44, "EQ" },
        { 45, 45, "FX-Send" }, { 46, 46, "<<8" }, { 47, 47, "8>>" }, { 48, 48, "1<" }, { 49, 49, ">1" },
        { 50, 50, "Flip" }, { 51, 51, "Edit" }, { 52, 52, "Name/Value" }, { 53, 53, "SMPTE/Beats" },
        { 54, 61, "F", 1 }, { 70, 70, "Undo" }, { 71, 71, "Redo" }, { 72, 72, "Save" }, { 73, 73, "Revert" },
        { 74, 74, "Read" }, { 75, 75, "Write" }, { 76, 76, "Sends" }, { 77, 77, "Project" }, { 78, 78, "Mixer" },
        { 79, 79, "Motors" }, { 80, 80, "VSTi" }, { 81, 81, "Master" }, { 82, 82, "Solo" }, { 83, 83, "Shift" },
        { 84, 84, "Trnspt<" }, { 85, 85, "Trnspt>" }, { 86, 86, "Loop" }, { 87, 87, "Punch" }, { 88, 88, "Prev" },
        { 89, 89, "Add" }, { 90, 90, "Next" }, { 91, 91, "Rewind" }, { 92, 92, "FastFwd" }, { 93, 93, "Stop" },
        { 94, 94, "Play" }, { 95, 95, "Record" }, { 96, 96, "Up" }, { 97, 97, "Down" }, { 98, 98, "Left" },
        { 99, 99, "Right" }, { 100, 100, "Zoom" }, { 101, 101, "Scrub" }, { 102, 102, "User A" }, { 103, 103, "User B" },
        { 104, 111, "Touch.", 1 }, { 112, 112, "Touch.M" }, { 113, 113, "SMPTE LED" }, { 114, 114, "Beats LED" },
    };
}

TEST (NameTables, NoteNamesFollowThePitchClassRule)
{
    // Naturals carry a leading space so that every pitch class is two characters wide.
    const char* const pitchClasses[] { " C", "C#", " D", "D#", " E", " F", "F#", " G", "G#", " A", "A#", " B" };

    // The octave is note / 12 - 1, so note 0 is octave -1 and note 60 is octave 4.
    for (int note = 0; note < 128; ++note)
        EXPECT_EQ (getNameRow (noteNames, note),
                   juce::String (pitchClasses[note % 12]) + "(" + juce::String (note / 12 - 1) + ")") << note;

    // Spot checks of the formula: 127 is 10 * 12 + 7, which is pitch class " G" in octave 10 - 1 =
    // 9.
    EXPECT_EQ (getNameRow (noteNames, 0), " C(-1)");
    EXPECT_EQ (getNameRow (noteNames, 1), "C#(-1)");
    EXPECT_EQ (getNameRow (noteNames, 60), " C(4)");
    EXPECT_EQ (getNameRow (noteNames, 126), "F#(9)");
    EXPECT_EQ (getNameRow (noteNames, 127), " G(9)");
}

TEST (NameTables, ControllerNames)
{
    // Rows without a controller name read "--". The two counters run over rows 16 to 23 as #1 to
    // #8 and rows 80 to 83 as #5 to #8.
    expectTable (controllerNames, expand ({
        { 0, 0, "Bank MSB*(GS)" }, { 1, 1, "Modulation(GM)" }, { 2, 2, "Breath" }, { 3, 3, "--" },
        { 4, 4, "Foot Pedal" }, { 5, 5, "Portamento Time(GM)" }, { 6, 6, "Data Entry MSB(GM)" },
        { 7, 7, "Volume*(GM)" }, { 8, 8, "Balance(GM)" }, { 9, 9, "--" }, { 10, 10, "Pan(GM)" },
        { 11, 11, "Expression*(GM)" }, { 12, 15, "--" }, { 16, 23, "Gp Control #", 1 }, { 24, 37, "--" },
        { 38, 38, "Data Entry LSB" }, { 39, 63, "--" }, { 64, 64, "Hold Pedal #1*(GM)" },
        { 65, 65, "Portamento(Gs)" }, { 66, 66, "Sostenuto(Gs)" }, { 67, 67, "Soft Pedal(Gs)" },
        { 68, 68, "Legato Pedal" }, { 69, 69, "Hold Pedal #2" }, { 70, 70, "Sound Variation" },
        { 71, 71, "Sound Timbre" }, { 72, 72, "Sound Release Time" }, { 73, 73, "Sound Attack Time" },
        { 74, 74, "Sound Brightness" }, { 75, 79, "Sound Control #", 6 }, { 80, 83, "GP Control #", 5 },
        { 84, 84, "Portamento Control(GS)" }, { 85, 90, "--" }, { 91, 91, "Reverb Level(GS)" },
        { 92, 92, "Tremolo Depth" }, { 93, 93, "Chorus Level(GS)" }, { 94, 94, "Celeste Depth" },
        { 95, 95, "Phaser Depth" }, { 96, 96, "Data Increment" }, { 97, 97, "Data Decrement" },
        { 98, 98, "Non-RPN*Param LSB(GS)" }, { 99, 99, "Non-RPN*Param MSB(GS)" },
        { 100, 100, "RPN*Parameter LSB(GM)" }, { 101, 101, "RPN*Parameter MSB(GM)" }, { 102, 119, "--" },
        { 120, 120, "All Sound Off*(GS)" }, { 121, 121, "Reset All Contorllers(GM)" }, { 122, 122, "Local On/Off" },
        { 123, 123, "All Notes Off*(GM)" }, { 124, 124, "Omni Mode Off" }, { 125, 125, "Omni Mode On" },
        { 126, 126, "Mono Mode On" }, { 127, 127, "Poly Mode On" },
    }));
}

TEST (NameTables, EmptyNamesAndTheMidiTablesByType)
{
    // expand with no ranges gives 128 empty strings, so every row of emptyNames must be empty.
    expectTable (emptyNames, expand ({}));

    // Entries 0 and 1 point at the note and controller tables; entries 2 and 3 share emptyNames,
    // so those two types offer no row names.
    EXPECT_EQ (midiNameTables[0], &noteNames);
    EXPECT_EQ (midiNameTables[1], &controllerNames);
    EXPECT_EQ (midiNameTables[2], &emptyNames);
    EXPECT_EQ (midiNameTables[3], &emptyNames);
}

TEST (NameTables, McpAndUserFunctionNames)
{
    expectTable (mcpFunctionNames, expand (mcpRanges));
    // The user table is the very same object as the MCP table.
    EXPECT_EQ (&userFunctionNames, &mcpFunctionNames);
}

TEST (NameTables, LogicFunctionNames)
{
    // The expectation starts from the MCP names, so rows 0 to 39 are kept unchanged.
    auto expected = expand (mcpRanges);

    // From row 40 on, only rows 46 to 50, 54 to 61, 91 to 101 and 104 to 112 keep their MCP name;
    // all others are cleared, so row 113 ends empty.
    for (int row = 40; row < 128; ++row)
        if (! (isInRange (row, 46, 50) || isInRange (row, 54, 61) || isInRange (row, 91, 101) || isInRange (row, 104, 112)))
            expected[(size_t) row] = {};

    const auto logicRows = expand ({
        { 40, 40, "Track" }, { 41, 41, "Send" }, { 42, 42, "Pan/ Surround" }, { 43, 43, "Plug-in" },
        { 44, 44, "EQ" }, { 45, 45, "Inst." }, { 51, 51, "Global View" }, { 52, 52, "Name/ Value" },
        { 53, 53, "SMPTE /Beats" }, { 62, 62, "MIDI Tracks" }, { 63, 63, "Inputs" }, { 64, 64, "Audio Tracks" },
        { 65, 65, "Audio Inst" }, { 66, 66, "Aux" }, { 67, 67, "Busses" }, { 68, 68, "Outputs" },
        { 69, 69, "User" }, { 70, 70, "Shift" }, { 71, 71, "Option" }, { 72, 72, "Ctrl" }, { 73, 73, "Cmd/Alt" },
        { 74, 74, "Read /Off" }, { 75, 75, "Write" }, { 76, 76, "Trim" }, { 77, 77, "Touch" }, { 78, 78, "Latch" },
        { 79, 79, "Group" }, { 80, 80, "Save" }, { 81, 81, "Undo" }, { 82, 82, "Cancel" }, { 83, 83, "Enter" },
        { 84, 84, "Marker" }, { 85, 85, "Nudge" }, { 86, 86, "Cycle" }, { 87, 87, "Drop" }, { 88, 88, "Replace" },
        { 89, 89, "Click" }, { 90, 90, "Solo" }, { 102, 102, "User B" }, { 103, 103, "User A" },
    });

    // Only non-empty rows overlay, so the overlay never clears a kept row. Row 49 stays ">1" while
    // row 40 becomes "Track", and rows 102 and 103 carry the two User names in reverse order.
    for (size_t row = 0; row < 128; ++row)
        if (logicRows[row].isNotEmpty())
            expected[row] = logicRows[row];

    expectTable (logicFunctionNames, expected);
}

TEST (NameTables, HuiFunctionNames)
{
    // The "?" and "(nil)" texts are part of the stored names and must match exactly; rows 113 to
    // 127 stay empty.
    expectTable (huiFunctionNames, expand ({
        { 0, 7, "Vol.", 1 }, { 8, 8, "Vol.M?" }, { 9, 16, "Pan.", 1 }, { 17, 17, "Tape Tspt?" }, { 18, 18, "(nil)" },
        { 19, 26, "REC.", 1 }, { 27, 34, "SOLO.", 1 }, { 35, 42, "MUTE.", 1 }, { 43, 50, "SEL.", 1 },
        { 51, 58, "Mon", 1 }, { 59, 59, "(nil)" }, { 60, 60, "Flip" }, { 61, 61, "1<" }, { 62, 62, ">1" },
        { 63, 63, "<<8" }, { 64, 64, "8>>" }, { 65, 65, "Cmd" }, { 66, 66, "Shift" }, { 67, 67, "Ctrl" },
        { 68, 68, "Option" }, { 69, 70, "(nil)" }, { 71, 71, "Read?" }, { 72, 72, "Write?" }, { 73, 73, "Touch?" },
        { 74, 74, "Latch?" }, { 75, 75, "(nil)" }, { 76, 76, "Off" }, { 77, 77, "(nil)" }, { 78, 78, "Default" },
        { 79, 79, "Pan" }, { 80, 80, "Plug-in" }, { 81, 81, "Assign?" }, { 82, 82, "Compare" }, { 83, 83, "ByPass" },
        { 84, 84, "Mixer" }, { 85, 85, "Send A" }, { 86, 86, "Send B" }, { 87, 87, "Send C" }, { 88, 88, "Send D" },
        { 89, 89, "Send E" }, { 90, 90, "Edit" }, { 91, 91, "In" }, { 92, 92, "Out" }, { 93, 93, "Punch" },
        { 94, 94, "<<" }, { 95, 95, "Loop" }, { 96, 96, ">>" }, { 97, 97, "Save" }, { 98, 98, "Undo" },
        { 99, 99, "Enter" }, { 100, 100, "Record" }, { 101, 101, "Play" }, { 102, 102, "Stop" },
        { 103, 103, "Scrub?" }, { 104, 104, "Up?" }, { 105, 105, "Left?" }, { 106, 106, "Zoom?" },
        { 107, 107, "Down?" }, { 108, 108, "Left?" }, { 109, 109, "Zoom?" }, { 110, 110, "Right?" },
        { 111, 111, "Down?" }, { 112, 112, "Right?" },
    }));
}

TEST (NameTables, OptionNamesOfTheMcuFamily)
{
    // The knob list has exactly eight entries; the first row past its end is checked below.
    EXPECT_EQ (juce::StringArray (knobOptionNames, 8).joinIntoString (","), "Pan.1,Pan.2,Pan.3,Pan.4,Pan.5,Pan.6,Pan.7,Pan.8");
    EXPECT_EQ (juce::String (jogOptionName), "Tape Tspt");
    // The fader list is the eight volume names followed by the eight pan names.
    EXPECT_EQ (juce::StringArray (faderOptionNames, 16).joinIntoString (","),
               "Vol.1,Vol.2,Vol.3,Vol.4,Vol.5,Vol.6,Vol.7,Vol.8,Pan.1,Pan.2,Pan.3,Pan.4,Pan.5,Pan.6,Pan.7,Pan.8");
    // These option names carry no "?", although the matching huiFunctionNames rows 8 and 17 do.
    EXPECT_EQ (juce::StringArray (masterFaderOptionNames, 2).joinIntoString (","), "Vol.M,Tape Tspt");
}

TEST (NameTables, RowsOutsideATableAreEmpty)
{
    // Any row outside 0 to 127, down to the smallest int, reads as an empty name.
    for (int row : { -1, 128, 1000, std::numeric_limits<int>::min() })
    {
        EXPECT_EQ (getNameRow (noteNames, row), "") << row;
        EXPECT_EQ (getNameRow (huiFunctionNames, row), "") << row;
    }

    // getNameRow also takes the eight-entry knob list, and row 8, one past its end, is empty as
    // well.
    EXPECT_EQ (getNameRow (knobOptionNames, 8), "");
}
