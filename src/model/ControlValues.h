#pragma once

#include "model/ControlKind.h"
#include "model/ControlMode.h"

/** The value tables of the HUI protocol and of the Mackie Control family's control options, and the
    default "value" of every control in every mode. Every lookup gives 0 outside its table. */

/** HUI values by position in kind; a HUI value is the row of huiFunctionNames naming the function. */
extern const juce::uint8 huiButtonValues[101];
extern const juce::uint8 huiKnobValues[8];
extern const juce::uint8 huiJogValue[1];
extern const juce::uint8 huiFaderValues[16];
extern const juce::uint8 huiMasterFaderValues[2];

/** The default HUI values of the control-section buttons (ids 41-90). */
extern const juce::uint8 huiButtonDefaults[50];

/** The values of the named control options of the Mackie Control family, by option number. */
extern const juce::uint8 knobOptionValues[8];
extern const juce::uint8 jogOptionValue[1];
extern const juce::uint8 faderOptionValues[16];
extern const juce::uint8 masterFaderOptionValues[2];

/** The HUI value at a position of a kind; the mode does not change it. */
int getHuiValue (ControlMode mode, ControlKind kind, int position) noexcept;

/** The value of a control option: the HUI value in HUI mode, otherwise the option number itself
    for a button (0-127) and the option value table of any other kind. */
int getOptionValue (ControlMode mode, ControlKind kind, int option) noexcept;

/** The "value" a control entry receives when a mapping's defaults are applied; 0 for an id
    outside 1-108. */
int getDefaultValue (ControlMode mode, int controlId) noexcept;
