#pragma once

#include <juce_core/juce_core.h>

/** The constant name tables the editor shows beside MIDI numbers: note and controller names, the
    button function names of each mode, the HUI function names and the control option names. */

/** A table of 128 names, indexed by a MIDI number or a HUI value; a row may be empty. */
using NameTable = const char* const[128];

extern NameTable noteNames;
extern NameTable controllerNames;

/** The MIDI names of program change and pitch bend, which show no name. */
extern NameTable emptyNames;

/** The MIDI name tables by type: noteNames, controllerNames, emptyNames, emptyNames. */
extern const NameTable* const midiNameTables[4];

/** Button function names by note number. */
extern NameTable mcpFunctionNames;
extern NameTable logicFunctionNames;
extern NameTable& userFunctionNames;

/** Function names by HUI value. */
extern NameTable huiFunctionNames;

/** The names of the control options of the Mackie Control family. */
extern const char* const knobOptionNames[8];
extern const char* const jogOptionName;
extern const char* const faderOptionNames[16];
extern const char* const masterFaderOptionNames[2];

/** The text of a row of a name table, or an empty string for a row outside the table. */
template <size_t numRows>
juce::String getNameRow (const char* const (&table)[numRows], int row)
{
    return juce::isPositiveAndBelow (row, (int) numRows) ? juce::String (table[row]) : juce::String();
}
