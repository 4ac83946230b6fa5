#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A selector whose items can each carry an integer value. Whoever fills it keeps the values in
// step with the items: one value per item, in item order.
class MapComboBox : public juce::ComboBox
{
public:
    MapComboBox() = default;
    ~MapComboBox() override = default;

    // The value of the selected item; 0 when nothing is selected or the item has no value.
    int getSelectedValue() const;

    juce::Array<int>& getValues()   { return values; }

private:
    juce::Array<int> values;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MapComboBox)
};
