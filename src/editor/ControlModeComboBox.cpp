/*
 * Fills the mode selector with one numbered item per offered mode, item id mode + 1, and opens it
 * on the device model's current mode.
 */
#include "editor/ControlModeComboBox.h"
#include "model/SorvikTarsel.h"

ControlModeComboBox::ControlModeComboBox()
{
    // Item ids start at 1 because a JUCE ComboBox reserves id 0 for no item, while the item index
    // still equals the mode.
    for (int mode = 0; mode < ControlMode::numOfferedModes; ++mode)
        addItem (juce::String (mode + 1) + ") " + ControlMode (mode).getDisplayName(), mode + 1);

    setSelectedItemIndex (SorvikTarsel::getInstance()->getControlMode(), juce::dontSendNotification);
}

ControlMode ControlModeComboBox::getSelectedMode() const
{
    return getSelectedItemIndex();
}
