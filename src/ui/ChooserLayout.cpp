/*
 * Uses the same placement arithmetic as ChooserComponent::resized. Bounds is taken by value, so
 * removeFromBottom trims only this copy.
 */
#include "ui/ChooserLayout.h"

void layOutChooser (juce::Rectangle<int> bounds, juce::ComboBox& list,
                    juce::Button& dismissButton, juce::Button& confirmButton)
{
    list.setBounds (8, bounds.getHeight() / 2 - 24, bounds.getWidth() - 16, 24);

    auto buttonStrip = bounds.removeFromBottom (30).translated (-10, -10);
    dismissButton.setBounds (buttonStrip.removeFromRight (100));
    confirmButton.setBounds (buttonStrip.removeFromRight (100));
}
