/*
 * Holds the value tables behind control options and turns a mode, kind and position into a value.
 * getHuiValue and getOptionValue read the tables through lookUp, which gives 0 for any index
 * outside a table. getDefaultValue builds on them to pick the value a control gets when a
 * mapping's defaults are applied, by its kind and its position within that kind.
 */
#include "model/ControlValues.h"
#include "model/ControlIds.h"
#include "model/MessageMaps.h"

constexpr juce::uint8 huiButtonValues[101]
{
    18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33,
    34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49,
    50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65,
    66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81,
    82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 97,
    98, 99, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113,
    114, 115, 116, 117, 118
};

constexpr juce::uint8 huiKnobValues[8]          { 9, 10, 11, 12, 13, 14, 15, 16 };
constexpr juce::uint8 huiJogValue[1]            { 0x11 };
// 8 is absent here; it is the master fader's first entry instead.
constexpr juce::uint8 huiFaderValues[16]        { 0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16 };
constexpr juce::uint8 huiMasterFaderValues[2]   { 8, 0x11 };

constexpr juce::uint8 huiButtonDefaults[50]
{
    59, 60, 61, 62, 63, 64, 65, 66, 67, 68,         // ids 41-50
    69, 70, 71, 72, 73, 74, 75, 76, 77, 78,         // ids 51-60
    79, 80, 81, 82, 83, 84, 85, 86, 87, 88,         // ids 61-70
    89, 90, 91, 92, 93, 94, 95, 96, 97, 98,         // ids 71-80
    99, 100, 101, 102, 103, 104, 105, 106, 112, 111 // ids 81-90
};

constexpr juce::uint8 knobOptionValues[8]       { 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17 };
constexpr juce::uint8 jogOptionValue[1]         { 0x3c };
// The first eight options share the value 0, so a reverse lookup of 0 finds option 0.
constexpr juce::uint8 faderOptionValues[16]     { 0, 0, 0, 0, 0, 0, 0, 0,
                                                  0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17 };
constexpr juce::uint8 masterFaderOptionValues[2] { 0x00, 0x3c };

namespace
{
    // The size comes from the array type, so every table is bounded by its own length.
    template <size_t numEntries>
    int lookUp (const juce::uint8 (&table)[numEntries], int index) noexcept
    {
        return juce::isPositiveAndBelow (index, (int) numEntries) ? table[index] : 0;
    }

    constexpr int firstControlSectionPosition = 40;
    constexpr int huiStripButtonOffset = 19;
}

// The mode is unnamed and unused; the kind alone picks the table.
int getHuiValue (ControlMode, ControlKind kind, int position) noexcept
{
    switch (kind)
    {
        case ControlKind::button:       return lookUp (huiButtonValues, position);
        case ControlKind::knob:         return lookUp (huiKnobValues, position);
        case ControlKind::jogWheel:     return lookUp (huiJogValue, position);
        case ControlKind::fader:        return lookUp (huiFaderValues, position);
        case ControlKind::masterFader:  return lookUp (huiMasterFaderValues, position);
        default:                        return 0;
    }
}

int getOptionValue (ControlMode mode, ControlKind kind, int option) noexcept
{
    if (mode.isHui())
        return getHuiValue (mode, kind, option);

    switch (kind)
    {
        // A button's option is its own value, so options 0 to 127 map to themselves and anything
        // else maps to 0.
        case ControlKind::button:       return isInRange (option, 0, 127) ? option : 0;
        case ControlKind::knob:         return lookUp (knobOptionValues, option);
        case ControlKind::jogWheel:     return lookUp (jogOptionValue, option);
        case ControlKind::fader:        return lookUp (faderOptionValues, option);
        case ControlKind::masterFader:  return lookUp (masterFaderOptionValues, option);
        default:                        return 0;
    }
}

int getDefaultValue (ControlMode mode, int controlId) noexcept
{
    if (! isControlId (controlId))
        return 0;

    const auto position = getPositionInKind (controlId);
    const auto kind = getKindOfId (controlId);

    if (kind != ControlKind::button)
        return getOptionValue (mode, kind, position);

    // MCU modes take the button's data byte from the message maps, and every other mode uses the
    // HUI rule below.
    if (mode.isMcu())
        return getButtonData1 (mode, position);

    // Strip buttons (positions 0 to 39) get their position plus 19, so position 5 gives 24.
    // Positions from 40 on read huiButtonDefaults: position 45 reads entry 5, which is 64, and a
    // position past the 50 entries gives 0.
    return position < firstControlSectionPosition ? position + huiStripButtonOffset
                                                  : lookUp (huiButtonDefaults, position - firstControlSectionPosition);
}
