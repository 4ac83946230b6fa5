/*
 * Binds an on-screen control to its mapping entry through three Values that refer to the entry's
 * type, channel and value properties, and works out its caption from the current mode at each
 * refresh. Edits go through setValue, setMessageType or setChannel, which write the user message
 * map row when the mode is user-defined, then the bound property, then refresh. Until setControl
 * gets a valid entry the button holds detached Values and id -1 and shows no caption.
 */
#include "editor/MappableButton.h"
#include "model/ControlIds.h"
#include "model/ControlOptions.h"
#include "model/ControlValues.h"
#include "model/MappingIds.h"
#include "model/MessageMaps.h"
#include "model/MessageType.h"
#include "model/NameTables.h"
#include "model/SorvikTarsel.h"

namespace
{
    // Read at each call, so captions follow a mode change on their next refresh without rebinding.
    ControlMode getCurrentMode()
    {
        return getControlMode (SorvikTarsel::getInstance()->getMapping());
    }
}

MappableButton::MappableButton (const juce::String& buttonName)
    : juce::TextButton (buttonName)
{
    // Starting unbound gives the Values something to refer to before any entry is bound.
    unbind();
    setColour (buttonColourId, juce::Colour (0xff222222));
    setColour (buttonOnColourId, juce::Colour (0x804455a8));
}

void MappableButton::setControl (juce::ValueTree controlEntry)
{
    if (controlEntry.isValid())
    {
        controlId = ::getControlId (controlEntry);
        // referTo shares the entry's property, so later writes through these Values change the
        // mapping tree itself.
        type.referTo (controlEntry.getPropertyAsValue (MappingIds::type, nullptr));
        channel.referTo (controlEntry.getPropertyAsValue (MappingIds::chan, nullptr));
        value.referTo (controlEntry.getPropertyAsValue (MappingIds::value, nullptr));
    }
    else
    {
        unbind();
    }

    refresh();
}

void MappableButton::unbind()
{
    controlId = -1;
    // Type and value fall back to 0 and channel to void, so getValue on an unbound button reads 0.
    type.referTo (juce::Value (juce::var (0)));
    channel.referTo (juce::Value());
    value.referTo (juce::Value (juce::var (0)));
}

int MappableButton::getValue() const
{
    return value.getValue();
}

void MappableButton::refresh()
{
    const auto caption = getDescription();

    if (label != nullptr)
        label->setText (caption, juce::dontSendNotification);
    else
        setButtonText (caption);
}

//==============================================================================
juce::String MappableButton::getDescription() const
{
    // The id is checked before any table lookup; a failed check gives the empty caption.
    return isControlId (controlId) ? describeInMode (getCurrentMode()) : juce::String();
}

juce::String MappableButton::describeInMode (ControlMode mode) const
{
    // In HUI modes the caption is the name of the option holding the control's HUI value, not a
    // MIDI message.
    if (mode.isHui())
        return describeOption (mode, getHuiValueOfControl (mode));

    const auto typeCode = getMapMessageType (mode, controlId);
    const auto data1 = getCurrentMapData1 (controlId);

    // In Logic mode, note messages are named through the option table rather than as note names.
    if (mode == ControlMode::logic && typeCode == MessageType::note)
        return describeOption (mode, data1);

    switch (typeCode)
    {
        // Note numbers 0-127 take their row of the note-name table; any other number is shown as
        // digits.
        case MessageType::note:           return juce::isPositiveAndBelow (data1, 128) ? getNameRow (noteNames, data1)
                                                                                       : juce::String (data1);
        case MessageType::controlChange:  return juce::String::formatted ("CC%d", data1);
        case MessageType::programChange:  return juce::String::formatted ("PC%d", data1);
        // Pitch bend is captioned by its channel, since data1 carries no number for it.
        case MessageType::pitchBend:      return juce::String::formatted ("PB.%d", getMapChannel (mode, controlId));
        default:                          return "eMidiType";
    }
}

// The name of the control option that has this value, or the value itself when no option has it.
juce::String MappableButton::describeOption (ControlMode mode, int optionValue) const
{
    const auto option = findControlOption (mode, kind, optionValue);
    // A negative option index means no option has this value.
    return option >= 0 ? getOptionName (mode, kind, option) : juce::String (optionValue);
}

// A button's HUI value is its entry's "value"; the other controls have one fixed HUI function each.
int MappableButton::getHuiValueOfControl (ControlMode mode) const
{
    const auto kindOfId = getKindOfId (controlId);

    if (kindOfId == ControlKind::button)
        return getValue();

    return getHuiValue (mode, kindOfId, getPositionInKind (controlId));
}

//==============================================================================
void MappableButton::setValue (int newValue)
{
    if (auto* row = findEditableMapRow())
        row->setData1 (newValue);

    // The property is written even when no map row is editable, so the caption changes in every
    // mode.
    value = newValue;
    refresh();
}

void MappableButton::setMessageType (int typeCode)
{
    if (auto* row = findEditableMapRow())
        row->setType (typeCode);

    // The property holds the type's name, looked up through its index, not the raw code.
    type = MessageType::toString (messageTypeIndex (typeCode));
    refresh();
}

void MappableButton::setChannel (int newChannel)
{
    if (auto* row = findEditableMapRow())
        row->setChannel (newChannel);

    channel = newChannel;
    refresh();
}

// Only the user-defined mode's map is edited, and only the row of a bound control.
MessageMapEntry* MappableButton::findEditableMapRow() const
{
    return getCurrentMode().isUserDefined() ? findUserMapRow (controlId) : nullptr;
}

//==============================================================================
void MappableButton::mouseEnter (const juce::MouseEvent&)
{
    // Computed on entry, so the tooltip shows the mapping as it is now.
    if (getToggleState())
        setTooltip (getDescription());
}

void MappableButton::mouseExit (const juce::MouseEvent&)
{
    setTooltip ({});
}
