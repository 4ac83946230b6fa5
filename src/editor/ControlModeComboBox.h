#pragma once

#include "model/ControlMode.h"
#include <juce_gui_basics/juce_gui_basics.h>

// The editor's mode selector: the four modes the editor offers, item index = mode, opening on
// the device model's current mode.
class ControlModeComboBox : public juce::ComboBox
{
public:
    ControlModeComboBox();
    ~ControlModeComboBox() override = default;

    // The mode of the selected item, or -1 when nothing is selected.
    ControlMode getSelectedMode() const;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControlModeComboBox)
};
