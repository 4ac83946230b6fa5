/*
 * Drives the view's Firmware Upgrade button through scripted modal answers. One test declines the
 * warning and expects nothing else to open. The other accepts it and expects the upgrader to run
 * for the model's product, centred on the view. ScriptedModals answers each modal in the order the
 * answers were queued with then(), and records what was shown for the checks that follow the
 * click.
 */
#include "firmware/FirmwareUpgradeComponent.h"
#include "support/EditorViewTest.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedModals.h"
#include "support/StringArrayPrinter.h"

namespace
{
    using EditorFirmwareUpgrade = EditorViewTest;

    // Matches by title prefix, so it still finds the upgrader after its title gains a device
    // suffix, as it does after Connect.
    bool isUpgraderWindowOpen()
    {
        for (int i = 0; i < juce::TopLevelWindow::getNumTopLevelWindows(); ++i)
            if (juce::TopLevelWindow::getTopLevelWindow (i)->getName().startsWith ("Firmware Upgrade"))
                return true;

        return false;
    }
}

TEST_F (EditorFirmwareUpgrade, DecliningTheWarningOpensNoUpgrader)
{
    createView();
    ScriptedModals modals;
    // Only one answer is queued, because the warning box should be the only modal when Cancel
    // stops the upgrade.
    modals.then (ScriptedModals::press ("Cancel"));

    click (button (firmwareUpgradeChild));

    // ASSERT rather than EXPECT so that the [0] indexing below never reads past an empty list.
    ASSERT_EQ (modals.getShown().size(), 1u);
    EXPECT_EQ (modals.getShown()[0].title, "Firmware Upgrader about to start");
    EXPECT_TRUE (modals.getShown()[0].message.startsWith ("\n* IMPORTANT WARNING! *\n\n"));
    EXPECT_EQ (modals.getShown()[0].icon, juce::MessageBoxIconType::InfoIcon);
    EXPECT_EQ (modalInFront(), nullptr);
    EXPECT_FALSE (isUpgraderWindowOpen());
}

TEST_F (EditorFirmwareUpgrade, TheUpgraderRunsForTheModelsProductAroundTheView)
{
    ports.addInput ("Some Synth");
    createView();
    // Set after createView, so the upgrader starts for 177 rather than the 176 the view starts
    // with when no supported output is listed.
    model().setProductId (177);

    ScriptedModals modals;
    juce::Rectangle<int> upgraderBounds;
    juce::String titleAfterConnect;

    // Three answers in order: OK on the warning, then the upgrader window itself, then the device
    // list that Connect brings up, where Some Synth is picked.
    modals.then (ScriptedModals::press ("OK"))
          .then ([&] (juce::Component& modal)
                 {
                     // A SafePointer reads as null if the window is deleted before the posted
                     // callback runs.
                     juce::Component::SafePointer<juce::Component> upgraderWindow (&modal);

                     // In test mode, an unknown device is taken for the product the upgrader was started for.
                     juce::MessageManager::callAsync ([&, upgraderWindow]
                     {
                         // These steps are posted to the message loop, so they run after this
                         // handler returns; the casts fail the test if the modal is not a dialog
                         // holding the upgrader.
                         auto* window = dynamic_cast<juce::DialogWindow*> (upgraderWindow.getComponent());
                         ASSERT_NE (window, nullptr);
                         auto* upgrader = dynamic_cast<brenmark::FirmwareUpgradeComponent*> (window->getContentComponent());
                         ASSERT_NE (upgrader, nullptr);

                         upgraderBounds = window->getScreenBounds();
                         upgrader->keyPressed (juce::KeyPress ('T'));
                         upgrader->buttonClicked (findButton (*upgrader, "Connect"));
                         // Read once Connect has returned from the device list; the title names
                         // the extender even though Some Synth was picked, as the comment above
                         // explains.
                         titleAfterConnect = window->getName();
                         // Closing the window ends its modal state, so click() can return to the
                         // checks below.
                         window->closeButtonPressed();
                     });
                 })
          .then (ScriptedModals::choose ("Some Synth", "Select"));

    click (button (firmwareUpgradeChild));

    // The three modals are the warning, the upgrader and the device list.
    EXPECT_EQ (modals.describeShown().size(), 3);
    EXPECT_EQ (modals.getShown()[1].title, "Firmware Upgrade");
    EXPECT_EQ (titleAfterConnect, "Firmware Upgrade: Sorvik Lumetra Side");
    // The window centre may sit up to 2 pixels from the view's centre.
    EXPECT_LE (upgraderBounds.getCentre().getDistanceFrom (view->getScreenBounds().getCentre()), 2);
    EXPECT_EQ (modalInFront(), nullptr);
    EXPECT_FALSE (isUpgraderWindowOpen());
}
