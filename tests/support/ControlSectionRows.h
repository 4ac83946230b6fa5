/*
 * Lists the control-section rows as a constant table shared by tests: one ControlSectionRow for
 * each control id from 41 through 90, fifty rows in id order. Each row puts side by side the note
 * data byte and name for the MCP modes, for the logic mode, and the HUI default and name.
 */
#pragma once

/** The control section (ids 41-90) as the surface's documentation lists it: the default data byte
    of the MCP and user-defined modes with the MCP function name of that note, the logic data byte
    with its logic function name, and the HUI default value with its HUI function name. */
struct ControlSectionRow
{
    /* Control id; it rises by one per row, from 41 in the first row to 90 in the last. */
    int id;
    /* Data byte in the MCP and user-defined modes, written as in the documentation. */
    int mcuData1;
    /* MCP function name for that data byte. */
    const char* mcuName;
    /* Data byte in the logic mode; in several rows it differs from mcuData1 for the same id. */
    int logicData1;
    /* Logic function name, with the spacing kept exactly as written; for example "Name/ Value"
       sits beside the MCP column's "Name/Value". */
    const char* logicName;
    /* HUI default value; unlike the data-byte columns it is written in decimal. */
    int huiDefault;
    /* HUI function name, kept as written, including entries such as "(nil)" and names ending in
       "?". */
    const char* huiName;
};

/* Being inline constexpr, the table is one object across every test that includes the header, and
   it can be used at compile time. */
inline constexpr ControlSectionRow controlSectionRows[]
{
    { 41, 0x00, "REC.1", 0x00, "REC.1", 59, "(nil)" },
    { 42, 0x32, "Flip", 0x32, "Flip", 60, "Flip" },
    { 43, 0x30, "1<", 0x30, "1<", 61, "1<" },
    { 44, 0x31, ">1", 0x31, ">1", 62, ">1" },
    { 45, 0x2E, "<<8", 0x2E, "<<8", 63, "<<8" },
    { 46, 0x2F, "8>>", 0x2F, "8>>", 64, "8>>" },
    { 47, 0x34, "Name/Value", 0x34, "Name/ Value", 65, "Cmd" },
    { 48, 0x35, "SMPTE/Beats", 0x35, "SMPTE /Beats", 66, "Shift" },
    { 49, 0x00, "REC.1", 0x47, "Option", 67, "Ctrl" },
    { 50, 0x00, "REC.1", 0x33, "Global View", 68, "Option" },
    { 51, 0x00, "REC.1", 0x49, "Cmd/Alt", 69, "(nil)" },
    { 52, 0x00, "REC.1", 0x46, "Shift", 70, "(nil)" },
    { 53, 0x36, "F1", 0x36, "F1", 71, "Read?" },
    { 54, 0x37, "F2", 0x37, "F2", 72, "Write?" },
    { 55, 0x38, "F3", 0x38, "F3", 73, "Touch?" },
    { 56, 0x39, "F4", 0x39, "F4", 74, "Latch?" },
    { 57, 0x3A, "F5", 0x3A, "F5", 75, "(nil)" },
    { 58, 0x3B, "F6", 0x3B, "F6", 76, "Off" },
    { 59, 0x3C, "F7", 0x3C, "F7", 77, "(nil)" },
    { 60, 0x3D, "F8", 0x3D, "F8", 78, "Default" },
    { 61, 0x28, "Page<<", 0x28, "Track", 79, "Pan" },
    { 62, 0x29, "Page>>", 0x2A, "Pan/ Surround", 80, "Plug-in" },
    { 63, 0x2A, "Pan", 0x2C, "EQ", 81, "Assign?" },
    { 64, 0x2B, "Ins", 0x29, "Send", 82, "Compare" },
    { 65, 0x2C, "EQ", 0x2B, "Plug-in", 83, "ByPass" },
    { 66, 0x2D, "FX-Send", 0x2D, "Inst.", 84, "Mixer" },
    { 67, 0x4A, "Read", 0x4F, "Group", 85, "Send A" },
    { 68, 0x4B, "Write", 0x4A, "Read /Off", 86, "Send B" },
    { 69, 0x4C, "Sends", 0x4B, "Write", 87, "Send C" },
    { 70, 0x4D, "Project", 0x4D, "Touch", 88, "Send D" },
    { 71, 0x4E, "Mixer", 0x4E, "Latch", 89, "Send E" },
    { 72, 0x4F, "Motors", 0x4C, "Trim", 90, "Edit" },
    { 73, 0x50, "VSTi", 0x54, "Marker", 91, "In" },
    { 74, 0x51, "Master", 0x55, "Nudge", 92, "Out" },
    { 75, 0x53, "Shift", 0x59, "Click", 93, "Punch" },
    { 76, 0x5B, "Rewind", 0x5B, "Rewind", 94, "<<" },
    { 77, 0x56, "Loop", 0x56, "Cycle", 95, "Loop" },
    { 78, 0x5C, "FastFwd", 0x5C, "FastFwd", 96, ">>" },
    { 79, 0x58, "Prev", 0x57, "Drop", 97, "Save" },
    { 80, 0x59, "Add", 0x58, "Replace", 98, "Undo" },
    { 81, 0x5A, "Next", 0x5A, "Solo", 99, "Enter" },
    { 82, 0x5F, "Record", 0x5F, "Record", 100, "Record" },
    { 83, 0x5E, "Play", 0x5E, "Play", 101, "Play" },
    { 84, 0x5D, "Stop", 0x5D, "Stop", 102, "Stop" },
    { 85, 0x65, "Scrub", 0x65, "Scrub", 103, "Scrub?" },
    { 86, 0x60, "Up", 0x60, "Up", 104, "Up?" },
    { 87, 0x62, "Left", 0x62, "Left", 105, "Left?" },
    { 88, 0x64, "Zoom", 0x64, "Zoom", 106, "Zoom?" },
    { 89, 0x63, "Right", 0x63, "Right", 112, "Right?" },
    { 90, 0x61, "Down", 0x61, "Down", 111, "Down?" },
};
