/*
 * Checks the option lookups the editor offers per control kind and mode: how many message and
 * control options each kind has, the text of each message option, the value behind an option, the
 * reverse search from value to option, and the function and HUI names. Mackie, Logic, user-defined
 * and Reaper share one set of counts, while Pro Tools follows the HUI tables, whose button list is
 * shorter for messages than for controls. Every test is table-driven, so adding a row needs no
 * change to the loops.
 */
#include "model/ControlOptions.h"
#include "model/MessageType.h"
#include <gtest/gtest.h>

TEST (ControlOptions, CountsPerKindAndProtocol)
{
    // Kinds 5 and -1 lie outside ControlKind, so both counts must be zero. Pro Tools buttons offer
    // 90 messages but 101 controls.
    const struct { int kind, mcuMessages, huiMessages, mcuControls, huiControls; } cases[]
    {
        { ControlKind::button,      128, 90, 128, 101 },
        { ControlKind::knob,        128, 8,  8,   8 },
        { ControlKind::jogWheel,    128, 1,  1,   1 },
        { ControlKind::fader,       128, 16, 16,  16 },
        { ControlKind::masterFader, 128, 2,  2,   2 },
        { 5,                        0,   0,  0,   0 },
        { -1,                       0,   0,  0,   0 },
    };

    for (const auto& c : cases)
    {
        // Labels every failure in the mode loop with the kind, since the assertions do not print
        // it.
        SCOPED_TRACE (c.kind);

        for (int mode : { ControlMode::mackie, ControlMode::logic, ControlMode::userDefined, ControlMode::reaper })
        {
            EXPECT_EQ (getMessageOptionCount (mode, c.kind), c.mcuMessages);
            EXPECT_EQ (getControlOptionCount (mode, c.kind), c.mcuControls);
        }

        EXPECT_EQ (getMessageOptionCount (ControlMode::proTools, c.kind), c.huiMessages);
        EXPECT_EQ (getControlOptionCount (ControlMode::proTools, c.kind), c.huiControls);
    }
}

TEST (ControlOptions, MessageOptionTexts)
{
    using namespace MessageType;

    // Button texts join a padded note name and octave to the function name with two spaces: note
    // 60 gives " C(4)" and note 0 gives " C(-1)", so the octave is note / 12 - 1. Control change
    // puts the controller name in place of the note, program change leaves that part blank, and a
    // pitch-bend knob has no text. Pro Tools shows HUI names with no note prefix.
    const struct { int mode, kind, option, type; const char* text; } cases[]
    {
        { ControlMode::mackie,      ControlKind::button,      94,  note,          "A#(6)  Play" },
        { ControlMode::mackie,      ControlKind::button,      94,  controlChange, "Celeste Depth  Play" },
        { ControlMode::mackie,      ControlKind::button,      94,  programChange, "  Play" },
        { ControlMode::mackie,      ControlKind::button,      60,  note,          " C(4)  F7" },
        { ControlMode::mackie,      ControlKind::button,      0,   note,          " C(-1)  REC.1" },
        { ControlMode::userDefined, ControlKind::button,      94,  note,          "A#(6)  Play" },
        { ControlMode::logic,       ControlKind::button,      70,  note,          "A#(4)  Shift" },
        { ControlMode::logic,       ControlKind::button,      102, note,          "F#(7)  User B" },
        { ControlMode::bitwig,      ControlKind::button,      70,  note,          "A#(4)  Undo" },
        { ControlMode::mackie,      ControlKind::knob,        16,  controlChange, "Gp Control #1" },
        { ControlMode::mackie,      ControlKind::knob,        16,  pitchBend,     "" },
        { ControlMode::logic,       ControlKind::jogWheel,    121, controlChange, "Reset All Contorllers(GM)" },
        { ControlMode::mackie,      ControlKind::masterFader, 7,   controlChange, "Volume*(GM)" },
        { ControlMode::proTools,    ControlKind::knob,        0,   controlChange, "Pan.1" },
        { ControlMode::proTools,    ControlKind::button,      1,   note,          "REC.1" },
        { ControlMode::proTools,    ControlKind::button,      0,   0,             "(nil)" },
        { ControlMode::proTools,    ControlKind::button,      89,  note,          "Down?" },
        { ControlMode::proTools,    ControlKind::fader,       8,   pitchBend,     "Pan.1" },
        { ControlMode::proTools,    ControlKind::masterFader, 0,   pitchBend,     "Vol.M?" },
        { ControlMode::proTools,    ControlKind::jogWheel,    0,   controlChange, "Tape Tspt?" },
    };

    // The streamed fields identify the failing case, because a plain loop over an array has no
    // trace of its own.
    for (const auto& c : cases)
        EXPECT_EQ (getMessageOptionText (c.mode, c.kind, c.option, c.type), c.text)
            << c.mode << " " << c.kind << " " << c.option << " " << c.type;
}

TEST (ControlOptions, PitchBendFadersShowNoNames)
{
    // Walks all sixteen fader options, so no pitch-bend fader gains a label.
    for (int option = 0; option < getMessageOptionCount (ControlMode::mackie, ControlKind::fader); ++option)
        EXPECT_EQ (getMessageOptionText (ControlMode::mackie, ControlKind::fader, option, MessageType::pitchBend), "");
}

TEST (ControlOptions, MessageOptionValuesAndLookup)
{
    // MCU options equal their value. HUI button options start at 18, so option 89 is 107. HUI
    // fader option 8 skips value 8 and lands on 9.
    EXPECT_EQ (getMessageOptionValue (ControlMode::mackie, ControlKind::knob, 127), 127);
    EXPECT_EQ (getMessageOptionValue (ControlMode::proTools, ControlKind::button, 0), 18);
    EXPECT_EQ (getMessageOptionValue (ControlMode::proTools, ControlKind::button, 89), 107);
    EXPECT_EQ (getMessageOptionValue (ControlMode::proTools, ControlKind::fader, 8), 9);

    EXPECT_EQ (indexOfMessageOption (ControlMode::mackie, ControlKind::button, 60), 60);
    EXPECT_EQ (indexOfMessageOption (ControlMode::mackie, ControlKind::fader, 0), 0);
    // indexOfMessageOption inverts those values: 18 and 107 give 0 and 89. Value 17 lies below the
    // first HUI button and 128 lies past the last MCU option, so both give -1. HUI knob value 16
    // is the eighth knob, option 7.
    EXPECT_EQ (indexOfMessageOption (ControlMode::proTools, ControlKind::button, 18), 0);
    EXPECT_EQ (indexOfMessageOption (ControlMode::proTools, ControlKind::button, 107), 89);
    EXPECT_EQ (indexOfMessageOption (ControlMode::proTools, ControlKind::button, 17), -1);
    EXPECT_EQ (indexOfMessageOption (ControlMode::proTools, ControlKind::knob, 16), 7);
    EXPECT_EQ (indexOfMessageOption (ControlMode::mackie, ControlKind::knob, 128), -1);
}

TEST (ControlOptions, ControlOptionLookupFindsTheLowestOption)
{
    // Several options can share a value, such as the first eight MCU faders at 0, so the lookup
    // must return the lowest match. A value with no option gives -1. Its name is empty, except on
    // the MCU jog wheel, whose name does not depend on the option. HUI fader value 8 has no fader
    // option.
    const struct { int mode, kind, value, option; const char* name; } cases[]
    {
        { ControlMode::mackie,   ControlKind::fader,       0,    0,  "Vol.1" },
        { ControlMode::mackie,   ControlKind::fader,       0x13, 11, "Pan.4" },
        { ControlMode::proTools, ControlKind::fader,       9,    8,  "Pan.1" },
        { ControlMode::proTools, ControlKind::fader,       8,    -1, "" },
        { ControlMode::mackie,   ControlKind::jogWheel,    0x3c, 0,  "Tape Tspt" },
        { ControlMode::mackie,   ControlKind::jogWheel,    0x3d, -1, "Tape Tspt" },
        { ControlMode::logic,    ControlKind::knob,        0x17, 7,  "Pan.8" },
        { ControlMode::mackie,   ControlKind::masterFader, 0x3c, 1,  "Tape Tspt" },
        { ControlMode::mackie,   ControlKind::masterFader, 0,    0,  "Vol.M" },
        { ControlMode::logic,    ControlKind::button,      70,   70, "Shift" },
        { ControlMode::mackie,   ControlKind::button,      70,   70, "Undo" },
        { ControlMode::proTools, ControlKind::button,      19,   1,  "REC.1" },
        { ControlMode::proTools, ControlKind::button,      118,  100, "" },
        { ControlMode::proTools, ControlKind::button,      119,  -1, "" },
        { ControlMode::proTools, ControlKind::masterFader, 17,   1,  "Tape Tspt?" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.mode) + " " + juce::String (c.kind) + " " + juce::String (c.value));
        // indexOfControlOption and findControlOption must give the same answer for every row.
        EXPECT_EQ (indexOfControlOption (c.mode, c.kind, c.value), c.option);
        EXPECT_EQ (findControlOption (c.mode, c.kind, c.value), c.option);
        EXPECT_EQ (getOptionName (c.mode, c.kind, c.option), c.name);
    }
}

TEST (ControlOptions, JogWheelIsTapeTransportInEveryMode)
{
    // Cubase and Bitwig take the MCU jog name too.
    for (int mode : { ControlMode::mackie, ControlMode::logic, ControlMode::userDefined, ControlMode::cubase, ControlMode::bitwig })
        EXPECT_EQ (getOptionName (mode, ControlKind::jogWheel, 0), "Tape Tspt") << mode;

    EXPECT_EQ (getOptionName (ControlMode::proTools, ControlKind::jogWheel, 0), "Tape Tspt?");
}

TEST (ControlOptions, ButtonFunctionNamesByMode)
{
    // Names follow the mode. Logic swaps User A and User B at notes 102 and 103, and it leaves
    // note 113 unnamed where Mackie names it. Pro Tools gives the Mackie name for note 102.
    EXPECT_EQ (getButtonFunctionName (ControlMode::userDefined, 94), "Play");
    EXPECT_EQ (getButtonFunctionName (ControlMode::mackie, 94), "Play");
    EXPECT_EQ (getButtonFunctionName (ControlMode::logic, 102), "User B");
    EXPECT_EQ (getButtonFunctionName (ControlMode::logic, 103), "User A");
    EXPECT_EQ (getButtonFunctionName (ControlMode::mackie, 102), "User A");
    EXPECT_EQ (getButtonFunctionName (ControlMode::proTools, 102), "User A");
    EXPECT_EQ (getButtonFunctionName (ControlMode::studioOne, 40), "Page<<");
    EXPECT_EQ (getButtonFunctionName (ControlMode::logic, 113), "");
    EXPECT_EQ (getButtonFunctionName (ControlMode::mackie, 113), "SMPTE LED");

    // getHuiName reads the HUI tables whatever mode is passed, so Mackie knob 7 and Pro Tools
    // fader 15 both read "Pan.8".
    EXPECT_EQ (getHuiName (ControlMode::proTools, ControlKind::button, 0), "(nil)");
    EXPECT_EQ (getHuiName (ControlMode::mackie, ControlKind::knob, 7), "Pan.8");
    EXPECT_EQ (getHuiName (ControlMode::proTools, ControlKind::fader, 15), "Pan.8");
}
