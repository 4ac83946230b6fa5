/*
 * Answers the editor's questions about a control's options in a mode: how many options there are,
 * what each is called, what value it stands for, and which option holds a given value. Counts come
 * from one table row per kind. Each row has separate columns for HUI and the Mackie Control
 * family, and for control options versus message options. Names come from the name tables and
 * values from ControlValues. The two reverse lookups scan the options in turn for the first one
 * whose value matches.
 */
#include "model/ControlOptions.h"
#include "model/ControlValues.h"
#include "model/MessageType.h"
#include "model/NameTables.h"

namespace
{
    struct OptionCounts
    {
        int mcuMessageOptions, huiMessageOptions, mcuControlOptions, huiControlOptions;
    };

    // Rows follow ControlKind's numbering, so a kind's row is its integer value, and
    // findOptionCounts refuses any other number. A knob, for example, has 128 message options
    // outside HUI but only 8 in HUI.
    constexpr OptionCounts optionCounts[ControlKind::numKinds]
    {
        { 128, 90, 128, 101 },  // button
        { 128,  8,   8,   8 },  // knob
        { 128,  1,   1,   1 },  // jog wheel
        { 128, 16,  16,  16 },  // fader
        { 128,  2,   2,   2 }   // master fader
    };

    const OptionCounts* findOptionCounts (ControlKind kind) noexcept
    {
        return juce::isPositiveAndBelow ((int) kind, ControlKind::numKinds) ? &optionCounts[(int) kind] : nullptr;
    }

    // The scan runs upward from option 0, so when values repeat the lowest option wins. For a
    // fader outside HUI, value 0 matches options 0 to 7 and gives 0, and value 0x12 gives 10.
    template <typename ValueOfOption>
    int indexOfOption (int numOptions, int value, ValueOfOption valueOfOption) noexcept
    {
        for (int option = 0; option < numOptions; ++option)
            if (valueOfOption (option) == value)
                return option;

        return -1;
    }
}

juce::String getButtonFunctionName (ControlMode mode, int note)
{
    switch (mode)
    {
        case ControlMode::logic:        return getNameRow (logicFunctionNames, note);
        case ControlMode::userDefined:  return getNameRow (userFunctionNames, note);
        default:                        return getNameRow (mcpFunctionNames, note);
    }
}

juce::String getHuiName (ControlMode mode, ControlKind kind, int position)
{
    // The bound is the Pro Tools count of the kind whatever mode is passed, for example 101
    // positions for a button. Past it the name is empty.
    if (! juce::isPositiveAndBelow (position, getControlOptionCount (ControlMode::proTools, kind)))
        return {};

    return getNameRow (huiFunctionNames, getHuiValue (mode, kind, position));
}

//==============================================================================
int getControlOptionCount (ControlMode mode, ControlKind kind) noexcept
{
    // An unknown kind has no row and so has no options.
    if (const auto* counts = findOptionCounts (kind))
        return mode.isHui() ? counts->huiControlOptions : counts->mcuControlOptions;

    return 0;
}

juce::String getOptionName (ControlMode mode, ControlKind kind, int option)
{
    if (mode.isHui())
        return getHuiName (mode, kind, option);

    switch (kind)
    {
        case ControlKind::button:       return getButtonFunctionName (mode, option);
        case ControlKind::knob:         return getNameRow (knobOptionNames, option);
        case ControlKind::jogWheel:     return jogOptionName;
        case ControlKind::fader:        return getNameRow (faderOptionNames, option);
        case ControlKind::masterFader:  return getNameRow (masterFaderOptionNames, option);
        default:                        return {};
    }
}

int indexOfControlOption (ControlMode mode, ControlKind kind, int value) noexcept
{
    return indexOfOption (getControlOptionCount (mode, kind), value,
                          [&] (int option) { return getOptionValue (mode, kind, option); });
}

int findControlOption (ControlMode mode, ControlKind kind, int value) noexcept
{
    return indexOfControlOption (mode, kind, value);
}

//==============================================================================
int getMessageOptionCount (ControlMode mode, ControlKind kind) noexcept
{
    if (const auto* counts = findOptionCounts (kind))
        return mode.isHui() ? counts->huiMessageOptions : counts->mcuMessageOptions;

    return 0;
}

int getMessageOptionValue (ControlMode mode, ControlKind kind, int option) noexcept
{
    if (! juce::isPositiveAndBelow (option, getMessageOptionCount (mode, kind)))
        return 0;

    return mode.isHui() ? getHuiValue (mode, kind, option) : option;
}

juce::String getMessageOptionText (ControlMode mode, ControlKind kind, int option, int typeCode)
{
    if (! juce::isPositiveAndBelow (option, getMessageOptionCount (mode, kind)))
        return {};

    if (mode.isHui())
        return getHuiName (mode, kind, option);

    const auto isButton = (kind == ControlKind::button);
    // The table index is the type index within the kind, plus one for any kind other than a
    // button. A button with type index 0 reads table 0, while a knob with the same type index
    // reads table 1.
    const auto& midiNames = *midiNameTables[(isButton ? 0 : 1) + getTypeIndexInKind (kind, typeCode)];
    const auto name = getNameRow (midiNames, option);

    // A button's text pairs its message name with its function name, two spaces apart.
    return isButton ? name + "  " + getButtonFunctionName (mode, option) : name;
}

int indexOfMessageOption (ControlMode mode, ControlKind kind, int value) noexcept
{
    return indexOfOption (getMessageOptionCount (mode, kind), value,
                          [&] (int option) { return getMessageOptionValue (mode, kind, option); });
}
