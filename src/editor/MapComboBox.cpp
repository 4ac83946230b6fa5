/*
 * Reads the value whose position matches the selected item's index.
 */
#include "editor/MapComboBox.h"

int MapComboBox::getSelectedValue() const
{
    const auto index = getSelectedItemIndex();
    return juce::isPositiveAndBelow (index, values.size()) ? values.getUnchecked (index) : 0;
}
