/*
 * Holds the fixed text tables shown for MIDI values. These are the names of note numbers and
 * controller numbers, the function names each control mode gives to values 0-127, and the name
 * lists offered for knobs, the jog wheel, faders and the master fader. Each NameTable is laid out
 * with one entry per value from 0 to 127, using empty text or "--" where a value has no name.
 * midiNameTables keeps one table per message type, and the function tables line up with the data
 * bytes of the message maps.
 */
#include "model/NameTables.h"

// Entry n names note n as pitch n % 12 in octave n / 12 - 1, so 60 gives " C(4)" and 61 gives
// "C#(4)". The table ends at 127 = 10 * 12 + 7, " G(9)". Natural names carry a leading space so
// they match the length of the sharp names in the same octave.
NameTable noteNames
{
    " C(-1)", "C#(-1)", " D(-1)", "D#(-1)", " E(-1)", " F(-1)", "F#(-1)", " G(-1)", "G#(-1)", " A(-1)", "A#(-1)", " B(-1)",   // 0-11
    " C(0)", "C#(0)", " D(0)", "D#(0)", " E(0)", " F(0)", "F#(0)", " G(0)", "G#(0)", " A(0)", "A#(0)", " B(0)",   // 12-23
    " C(1)", "C#(1)", " D(1)", "D#(1)", " E(1)", " F(1)", "F#(1)", " G(1)", "G#(1)", " A(1)", "A#(1)", " B(1)",   // 24-35
    " C(2)", "C#(2)", " D(2)", "D#(2)", " E(2)", " F(2)", "F#(2)", " G(2)", "G#(2)", " A(2)", "A#(2)", " B(2)",   // 36-47
    " C(3)", "C#(3)", " D(3)", "D#(3)", " E(3)", " F(3)", "F#(3)", " G(3)", "G#(3)", " A(3)", "A#(3)", " B(3)",   // 48-59
    " C(4)", "C#(4)", " D(4)", "D#(4)", " E(4)", " F(4)", "F#(4)", " G(4)", "G#(4)", " A(4)", "A#(4)", " B(4)",   // 60-71
    " C(5)", "C#(5)", " D(5)", "D#(5)", " E(5)", " F(5)", "F#(5)", " G(5)", "G#(5)", " A(5)", "A#(5)", " B(5)",   // 72-83
    " C(6)", "C#(6)", " D(6)", "D#(6)", " E(6)", " F(6)", "F#(6)", " G(6)", "G#(6)", " A(6)", "A#(6)", " B(6)",   // 84-95
    " C(7)", "C#(7)", " D(7)", "D#(7)", " E(7)", " F(7)", "F#(7)", " G(7)", "G#(7)", " A(7)", "A#(7)", " B(7)",   // 96-107
    " C(8)", "C#(8)", " D(8)", "D#(8)", " E(8)", " F(8)", "F#(8)", " G(8)", "G#(8)", " A(8)", "A#(8)", " B(8)",   // 108-119
    " C(9)", "C#(9)", " D(9)", "D#(9)", " E(9)", " F(9)", "F#(9)", " G(9)",   // 120-127
};

// Entry n names controller number n, and numbers without a name read "--". For example, a CC
// control whose data byte is 7 shows "Volume*(GM)".
NameTable controllerNames
{
    "Bank MSB*(GS)", "Modulation(GM)", "Breath", "--",   // 0-3
    "Foot Pedal", "Portamento Time(GM)", "Data Entry MSB(GM)", "Volume*(GM)",   // 4-7
    "Balance(GM)", "--", "Pan(GM)", "Expression*(GM)",   // 8-11
    "--", "--", "--", "--",   // 12-15
    "Gp Control #1", "Gp Control #2", "Gp Control #3", "Gp Control #4",   // 16-19
    "Gp Control #5", "Gp Control #6", "Gp Control #7", "Gp Control #8",   // 20-23
    "--", "--", "--", "--",   // 24-27
    "--", "--", "--", "--",   // 28-31
    "--", "--", "--", "--",   // 32-35
    "--", "--", "Data Entry LSB", "--",   // 36-39
    "--", "--", "--", "--",   // 40-43
    "--", "--", "--", "--",   // 44-47
    "--", "--", "--", "--",   // 48-51
    "--", "--", "--", "--",   // 52-55
    "--", "--", "--", "--",   // 56-59
    "--", "--", "--", "--",   // 60-63
    "Hold Pedal #1*(GM)", "Portamento(Gs)", "Sostenuto(Gs)", "Soft Pedal(Gs)",   // 64-67
    "Legato Pedal", "Hold Pedal #2", "Sound Variation", "Sound Timbre",   // 68-71
    "Sound Release Time", "Sound Attack Time", "Sound Brightness", "Sound Control #6",   // 72-75
    "Sound Control #7", "Sound Control #8", "Sound Control #9", "Sound Control #10",   // 76-79
    "GP Control #5", "GP Control #6", "GP Control #7", "GP Control #8",   // 80-83
    "Portamento Control(GS)", "--", "--", "--",   // 84-87
    "--", "--", "--", "Reverb Level(GS)",   // 88-91
    "Tremolo Depth", "Chorus Level(GS)", "Celeste Depth", "Phaser Depth",   // 92-95
    "Data Increment", "Data Decrement", "Non-RPN*Param LSB(GS)", "Non-RPN*Param MSB(GS)",   // 96-99
    "RPN*Parameter LSB(GM)", "RPN*Parameter MSB(GM)", "--", "--",   // 100-103
    "--", "--", "--", "--",   // 104-107
    "--", "--", "--", "--",   // 108-111
    "--", "--", "--", "--",   // 112-115
    "--", "--", "--", "--",   // 116-119
    "All Sound Off*(GS)", "Reset All Contorllers(GM)", "Local On/Off", "All Notes Off*(GM)",   // 120-123
    "Omni Mode Off", "Omni Mode On", "Mono Mode On", "Poly Mode On",   // 124-127
};

// All 128 entries are empty, for the types whose data byte has no name to show.
NameTable emptyNames
{
    "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",   // 0-15
    "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",   // 16-31
    "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",   // 32-47
    "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",   // 48-63
    "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",   // 64-79
    "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",   // 80-95
    "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",   // 96-111
    "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",   // 112-127
};

// One table per type index (0 note, 1 cc, 2 pitch, 3 program, as in MessageType.h). A note row
// shows note names, a CC row shows controller names, and pitch bend and program change rows show
// empty text.
const NameTable* const midiNameTables[4] { &noteNames, &controllerNames, &emptyNames, &emptyNames };

//==============================================================================
NameTable mcpFunctionNames
{
    "REC.1", "REC.2", "REC.3", "REC.4", "REC.5", "REC.6", "REC.7", "REC.8",   // 0-7
    "SOLO.1", "SOLO.2", "SOLO.3", "SOLO.4", "SOLO.5", "SOLO.6", "SOLO.7", "SOLO.8",   // 8-15
    "MUTE.1", "MUTE.2", "MUTE.3", "MUTE.4", "MUTE.5", "MUTE.6", "MUTE.7", "MUTE.8",   // 16-23
    "SEL.1", "SEL.2", "SEL.3", "SEL.4", "SEL.5", "SEL.6", "SEL.7", "SEL.8",   // 24-31
    "Mon1", "Mon2", "Mon3", "Mon4", "Mon5", "Mon6", "Mon7", "Mon8",   // 32-39
    "Page<<", "Page>>", "Pan", "Ins", "EQ", "FX-Send", "<<8", "8>>",   // 40-47
    "1<", ">1", "Flip", "Edit", "Name/Value", "SMPTE/Beats", "F1", "F2",   // 48-55
    "F3", "F4", "F5", "F6", "F7", "F8", "", "",   // 56-63
    "", "", "", "", "", "", "Undo", "Redo",   // 64-71
    "Save", "Revert", "Read", "Write", "Sends", "Project", "Mixer", "Motors",   // 72-79
    "VSTi", "Master", "Solo", "Shift", "Trnspt<", "Trnspt>", "Loop", "Punch",   // 80-87
    "Prev", "Add", "Next", "Rewind", "FastFwd", "Stop", "Play", "Record",   // 88-95
    "Up", "Down", "Left", "Right", "Zoom", "Scrub", "User A", "User B",   // 96-103
    "Touch.1", "Touch.2", "Touch.3", "Touch.4", "Touch.5", "Touch.6", "Touch.7", "Touch.8",   // 104-111
    "Touch.M", "SMPTE LED", "Beats LED", "", "", "", "", "",   // 112-119
    "", "", "", "", "", "", "", "",   // 120-127
};

// Names the logic mode's functions by note number and matches the data bytes of logicMessageMap.
// Control 49 sends 0x47 = 71, which is entry "Option"; control 52 sends 0x46 = 70, which is entry
// "Shift". Entries 40-103 differ from the mackie table in text and order, so a value from one
// mode's map must be named with that mode's table.
NameTable logicFunctionNames
{
    "REC.1", "REC.2", "REC.3", "REC.4", "REC.5", "REC.6", "REC.7", "REC.8",   // 0-7
    "SOLO.1", "SOLO.2", "SOLO.3", "SOLO.4", "SOLO.5", "SOLO.6", "SOLO.7", "SOLO.8",   // 8-15
    "MUTE.1", "MUTE.2", "MUTE.3", "MUTE.4", "MUTE.5", "MUTE.6", "MUTE.7", "MUTE.8",   // 16-23
    "SEL.1", "SEL.2", "SEL.3", "SEL.4", "SEL.5", "SEL.6", "SEL.7", "SEL.8",   // 24-31
    "Mon1", "Mon2", "Mon3", "Mon4", "Mon5", "Mon6", "Mon7", "Mon8",   // 32-39
    "Track", "Send", "Pan/ Surround", "Plug-in", "EQ", "Inst.", "<<8", "8>>",   // 40-47
    "1<", ">1", "Flip", "Global View", "Name/ Value", "SMPTE /Beats", "F1", "F2",   // 48-55
    "F3", "F4", "F5", "F6", "F7", "F8", "MIDI Tracks", "Inputs",   // 56-63
    "Audio Tracks", "Audio Inst", "Aux", "Busses", "Outputs", "User", "Shift", "Option",   // 64-71
    "Ctrl", "Cmd/Alt", "Read /Off", "Write", "Trim", "Touch", "Latch", "Group",   // 72-79
    "Save", "Undo", "Cancel", "Enter", "Marker", "Nudge", "Cycle", "Drop",   // 80-87
    "Replace", "Click", "Solo", "Rewind", "FastFwd", "Stop", "Play", "Record",   // 88-95
    "Up", "Down", "Left", "Right", "Zoom", "Scrub", "User B", "User A",   // 96-103
    "Touch.1", "Touch.2", "Touch.3", "Touch.4", "Touch.5", "Touch.6", "Touch.7", "Touch.8",   // 104-111
    "Touch.M", "", "", "", "", "", "", "",   // 112-119
    "", "", "", "", "", "", "", "",   // 120-127
};

// This is a reference, not a copy, so the user-defined mode names its values with the mackie table
// itself. In that table the mackie default for control 42 sends 0x32 = 50, and entry 50 is "Flip".
// Any change to that table shows in both modes.
NameTable& userFunctionNames = mcpFunctionNames;

// Names for the pro-tools mode's values 0-112, with 113-127 empty. Entries 0-7 are "Vol.1"-"Vol.8"
// and entries 9-16 are "Pan.1"-"Pan.8", the same text as the fader and knob option lists below.
NameTable huiFunctionNames
{
    "Vol.1", "Vol.2", "Vol.3", "Vol.4", "Vol.5", "Vol.6", "Vol.7", "Vol.8",   // 0-7
    "Vol.M?", "Pan.1", "Pan.2", "Pan.3", "Pan.4", "Pan.5", "Pan.6", "Pan.7",   // 8-15
    "Pan.8", "Tape Tspt?", "(nil)", "REC.1", "REC.2", "REC.3", "REC.4", "REC.5",   // 16-23
    "REC.6", "REC.7", "REC.8", "SOLO.1", "SOLO.2", "SOLO.3", "SOLO.4", "SOLO.5",   // 24-31
    "SOLO.6", "SOLO.7", "SOLO.8", "MUTE.1", "MUTE.2", "MUTE.3", "MUTE.4", "MUTE.5",   // 32-39
    "MUTE.6", "MUTE.7", "MUTE.8", "SEL.1", "SEL.2", "SEL.3", "SEL.4", "SEL.5",   // 40-47
    "SEL.6", "SEL.7", "SEL.8", "Mon1", "Mon2", "Mon3", "Mon4", "Mon5",   // 48-55
    "Mon6", "Mon7", "Mon8", "(nil)", "Flip", "1<", ">1", "<<8",   // 56-63
    "8>>", "Cmd", "Shift", "Ctrl", "Option", "(nil)", "(nil)", "Read?",   // 64-71
    "Write?", "Touch?", "Latch?", "(nil)", "Off", "(nil)", "Default", "Pan",   // 72-79
    "Plug-in", "Assign?", "Compare", "ByPass", "Mixer", "Send A", "Send B", "Send C",   // 80-87
    "Send D", "Send E", "Edit", "In", "Out", "Punch", "<<", "Loop",   // 88-95
    ">>", "Save", "Undo", "Enter", "Record", "Play", "Stop", "Scrub?",   // 96-103
    "Up?", "Left?", "Zoom?", "Down?", "Left?", "Zoom?", "Right?", "Down?",   // 104-111
    "Right?", "", "", "", "", "", "", "",   // 112-119
    "", "", "", "", "", "", "", "",   // 120-127
};

//==============================================================================
const char* const knobOptionNames[8] { "Pan.1", "Pan.2", "Pan.3", "Pan.4", "Pan.5", "Pan.6", "Pan.7", "Pan.8" };

// The single name offered for the jog wheel. It sits next to the eight names of knobOptionNames,
// which hold the same text as huiFunctionNames entries 9-16.
const char* const jogOptionName = "Tape Tspt";

// Sixteen fader choices: positions 0-7 are the eight volumes and positions 8-15 are the eight
// pans, so position 8 gives "Pan.1".
const char* const faderOptionNames[16]
{
    "Vol.1", "Vol.2", "Vol.3", "Vol.4", "Vol.5", "Vol.6", "Vol.7", "Vol.8",
    "Pan.1", "Pan.2", "Pan.3", "Pan.4", "Pan.5", "Pan.6", "Pan.7", "Pan.8"
};

// Master fader choices: position 0 is "Vol.M", and position 1 is the same text as the jog wheel's
// option.
const char* const masterFaderOptionNames[2] { "Vol.M", "Tape Tspt" };
