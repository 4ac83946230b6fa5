#pragma once

#include "model/ControlKind.h"
#include "model/ControlMode.h"

/** The options of a control in a mode, as the editor lists and names them: control options (the
    named functions by which a control's value is captioned) and message options (the entries of
    the editor's message list). Numbers outside a table give an empty name or the value 0. */

/** The function name of a note number in a mode: logic and user-defined have their own table,
    every other mode the MCP one. */
juce::String getButtonFunctionName (ControlMode mode, int note);

/** The HUI function name of the HUI value at a position of a kind. */
juce::String getHuiName (ControlMode mode, ControlKind kind, int position);

int getControlOptionCount (ControlMode mode, ControlKind kind) noexcept;
juce::String getOptionName (ControlMode mode, ControlKind kind, int option);

/** The lowest control option whose value equals the value, or -1 when none does. */
int indexOfControlOption (ControlMode mode, ControlKind kind, int value) noexcept;
int findControlOption (ControlMode mode, ControlKind kind, int value) noexcept;

int getMessageOptionCount (ControlMode mode, ControlKind kind) noexcept;

/** The value of a message option: its HUI value in HUI mode, otherwise the option number. */
int getMessageOptionValue (ControlMode mode, ControlKind kind, int option) noexcept;

/** The text of a message option for a control whose map row has the given type code. */
juce::String getMessageOptionText (ControlMode mode, ControlKind kind, int option, int typeCode);

/** The lowest message option whose value equals the value, or -1 when none does. */
int indexOfMessageOption (ControlMode mode, ControlKind kind, int value) noexcept;
