/*
 * Checks ChooserComponent: its three children and their order, its layout at two sizes, the
 * results its buttons give inside a modal dialog, their lack of effect outside one, and which
 * overridable handlers a click or a list change reaches. PlainChooser keeps the base's handling;
 * RecordingChooser overrides the handlers and only records the calls.
 */
#include "ui/ChooserComponent.h"
#include "support/ModalDialogs.h"
#include <gtest/gtest.h>

namespace
{
    // A chooser with the base's own click handling and a list of two names.
    struct PlainChooser : public ChooserComponent
    {
        PlainChooser() : ChooserComponent ("PlainChooser", "Take")
        {
            // Item IDs start at 1, so First is 1 and Second is 2; nothing gets selected.
            getList().addItemList ({ "First", "Second" }, 1);
        }
    };

    // A chooser that records which of its handlers a click or a change of the list reaches.
    struct RecordingChooser : public ChooserComponent
    {
        RecordingChooser() : ChooserComponent ("RecordingChooser", "Take")
        {
            getList().addItemList ({ "First", "Second" }, 1);
        }

        // getText gives the item shown after the change.
        void comboBoxChanged (juce::ComboBox* combo) override   { events.add ("list " + combo->getText()); }
        void confirmClicked() override                          { events.add ("confirm"); }
        void cancelClicked() override                           { events.add ("cancel"); }

        juce::StringArray events;
    };

    int runAndClick (ChooserComponent& chooser, const juce::String& buttonText)
    {
        // Runs the chooser in a dialog titled Choose, clicks the named button from the callback
        // and returns the dialog's result.
        return runModalDialog (chooser, "Choose", [&chooser, buttonText] (juce::Component&)
        {
            findButton (chooser, buttonText)->triggerClick();
        });
    }
}

TEST (ChooserComponent, ShowsTheConfirmingButtonCancelAndTheListInThisOrder)
{
    PlainChooser chooser;

    EXPECT_EQ (chooser.getName(), "PlainChooser");
    ASSERT_EQ (chooser.getNumChildComponents(), 3);
    EXPECT_EQ (chooser.getChildComponent (0), findButton (chooser, "Take"));
    EXPECT_EQ (chooser.getChildComponent (1), findButton (chooser, "Cancel"));
    EXPECT_EQ (chooser.getChildComponent (2), findComboBox (chooser));

    for (auto* child : chooser.getChildren())
        EXPECT_TRUE (child->isVisible());

    EXPECT_FALSE (findComboBox (chooser)->isTextEditable());
    // addItemList selects nothing, so the index stays -1.
    EXPECT_EQ (findComboBox (chooser)->getSelectedItemIndex(), -1) << "the subclass picks the item shown";
}

TEST (ChooserComponent, LaysOutTheListAcrossTheMiddleAndTheButtonsAtTheBottomRight)
{
    PlainChooser chooser;

    EXPECT_EQ (chooser.getBounds(), juce::Rectangle<int> (0, 0, 300, 200));
    // At 300 x 200 the list is inset 8 on each side (8 + 284 + 8 = 300), and the buttons end 10
    // from the right and the bottom (290, 190).
    EXPECT_EQ (findComboBox (chooser)->getBounds(), juce::Rectangle<int> (8, 76, 284, 24));
    EXPECT_EQ (findButton (chooser, "Take")->getBounds(), juce::Rectangle<int> (90, 160, 100, 30));
    EXPECT_EQ (findButton (chooser, "Cancel")->getBounds(), juce::Rectangle<int> (190, 160, 100, 30));

    chooser.setSize (215, 51);
    // The same insets hold at 215 x 51 (8 + 199 + 8 = 215, buttons ending at 205 and 41); in both
    // sizes the list's top is (height - 48) / 2 rounded down, giving 76 and 1.
    EXPECT_EQ (findComboBox (chooser)->getBounds(), juce::Rectangle<int> (8, 1, 199, 24));
    EXPECT_EQ (findButton (chooser, "Take")->getBounds(), juce::Rectangle<int> (5, 11, 100, 30));
    EXPECT_EQ (findButton (chooser, "Cancel")->getBounds(), juce::Rectangle<int> (105, 11, 100, 30));
}

TEST (ChooserComponent, InADialogTheConfirmingButtonEndsItWithOneAndCancelWithZero)
{
    PlainChooser chooser;
    EXPECT_EQ (runAndClick (chooser, "Take"), 1);
    // The same chooser is put into a second dialog after the first one has ended.
    EXPECT_EQ (runAndClick (chooser, "Cancel"), 0);
}

TEST (ChooserComponent, OutsideADialogTheButtonsDoNothing)
{
    PlainChooser chooser;
    chooser.setVisible (true);

    findButton (chooser, "Take")->triggerClick();
    findButton (chooser, "Cancel")->triggerClick();
    // triggerClick delivers clicks asynchronously, so the loop runs long enough for them to be
    // handled before visibility is checked.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);

    EXPECT_TRUE (chooser.isVisible());
}

TEST (ChooserComponent, ClicksAndPicksReachTheSubclassHandlers)
{
    RecordingChooser chooser;

    findButton (chooser, "Take")->triggerClick();
    findButton (chooser, "Cancel")->triggerClick();
    // Handles the asynchronous clicks first, so they are recorded ahead of the synchronous list
    // change.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    findComboBox (chooser)->setSelectedItemIndex (1, juce::sendNotificationSync);
    // A change made without notification must not reach comboBoxChanged, so only one list event is
    // expected.
    findComboBox (chooser)->setSelectedItemIndex (0, juce::dontSendNotification);

    EXPECT_EQ (chooser.events, juce::StringArray ("confirm", "cancel", "list Second"));
}
