/*
 * Drives launchFirmwareUpgrader with scripted answers to each modal it shows, in order. The tests
 * cover declining the start warning (no window opens), confirming it (a fixed-size modal window
 * that turns test mode off inside it, restores the switches afterwards and resets the device on
 * close), and trying to close the window while a step's own dialog is open.
 */
#include <gtest/gtest.h>
#include "firmware/FirmwareUpgrader.h"
#include "firmware/FirmwareUpgradeComponent.h"
#include "firmware/UpgraderSwitches.h"
#include "support/ModalDialogs.h"
#include "support/ScopedMidiPortsReplacement.h"
#include "support/ScriptedModals.h"
#include "support/SimulatedSurface.h"
#include "support/StringArrayPrinter.h"

namespace
{
    // Compared in full with the warning text that the launch shows.
    const juce::String warning ("\n* IMPORTANT WARNING! *\n\n"
                                "FAILURE TO FOLLOW THESE INSTRUCTIONS COULD DAMAGE YOUR DEVICE!!\n\n"
                                "- Connect ONLY the device you want to update\n"
                                "- Make sure the power supply is connected (if any)\n"
                                "- Connect device directly to computer (no hub)\n"
                                "- Do not touch device during firmware update");

    // Answers the upgrader's own dialog by running the action from the message loop, so that
    // the action may run steps, with their own dialogs, as a click would.
    ScriptedModals::Answer inTheUpgrader (std::function<void (juce::DialogWindow&, brenmark::FirmwareUpgradeComponent&)> action)
    {
        // The action is run later through callAsync, so it starts from the message loop once the
        // dialog's modal loop is running. The SafePointer turns a dialog deleted in the meantime
        // into a skipped action, and so does a failed cast.
        return [action] (juce::Component& modal)
        {
            juce::Component::SafePointer<juce::Component> dialog (&modal);

            juce::MessageManager::callAsync ([dialog, action]
            {
                if (auto* window = dynamic_cast<juce::DialogWindow*> (dialog.getComponent()))
                    if (auto* upgrader = dynamic_cast<brenmark::FirmwareUpgradeComponent*> (window->getContentComponent()))
                        action (*window, *upgrader);
            });
        };
    }

    bool pressEscape (juce::Component& window)
    {
        // Returns whether the window handled Escape.
        return window.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    }
}

class FirmwareUpgraderLaunchTest : public testing::Test
{
protected:
    VirtualMidiPorts ports;
    // Built after ports and destroyed before them.
    ScopedMidiPortsReplacement replacement { ports };
    ScriptedModals modals;
};

TEST_F (FirmwareUpgraderLaunchTest, DecliningTheWarningOpensNoWindow)
{
    // Set to true so the test can show that declining leaves it unchanged.
    testModeEnabled = true;
    modals.then (ScriptedModals::press ("Cancel"));

    EXPECT_EQ (launchFirmwareUpgrader (176, nullptr, true, true), 0);

    ASSERT_EQ (modals.getShown().size(), 1u);
    EXPECT_EQ (modals.getShown()[0].title, "Firmware Upgrader about to start");
    EXPECT_EQ (modals.getShown()[0].message, warning);
    EXPECT_EQ (modals.getShown()[0].icon, juce::MessageBoxIconType::InfoIcon);
    EXPECT_TRUE (testModeEnabled);
    // Declining must leave no top-level window behind.
    EXPECT_EQ (juce::TopLevelWindow::getNumTopLevelWindows(), 0);
}

TEST_F (FirmwareUpgraderLaunchTest, ConfirmedUpgraderRunsModallyAndResetsTheDeviceWhenClosed)
{
    SimulatedSurface surface (ports);
    const juce::uint8 enterUpgradeMode[] = { 0xf0, 0x1d, 0x03, 0x01, 0x30, 0x00, 0x7f, 0x7f, 0xf7 };
    ports.openOutput (0)->sendMessageNow (juce::MidiMessage (enterUpgradeMode, 9));
    // The launch starts only once the simulated surface reports upgrade mode.
    ASSERT_TRUE (surface.waitForMode (SimulatedSurface::Mode::upgrade));

    testModeEnabled = true;
    // Given a value that is expected to be replaced by currentWindowsVersionIndex() once the
    // launch returns.
    windowsVersionIndex = 7;
    bool testModeInWindow = true;
    juce::Rectangle<int> contentSize;

    modals.then (ScriptedModals::press ("OK"))
          .then (inTheUpgrader ([&] (juce::DialogWindow& window, brenmark::FirmwareUpgradeComponent& upgrader)
                 {
                     // Records test mode as seen inside the window; it is expected to be off even
                     // though it was set true before the launch.
                     testModeInWindow = testModeEnabled;
                     contentSize = upgrader.getLocalBounds();
                     EXPECT_FALSE (window.isResizable());
                     // Escape closes the window and ends the modal run.
                     EXPECT_TRUE (pressEscape (window));
                 }));

    EXPECT_EQ (launchFirmwareUpgrader (176, nullptr, true, true), 0);

    EXPECT_EQ (modals.describeShown(), juce::StringArray ("Firmware Upgrader about to start | " + warning, "Firmware Upgrade"));
    EXPECT_FALSE (testModeInWindow);
    EXPECT_EQ (contentSize, juce::Rectangle<int> (514, 464));
    EXPECT_EQ (windowsVersionIndex, currentWindowsVersionIndex());
    // Closing the window sends exactly one frame, a reset, and the surface then goes back to
    // normal mode.
    EXPECT_EQ (surface.getFramesReceived(), juce::StringArray ("reset"));
    EXPECT_TRUE (surface.waitForMode (SimulatedSurface::Mode::normal));
}

TEST_F (FirmwareUpgraderLaunchTest, TheWindowStaysWhileAStepRuns)
{
    ports.addInput ("Sorvik Lumetra");
    bool closedDuringStep = false;
    bool closedAfterStep = false;
    juce::Component::SafePointer<juce::DialogWindow> upgraderWindow;

    modals.then (inTheUpgrader ([&] (juce::DialogWindow& window, brenmark::FirmwareUpgradeComponent& upgrader)
                 {
                     upgraderWindow = &window;
                     // The Connect step runs inside this call and opens the device chooser, which
                     // the second scripted answer handles. So the window is checked only after the
                     // step has returned.
                     upgrader.buttonClicked (findButton (upgrader, "Connect"));
                     closedAfterStep = upgraderWindow == nullptr || ! upgraderWindow->isVisible();
                     window.closeButtonPressed();
                 }))
          .then ([&] (juce::Component& chooser)
                 {
                     upgraderWindow->closeButtonPressed();
                     pressEscape (*upgraderWindow);
                     // Counts as closed if the window was hidden or stopped being modal while the
                     // chooser was open.
                     closedDuringStep = ! upgraderWindow->isVisible() || ! upgraderWindow->isCurrentlyModal (false);
                     ScriptedModals::choose ("Sorvik Lumetra", "Select") (chooser);
                 });

    EXPECT_EQ (launchFirmwareUpgrader (176, nullptr, false, true), 0);

    EXPECT_EQ (modals.describeShown(), juce::StringArray ("Firmware Upgrade", "Choose Your Brenmark Device"));
    EXPECT_FALSE (closedDuringStep);
    EXPECT_FALSE (closedAfterStep);
    // The close after the step deletes the window, which empties the SafePointer.
    EXPECT_EQ (upgraderWindow, nullptr);
}
