/*
 * Checks how the editor view fills its type, channel and message selectors for the selected
 * control in each mode, and how edits flow into the model's mapping, the user message map and the
 * control captions. selectorsCases gives, for each mode item and control, the expected type items,
 * the selected indexes, the message count and selected text, whether editing is enabled, and the
 * message caption. The later tests edit a knob, a button and a fader, and cover the single
 * selection, a mode change and the reset key. They read the model through entryProperty and
 * userMapRow.
 */
#include "model/MappingIds.h"
#include "model/MessageMaps.h"
#include "support/EditorViewTest.h"
#include "support/ModalDialogs.h"

namespace
{
    using EditorEditing = EditorViewTest;

    constexpr int mcpItem = 1, logicItem = 2, huiItem = 3, userDefinedItem = 4;

    // Reads one property of a control's entry in the mapping of the shared SorvikTarsel instance.
    juce::var entryProperty (int controlId, const juce::Identifier& property)
    {
        return SorvikTarsel::getInstance()->getMapping().getControlById (controlId)[property];
    }

    MessageMapEntry userMapRow (int controlId)
    {
        // Control ids start at 1 while map rows start at 0.
        return userMessageMap[(size_t) (controlId - 1)];
    }

    struct SelectorsCase
    {
        int modeItem;
        int controlId;
        juce::StringArray typeItems;
        // An index of -1 means nothing is selected, as in HUI, where type and channel are left
        // unset.
        int typeIndex, channelIndex;
        int numMessages;
        const char* selectedMessage;      // the text of the selected message item; null for none
        bool editable;
        const char* messageCaption;
    };

    // Buttons offer Note, CC and Program; every other control offers CC and Pitch.
    const juce::StringArray buttonTypes { "1) Note", "2) CC", "3) Program" };
    const juce::StringArray otherTypes { "1) CC", "2) Pitch" };

    // Only user-defined allows editing. Logic and HUI caption the list "Function". HUI lists 16
    // messages for control 102 with none selected, and 90 for a button.
    const SelectorsCase selectorsCases[]
    {
        { userDefinedItem, 102, otherTypes, 1, 2, 128, "0) ", true, "Message" },
        { userDefinedItem, 42, buttonTypes, 0, 0, 128, "50)  D(3)  Flip", true, "Message" },
        { userDefinedItem, 91, otherTypes, 0, 0, 128, "16) Gp Control #1", true, "Message" },
        { mcpItem, 102, otherTypes, 1, 2, 128, "0) ", false, "Message" },
        { mcpItem, 42, buttonTypes, 0, 0, 128, "50)  D(3)  Flip", false, "Message" },
        { logicItem, 102, otherTypes, 1, 2, 128, "0) ", false, "Function" },
        { logicItem, 47, buttonTypes, 0, 0, 128, "52)  E(3)  Name/ Value", false, "Function" },
        { huiItem, 102, otherTypes, -1, -1, 16, nullptr, false, "Function" },
        { huiItem, 1, buttonTypes, -1, -1, 90, "REC.1", false, "Function" },
        { huiItem, 42, buttonTypes, -1, -1, 90, "Flip", false, "Function" },
    };
}

TEST_F (EditorEditing, FillsTheSelectorsForTheSelectedControlInEveryMode)
{
    createView();

    for (const auto& c : selectorsCases)
    {
        SCOPED_TRACE ("mode item " + std::to_string (c.modeItem) + ", control " + std::to_string (c.controlId));

        pick (modeCombo(), c.modeItem);
        // Mode items are one above the model's mode index.
        ASSERT_EQ (c.modeItem - 1, (int) model().getControlMode());

        auto& control = selectControl (c.controlId);
        EXPECT_TRUE (control.getToggleState());
        EXPECT_EQ (control.getDescription(), control.getTooltip());

        EXPECT_EQ (c.typeItems, getItemTexts (typeCombo()));
        EXPECT_EQ (c.typeIndex, typeCombo().getSelectedItemIndex());
        // Only the message combo carries a value list, one value per item.
        EXPECT_EQ (0, typeCombo().getValues().size());

        EXPECT_EQ (16, channelCombo().getNumItems());
        EXPECT_EQ (juce::String ("1"), channelCombo().getItemText (0));
        EXPECT_EQ (juce::String ("16"), channelCombo().getItemText (15));
        EXPECT_EQ (c.channelIndex, channelCombo().getSelectedItemIndex());
        EXPECT_EQ (0, channelCombo().getValues().size());

        EXPECT_EQ (c.numMessages, messageCombo().getNumItems());
        EXPECT_EQ (c.numMessages, messageCombo().getValues().size());
        // With no selected message the combo text is not read, so both sides compare as empty
        // strings.
        EXPECT_EQ (juce::String (c.selectedMessage), c.selectedMessage == nullptr ? juce::String()
                                                                                   : messageCombo().getText());
        EXPECT_EQ (c.selectedMessage == nullptr, messageCombo().getSelectedItemIndex() < 0);

        EXPECT_EQ (c.editable, typeCombo().isEnabled());
        EXPECT_EQ (c.editable, channelCombo().isEnabled());
        EXPECT_EQ (c.editable, messageCombo().isEnabled());
        EXPECT_EQ (juce::String (c.messageCaption), messageLabel().getText());
    }
}

TEST_F (EditorEditing, NumbersTheMessagesOutsideHuiAndCarriesTheirValues)
{
    createView();

    pick (modeCombo(), userDefinedItem);
    selectControl (100);
    // Outside HUI each item is prefixed with its number, so item 127 starts "127) " and carries
    // value 127.
    EXPECT_TRUE (messageCombo().getItemText (127).startsWith ("127) "));

    for (int i = 0; i < 128; ++i)
        ASSERT_EQ (i, messageCombo().getValues()[i]);

    pick (modeCombo(), huiItem);
    // HUI items are plain names without numbers; the first still carries value 0.
    EXPECT_EQ (juce::String ("Vol.1"), messageCombo().getItemText (0));
    EXPECT_EQ (juce::String ("Pan.8"), messageCombo().getItemText (15));
    EXPECT_EQ (0, messageCombo().getValues()[0]);
}

TEST_F (EditorEditing, EditsTypeChannelAndMessageOfAKnobIntoMappingMapAndCaption)
{
    createView();
    pick (modeCombo(), userDefinedItem);
    auto& knob = selectControl (91);
    // Item 7's text is kept to show that the list changes when the type becomes Pitch.
    const auto controllerListText = messageCombo().getItemText (7);

    pick (typeCombo(), 2);   // Pitch
    // Pitch bend on channel 1 gives 0xe0, and the value 16 is kept from the default.
    EXPECT_EQ (MessageMapEntry ({ 14, 0xe0, 16 }), userMapRow (91));
    EXPECT_EQ (juce::String ("pitch"), entryProperty (91, MappingIds::type).toString());
    EXPECT_EQ (juce::String ("PB.1"), knob.getDescription());
    EXPECT_NE (controllerListText, messageCombo().getItemText (7));
    EXPECT_EQ (1, typeCombo().getSelectedItemIndex());

    pick (channelCombo(), 5);
    EXPECT_EQ (MessageMapEntry ({ 14, 0xe4, 16 }), userMapRow (91));
    EXPECT_EQ (5, (int) entryProperty (91, MappingIds::chan));
    EXPECT_EQ (juce::String ("PB.5"), knob.getDescription());

    pick (typeCombo(), 1);   // CC
    pick (messageCombo(), 31);
    // Item 31 selects value 30, and CC on channel 5 gives 0xb0 + 4 = 0xb4.
    EXPECT_EQ (MessageMapEntry ({ 11, 0xb4, 30 }), userMapRow (91));
    EXPECT_EQ (juce::String ("cc"), entryProperty (91, MappingIds::type).toString());
    EXPECT_EQ (30, (int) entryProperty (91, MappingIds::value));
    EXPECT_EQ (juce::String ("CC30"), knob.getDescription());

    // The caption also appears on the mixer section's child label at index 4.
    auto* knobLabel = dynamic_cast<juce::Label*> (view->getChildComponent (mixerSectionChild)->getChildComponent (4));
    ASSERT_NE (nullptr, knobLabel);
    EXPECT_EQ (juce::String ("CC30"), knobLabel->getText());
}

TEST_F (EditorEditing, GivesAButtonTheProgramChangeAndAFaderTheControlChange)
{
    createView();
    pick (modeCombo(), userDefinedItem);

    auto& button = selectControl (42);
    pick (typeCombo(), 3);   // Program
    // Program change on channel 1 gives 0xc0, and the button keeps its value 50.
    EXPECT_EQ (MessageMapEntry ({ 12, 0xc0, 50 }), userMapRow (42));
    EXPECT_EQ (juce::String ("PC50"), button.getButtonText());

    auto& fader = selectControl (103);
    // Selecting the fader deselects the button.
    EXPECT_FALSE (button.getToggleState());
    pick (typeCombo(), 1);   // CC
    // The fader keeps its channel across the type change, here 0xb0 + 3, and starts at value 0.
    EXPECT_EQ (MessageMapEntry ({ 11, 0xb3, 0 }), userMapRow (103));
    EXPECT_EQ (juce::String ("cc"), entryProperty (103, MappingIds::type).toString());
    EXPECT_EQ (juce::String ("CC0"), fader.getButtonText());
    EXPECT_EQ (128, messageCombo().getNumItems());
}

TEST_F (EditorEditing, KeepsOneControlSelected)
{
    createView();

    auto& first = selectControl (1);
    auto& second = selectControl (108);
    EXPECT_FALSE (first.getToggleState());
    EXPECT_TRUE (second.getToggleState());
    EXPECT_EQ (&second, view->getSelectedControl());

    // Selecting the selected control again keeps it selected instead of toggling it off.
    selectControl (108);
    EXPECT_TRUE (second.getToggleState());
    EXPECT_EQ (otherTypes, getItemTexts (typeCombo()));
    EXPECT_EQ (juce::String ("PB.9"), second.getTooltip());

    view->deselectAllControls();
    EXPECT_EQ (nullptr, view->getSelectedControl());
}

TEST_F (EditorEditing, IgnoresTheEditingSelectorsWithoutASelectedControl)
{
    createView();
    pick (modeCombo(), userDefinedItem);
    const auto mappingBefore = juce::ValueTree (model().getMapping()).toXmlString();
    const auto mapBefore = userMessageMap;

    for (auto* combo : { &messageCombo(), &typeCombo(), &channelCombo() })
        view->comboBoxChanged (combo);

    EXPECT_EQ (mappingBefore, juce::ValueTree (model().getMapping()).toXmlString());
    EXPECT_TRUE (mapBefore == userMessageMap);
}

TEST_F (EditorEditing, AModeChangeKeepsTheSelectionAndRefillsTheSelectors)
{
    createView();
    auto& fader = selectControl (100);
    // The starting mode allows no edits; user-defined enables them without losing the selection.
    EXPECT_FALSE (typeCombo().isEnabled());

    pick (modeCombo(), userDefinedItem);
    EXPECT_EQ (ControlMode::userDefined, (int) model().getControlMode());
    EXPECT_TRUE (fader.getToggleState());
    EXPECT_EQ (&fader, view->getSelectedControl());
    EXPECT_TRUE (typeCombo().isEnabled());
    EXPECT_EQ (juce::String ("Message"), messageLabel().getText());

    pick (modeCombo(), logicItem);
    EXPECT_EQ (&fader, view->getSelectedControl());
    EXPECT_EQ (juce::String ("Function"), messageLabel().getText());
    EXPECT_EQ (juce::String ("Name/ Value"), control (47).getButtonText());

    pick (modeCombo(), huiItem);
    // HUI leaves the channel unselected, and button captions follow each mode's names.
    EXPECT_EQ (-1, channelCombo().getSelectedItemIndex());
    EXPECT_EQ (juce::String ("Cmd"), control (47).getButtonText());
}

TEST_F (EditorEditing, TheLetterRResetsTheCurrentModesMapping)
{
    createView();
    pick (modeCombo(), userDefinedItem);
    auto& knob = selectControl (91);

    // Typed into the view's window.
    for (auto key : { 'r', 'R' })
    {
        pick (typeCombo(), 2);
        pick (channelCombo(), 7);
        ASSERT_EQ (juce::String ("PB.7"), knob.getDescription());

        // Sent through the peer, the way a typed key reaches the view; both cases of the letter
        // reset.
        EXPECT_FALSE (view->getPeer()->handleKeyPress (juce::KeyPress (key)));

        // The reset restores CC on channel 1 with value 16 and keeps the knob selected.
        EXPECT_EQ (MessageMapEntry ({ 11, 0xb0, 16 }), userMapRow (91)) << key;
        EXPECT_EQ (juce::String ("cc"), entryProperty (91, MappingIds::type).toString());
        EXPECT_EQ (1, (int) entryProperty (91, MappingIds::chan));
        EXPECT_EQ (juce::String ("CC16"), knob.getDescription());
        EXPECT_EQ (0, typeCombo().getSelectedItemIndex());
        EXPECT_EQ (0, channelCombo().getSelectedItemIndex());
        EXPECT_TRUE (knob.getToggleState());
    }

    pick (channelCombo(), 7);
    // Other keys are not handled and leave the channel 7 edit in place.
    EXPECT_FALSE (view->keyPressed (juce::KeyPress ('x')));
    EXPECT_FALSE (view->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (7, (int) entryProperty (91, MappingIds::chan));

    // The view handles R and still passes it on to the enclosing components.
    EXPECT_FALSE (view->keyPressed (juce::KeyPress ('R')));
    // The reset happened even though keyPressed returned false.
    EXPECT_EQ (1, (int) entryProperty (91, MappingIds::chan));
}
