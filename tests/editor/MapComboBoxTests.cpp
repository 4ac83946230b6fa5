/*
 * Pins down two editor widgets. One is a combo box whose selected value is looked up by selected
 * item index in a separate values array, falling back to 0. The other is a command button that is
 * a TextButton with no name and no text.
 */
#include "editor/CommandButton.h"
#include "editor/MapComboBox.h"
#include <gtest/gtest.h>

TEST (MapComboBox, SelectedValueIsTheValueOfTheSelectedItem)
{
    MapComboBox box;
    EXPECT_EQ (juce::String(), box.getName());
    EXPECT_TRUE (box.getValues().isEmpty());

    // Item IDs start at 1 because a JUCE combo box treats 0 as no item. Each value is added in
    // step with its item, so item index i pairs with value index i.
    for (auto [text, value] : { std::pair { "C-1", 0 }, { "C#-1", 1 }, { "G9", 127 } })
    {
        box.addItem (text, box.getNumItems() + 1);
        box.getValues().add (value);
    }

    box.setSelectedItemIndex (2, juce::dontSendNotification);
    EXPECT_EQ (127, box.getSelectedValue());

    box.setSelectedItemIndex (1, juce::dontSendNotification);
    EXPECT_EQ (1, box.getSelectedValue());
}

TEST (MapComboBox, SelectedValueIsZeroWithoutSelectionOrValue)
{
    MapComboBox box;
    EXPECT_EQ (0, box.getSelectedValue());

    box.addItemList ({ "Note", "CC", "Pitch" }, 1);
    EXPECT_EQ (0, box.getSelectedValue()) << "nothing selected";

    box.getValues().add (9);
    box.setSelectedItemIndex (0, juce::dontSendNotification);
    EXPECT_EQ (9, box.getSelectedValue());

    box.setSelectedItemIndex (2, juce::dontSendNotification);
    // Index 2 has no counterpart in the one-entry values array, so the lookup yields 0.
    EXPECT_EQ (0, box.getSelectedValue()) << "more items than values";

    box.clear (juce::dontSendNotification);
    box.getValues().clear();
    EXPECT_EQ (0, box.getSelectedValue());
}

TEST (CommandButton, IsAnEmptyTextButton)
{
    CommandButton button;
    juce::Component& asComponent = button;

    EXPECT_NE (nullptr, dynamic_cast<juce::TextButton*> (&asComponent));
    EXPECT_EQ (juce::String(), button.getName());
    EXPECT_EQ (juce::String(), button.getButtonText());

    juce::TextButton plain;
    EXPECT_EQ (nullptr, dynamic_cast<CommandButton*> (static_cast<juce::Component*> (&plain)));
}
