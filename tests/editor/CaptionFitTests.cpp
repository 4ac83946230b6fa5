/*
 * Checks that every caption, label and button text in the editor view, in the logo's hover bubble
 * and in the about dialog is drawn whole, for both products and every offered mode.
 * expectEveryTextWhole walks the shown texts of a component tree with forEachShownText and asserts
 * drawsWholeText on each one. It returns the components it visited, so a test can also check that
 * particular controls were among them.
 */
#include "support/DrawnText.h"
#include "support/EditorViewTest.h"

namespace
{
    using EditorCaptions = EditorViewTest;

    // Mode combo items are numbered from 1, so mode index m is picked as item m + 1.
    constexpr int numOfferedModes = 4;

    // Every text the component tree shows is drawn whole; returns the components it looked at.
    juce::Array<juce::Component*> expectEveryTextWhole (juce::Component& root)
    {
        juce::Array<juce::Component*> seen;

        forEachShownText (root, [&seen] (juce::Component& component)
        {
            EXPECT_TRUE (drawsWholeText (component));
            seen.add (&component);
        });

        return seen;
    }
}

TEST_F (EditorCaptions, EveryCaptionLabelAndButtonTextIsDrawnWholeInEveryModeOnBothProducts)
{
    createView();

    for (const auto extender : { false, true })
    {
        // The first pass checks the main unit at 1010 pixels wide. This click switches the view to
        // the extender, which must be 760 wide.
        if (extender)
            mouseClick (372.0f, 45.0f);

        ASSERT_EQ (extender ? 760 : 1010, view->getWidth());

        for (int mode = 0; mode < numOfferedModes; ++mode)
        {
            SCOPED_TRACE ((extender ? "extender, mode " : "main unit, mode ") + std::to_string (mode));
            pick (modeCombo(), mode + 1);

            const auto seen = expectEveryTextWhole (*view);

            EXPECT_TRUE (seen.contains (&control (100))) << "fader 1";
            EXPECT_TRUE (seen.contains (&button (firmwareUpgradeChild)));
            EXPECT_TRUE (seen.contains (&messageLabel()));
            // Control 41 has a shown text only on the main unit, so it must be absent from the
            // visited set on the extender.
            EXPECT_EQ (! extender, seen.contains (&control (41)));
        }
    }
}

TEST_F (EditorCaptions, TheSelectorsShowEveryControlsMessageWholeInEveryMode)
{
    createView();

    for (int mode = 0; mode < numOfferedModes; ++mode)
    {
        pick (modeCombo(), mode + 1);

        for (int id = 1; id <= 108; ++id)
        {
            SCOPED_TRACE ("mode " + std::to_string (mode) + ", control " + std::to_string (id));
            view->selectControl (control (id));

            for (auto* selector : { &messageCombo(), &typeCombo(), &channelCombo() })
                expectEveryTextWhole (*selector);
        }
    }
}

TEST_F (EditorCaptions, TheAboutBubbleOverTheLogoReadsWhole)
{
    createView();
    // Hovering over the logo raises the bubble whose text is checked inside the given rectangle.
    mouseMove (60.0f, 40.0f);

    EXPECT_TRUE (drawsWholeText (*view, "About..", { 60.0f, 30.0f, 51.8f, 20.0f }));
}

TEST_F (EditorCaptions, TheAboutBoxShowsItsWindowTitleAndEveryTextWhole)
{
    createView();
    mouseClick (100.0f, 50.0f);

    auto* dialog = dynamic_cast<juce::DialogWindow*> (modalInFront());
    ASSERT_NE (nullptr, dialog);

    EXPECT_TRUE (drawsWholeText (*dialog, dialog->getName(), dialog->getTitleBarArea().toFloat()));

    auto* about = dialog->getContentComponent();
    ASSERT_NE (nullptr, about);
    // The visited count must equal the child count of the about content, so every child there has
    // to show text.
    EXPECT_EQ (about->getNumChildComponents(), expectEveryTextWhole (*about).size());
}
