/*
 * Checks the view that EditorViewTest::createView builds: its children and their texts, and the
 * device and product it starts with. It also checks the layout at both widths and the picture
 * click that toggles between main unit (product 176, 1010 wide) and extender (177, 760 wide,
 * without the control section). Further tests cover the painted panel, the about bubble and box
 * over the logo area, and the selected control's tooltip. Children are read by index constants and
 * pixels from snapshot() images, so every check depends on the view's fixed coordinates.
 */
#include "editor/AboutComponent.h"
#include "editor/SelectedDeviceName.h"
#include "support/EditorViewTest.h"
#include "support/SamePixels.h"

namespace
{
    using EditorView = EditorViewTest;

    // Tooltips show only while the application holds the focus of the X display, so CTest runs
    // the suites named "InForeground" alone (see CMakeLists.txt).
    using EditorViewInForeground = EditorViewTest;

    // Opaque greys sampled from snapshots to tell the panel apart from the surrounding background.
    const juce::Colour panelColour (0xffc8c8c8);
    const juce::Colour backgroundColour (0xffeeeeee);

    // A pixel counts as bubble when all three channels are 0xdf or more. The panel grey (0xc8)
    // fails this test, but the background grey (0xee) passes it, so bubble samples must lie over
    // the panel.
    bool isBubbleWhite (juce::Colour colour)
    {
        return colour.getRed() >= 0xdf && colour.getGreen() >= 0xdf && colour.getBlue() >= 0xdf;
    }
}

TEST_F (EditorView, AddsItsChildrenInOrderWithTheirTexts)
{
    createView();

    // ASSERT first, so that the child index constants used below are known to be in range.
    ASSERT_EQ ((int) numViewChildren, view->getNumChildComponents());
    EXPECT_NE (nullptr, dynamic_cast<MixerSection*> (view->getChildComponent (mixerSectionChild)));
    EXPECT_NE (nullptr, dynamic_cast<ControlSection*> (view->getChildComponent (controlSectionChild)));

    // Each label must show its text in black, be centred and be attached to no component.
    const std::pair<int, const char*> labels[] { { modeLabelChild, "Control Mode" }, { messageLabelChild, "Message" },
                                                 { channelLabelChild, "Channel" }, { typeLabelChild, "Msg Type" } };

    for (const auto& [index, text] : labels)
    {
        auto& label = child<juce::Label> (index);
        EXPECT_EQ (juce::String (text), label.getText());
        EXPECT_EQ (juce::Colour (0xff000000), label.findColour (juce::Label::textColourId)) << text;
        EXPECT_EQ (juce::Justification::centred, label.getJustificationType().getFlags()) << text;
        EXPECT_EQ (nullptr, label.getAttachedComponent()) << text;
    }

    const std::pair<ViewChild, const char*> buttons[] { { saveFileChild, "Save File" }, { loadFileChild, "Load File" },
                                                        { sendDataChild, "Send Data" }, { firmwareUpgradeChild, "Firmware Upgrade" },
                                                        { connectChild, "Connect" } };

    for (const auto& [index, text] : buttons)
        EXPECT_EQ (juce::String (text), button (index).getButtonText());

    // The mode combo starts on the first mode. The message, type and channel combos start empty
    // but enabled, and only the mode and message combos take keyboard focus.
    EXPECT_EQ (juce::String ("1) MCP"), modeCombo().getText());
    EXPECT_TRUE (modeCombo().getWantsKeyboardFocus());
    EXPECT_TRUE (messageCombo().getWantsKeyboardFocus());
    EXPECT_FALSE (typeCombo().getWantsKeyboardFocus());
    EXPECT_FALSE (channelCombo().getWantsKeyboardFocus());

    for (auto* combo : { &messageCombo(), &typeCombo(), &channelCombo() })
    {
        EXPECT_EQ (0, combo->getNumItems());
        EXPECT_TRUE (combo->isEnabled());
    }
}

TEST_F (EditorView, StartsWithoutADeviceAsTheMainUnit)
{
    // Some Synth is not a supported device, so no name is selected and the view opens as the main
    // unit, with the control section at x 540.
    addOutput ("Some Synth");
    createView();

    EXPECT_EQ (juce::String(), selectedDeviceName);
    EXPECT_EQ (176, model().getProductId());
    EXPECT_EQ (juce::Rectangle<int> (0, 0, 1010, 670), view->getBounds());
    EXPECT_TRUE (controlSection().isVisible());
    EXPECT_EQ (juce::Rectangle<int> (540, 22, 450, 670), controlSection().getBounds());
}

TEST_F (EditorView, StartsWithTheFirstSupportedDeviceThatIsAMainUnitOrAnExtender)
{
    addOutput ("Brenmark MIDI Pad");            // the surface's family, but another product
    addOutput ("Sorvik Lumetra Side");
    addOutput ("Sorvik Lumetra");
    createView();

    // The Side unit is taken because it is the first supported unit listed; as the extender it
    // narrows the view to 760 and leaves the control section with empty bounds.
    EXPECT_EQ (juce::String ("Sorvik Lumetra Side"), selectedDeviceName);
    EXPECT_EQ (177, model().getProductId());
    EXPECT_EQ (760, view->getWidth());
    EXPECT_EQ (670, view->getHeight());
    EXPECT_TRUE (controlSection().getBounds().isEmpty());
}

TEST_F (EditorView, KeepsADeviceChosenBeforeItStarts)
{
    struct Case { const char* chosen; int productId; int width; };

    const Case cases[] { { "Sorvik Lumetra", 176, 1010 },
                         { "Sorvik Lumetra Side", 177, 760 },
                         { "Brenmark MIDI Pad", 176, 1010 } };    // any product but the extender shows the main unit

    addOutput ("Sorvik Lumetra Side");
    addOutput ("Sorvik Lumetra");

    for (const auto& c : cases)
    {
        selectedDeviceName = c.chosen;
        // The product is reset to 0 before each view, so the expected value must come from the
        // chosen name and not from the previous case.
        model().setProductId (0);
        createView();

        EXPECT_EQ (juce::String (c.chosen), selectedDeviceName);
        EXPECT_EQ (c.productId, model().getProductId()) << c.chosen;
        EXPECT_EQ (c.width, view->getWidth()) << c.chosen;
    }
}

TEST_F (EditorView, LaysOutItsChildrenAtBothWidths)
{
    struct Bounds { int index; juce::Rectangle<int> mainUnit, extender; };

    // Each row gives a child's bounds at the 1010-wide main unit and at the 760-wide extender.
    // Only the control section differs: it collapses to empty bounds on the extender.
    const Bounds table[]
    {
        { mixerSectionChild,    { 0, 66, 540, 500 },    { 0, 66, 540, 500 } },
        { controlSectionChild,  { 540, 22, 450, 670 },  {} },
        { modeComboChild,       { 25, 605, 200, 22 },   { 25, 605, 200, 22 } },
        { typeComboChild,       { 255, 605, 110, 22 },  { 255, 605, 110, 22 } },
        { channelComboChild,    { 395, 605, 110, 22 },  { 395, 605, 110, 22 } },
        { messageComboChild,    { 535, 605, 200, 22 },  { 535, 605, 200, 22 } },
        { modeLabelChild,       { 25, 585, 200, 22 },   { 25, 585, 200, 22 } },
        { typeLabelChild,       { 255, 585, 110, 22 },  { 255, 585, 110, 22 } },
        { channelLabelChild,    { 395, 585, 110, 22 },  { 395, 585, 110, 22 } },
        { messageLabelChild,    { 535, 585, 200, 22 },  { 535, 585, 200, 22 } },
        { firmwareUpgradeChild, { 35, 637, 94, 23 },    { 35, 637, 94, 23 } },
        { connectChild,         { 313, 637, 94, 23 },   { 313, 637, 94, 23 } },
        { sendDataChild,        { 419, 637, 94, 23 },   { 419, 637, 94, 23 } },
        { loadFileChild,        { 525, 637, 94, 23 },   { 525, 637, 94, 23 } },
        { saveFileChild,        { 631, 637, 94, 23 },   { 631, 637, 94, 23 } },
    };

    createView();
    // The picture area spans x 274..469 and y 24..65 and stays put at both widths; the logo area
    // spans x 55..141 and y 33..57.
    EXPECT_EQ (juce::Rectangle<int> (274, 24, 196, 42), view->getPictureArea());
    EXPECT_EQ (juce::Rectangle<int> (55, 33, 87, 25), view->getLogoArea());

    for (const auto& row : table)
        EXPECT_EQ (row.mainUnit, view->getChildComponent (row.index)->getBounds()) << "child " << row.index;

    // (300, 40) falls inside the picture area, so this click switches to the extender.
    mouseClick (300.0f, 40.0f);
    ASSERT_EQ (juce::Rectangle<int> (0, 0, 760, 670), view->getBounds());
    EXPECT_EQ (juce::Rectangle<int> (274, 24, 196, 42), view->getPictureArea());

    for (const auto& row : table)
        EXPECT_EQ (row.extender, view->getChildComponent (row.index)->getBounds()) << "child " << row.index;
}

TEST_F (EditorView, AClickOnThePictureSwitchesBetweenMainUnitAndExtender)
{
    addOutput ("Sorvik Lumetra");
    createView();
    const auto mainUnitPicture = snapshot().getClippedImage (view->getPictureArea());

    // The inside points are the four corner pixels of the picture area. The outside points lie one
    // pixel beyond each edge, plus one far away, and must change nothing.
    const juce::Point<float> inside[] { { 274.0f, 24.0f }, { 469.0f, 65.0f }, { 274.0f, 65.0f }, { 469.0f, 24.0f } };
    const juce::Point<float> outside[] { { 273.0f, 40.0f }, { 470.0f, 40.0f }, { 300.0f, 23.0f }, { 300.0f, 66.0f }, { 700.0f, 300.0f } };

    // Product, width and control-section visibility must follow the flag, while the selected
    // device name stays the same.
    auto expectShowing = [&] (bool extender)
    {
        EXPECT_EQ (extender ? 177 : 176, model().getProductId());
        EXPECT_EQ (extender ? 760 : 1010, view->getWidth());
        EXPECT_EQ (670, view->getHeight());
        EXPECT_EQ (! extender, controlSection().isVisible());
        EXPECT_EQ (juce::String ("Sorvik Lumetra"), selectedDeviceName);
    };

    // Each inside click toggles the flag, so after the four corners the view is back on the main
    // unit, which the outside clicks then expect.
    auto extender = false;

    for (const auto& point : inside)
    {
        mouseClick (point.x, point.y);
        extender = ! extender;
        SCOPED_TRACE (point.toString());
        expectShowing (extender);

        // The picture should differ from the main unit's snapshot exactly when the extender is
        // showing.
        EXPECT_EQ (! extender, haveSamePixels (mainUnitPicture, snapshot().getClippedImage (view->getPictureArea())));
    }

    for (const auto& point : outside)
    {
        mouseClick (point.x, point.y);
        SCOPED_TRACE (point.toString());
        expectShowing (extender);
    }

    // Clicks on the picture must never open a dialog.
    EXPECT_EQ (nullptr, modalInFront());
}

TEST_F (EditorView, PaintsThePanelAcrossTheViewAtBothWidths)
{
    createView();

    // x 5 and x 1005 lie in the background margins at either side, and x 20 and x 750 lie on the
    // panel. (500, 590) falls inside the channel label's bounds (395..504, 585..606) and must
    // still show the background colour.
    auto image = snapshot();
    EXPECT_EQ (backgroundColour, image.getPixelAt (5, 300));
    EXPECT_EQ (panelColour, image.getPixelAt (20, 300));
    EXPECT_EQ (panelColour, image.getPixelAt (750, 575));
    EXPECT_EQ (backgroundColour, image.getPixelAt (1005, 300));
    EXPECT_EQ (backgroundColour, image.getPixelAt (500, 590));

    // As the extender at 760 wide, the panel now ends between x 740 and x 750.
    mouseClick (300.0f, 40.0f);
    image = snapshot();
    EXPECT_EQ (760, image.getWidth());
    EXPECT_EQ (panelColour, image.getPixelAt (740, 575));
    EXPECT_EQ (backgroundColour, image.getPixelAt (750, 575));
}

TEST_F (EditorView, ShowsTheAboutBubbleOnlyOverTheLogoArea)
{
    createView();

    // Over the drawn logo but outside the reacting area: no bubble at (30, 20).
    mouseMove (30.0f, 30.0f);
    // (30, 30) is left of the logo area, which starts at x 55, so no bubble covers (55, 21) and
    // the pixel keeps the panel colour.
    EXPECT_EQ (panelColour, snapshot().getPixelAt (55, 21));

    // Over the logo area: the bubble sits at the mouse, 10 pixels up.
    mouseMove (60.0f, 40.0f);
    const auto image = snapshot();
    EXPECT_TRUE (isBubbleWhite (image.getPixelAt (85, 31))) << image.getPixelAt (85, 31).toString();
    EXPECT_TRUE (isBubbleWhite (image.getPixelAt (62, 40))) << image.getPixelAt (62, 40).toString();

    // Somewhere else, the bubble goes.
    mouseMove (200.0f, 40.0f);
    // x 200 is past the logo area's right edge at x 141, so the bubble must be gone.
    EXPECT_FALSE (isBubbleWhite (snapshot().getPixelAt (62, 40)));

    // Moving back into the area shows the bubble again at the new spot, and leaving the view hides
    // it.
    mouseMove (100.0f, 50.0f);
    EXPECT_TRUE (isBubbleWhite (snapshot().getPixelAt (102, 50)));
    mouseLeave();
    EXPECT_FALSE (isBubbleWhite (snapshot().getPixelAt (102, 50)));
}

TEST_F (EditorView, AClickOnTheLogoAreaOpensTheAboutBox)
{
    createView();

    // A click at (30, 30), outside the logo area, must not open the about box.
    mouseMove (30.0f, 30.0f);
    mouseClick (30.0f, 30.0f);
    EXPECT_EQ (nullptr, modalInFront());

    mouseMove (100.0f, 50.0f);
    mouseClick (100.0f, 50.0f);

    auto* dialog = dynamic_cast<juce::DialogWindow*> (modalInFront());
    ASSERT_NE (nullptr, dialog);
    EXPECT_EQ (juce::String ("About SorvikLumetra/SorvikLumetraSide Vexa"), dialog->getName());
    EXPECT_NE (nullptr, dynamic_cast<AboutComponent*> (dialog->getContentComponent()));
    EXPECT_FALSE (dialog->isUsingNativeTitleBar());
    EXPECT_FALSE (dialog->isResizable());
    EXPECT_TRUE (view->isCurrentlyBlockedByAnotherModalComponent());
    // The bubble is hidden while the about box is open.
    EXPECT_FALSE (isBubbleWhite (snapshot().getPixelAt (102, 50)));

    // The about box blocks this picture click, so the view stays the 1010-wide main unit.
    mouseClick (300.0f, 40.0f);
    EXPECT_EQ (176, model().getProductId());
    EXPECT_EQ (1010, view->getWidth());

    // Escape must be handled by the dialog; the message loop is then run so that the dismissal
    // finishes before the checks.
    EXPECT_TRUE (static_cast<juce::Component*> (dialog)->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    runMessageLoop();
    EXPECT_EQ (nullptr, modalInFront());
    EXPECT_FALSE (view->isCurrentlyBlockedByAnotherModalComponent());

    // With the box gone, the same click switches to the extender again.
    mouseClick (300.0f, 40.0f);
    EXPECT_EQ (177, model().getProductId());
}

TEST_F (EditorViewInForeground, ShowsTheSelectedControlsTooltipWithoutWaiting)
{
    createView();
    // Control 100 is a fader whose tooltip is PB.1.
    auto& fader = selectControl (100);
    EXPECT_EQ (juce::String ("PB.1"), fader.getTooltip());

    // mouseMove takes view coordinates, so the fader's centre is converted into the view's space.
    const auto centre = view->getLocalArea (&fader, fader.getLocalBounds()).getCentre().toFloat();
    mouseMove (centre.x, centre.y);

    // Looks for any visible TooltipWindow among the desktop's components.
    const auto isTipShowing = []
    {
        auto& desktop = juce::Desktop::getInstance();

        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* tip = dynamic_cast<juce::TooltipWindow*> (desktop.getComponent (i)); tip != nullptr && tip->isVisible())
                return true;

        return false;
    };

    // Tips show only while the application has the focus, which other test processes on the same
    // display may take for a moment; take it back while waiting, far less than the usual 700 ms.
    auto shown = false;

    // Polls in 20 ms steps for at most 30 rounds, bringing the view to the front each time, and
    // stops as soon as a tip shows.
    for (int waited = 0; waited < 600 && ! shown; waited += 20)
    {
        view->toFront (true);
        runMessageLoop (20);
        shown = isTipShowing();
    }

    EXPECT_TRUE (shown);
}
