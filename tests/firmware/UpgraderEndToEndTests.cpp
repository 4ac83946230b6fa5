/*
 * Runs the whole upgrade sequence against a local firmware server and a simulated surface, from
 * Connect through Erase, Activate, Select Version and Upgrade. The fixture publishes a two-entry
 * catalogue and its images before plugging in the surface. Each test opens the window, then queues
 * scripted answers for the dialogs a step will show before clicking that step. The checks then
 * compare the frames and image the surface received and the dialogs shown, and confirm that the
 * window falls back to its start state.
 */
#include "support/UpgraderWindowTest.h"
#include "support/LocalFirmwareServer.h"

namespace
{
    // Both entries share pid 176; version 1.3 points at the generated 1300-byte image and 0.1 at a
    // 100-byte file, which the failure test uses.
    const juce::String catalogue (R"(<catalogue>
  <firmware pid="176" name="Sorvik Lumetra" version="1.3" fw="bin/sorviklumetra_sorviklumetraside_v1.3.bin"/>
  <firmware pid="176" name="Sorvik Lumetra" version="0.1" fw="bin/truncated.bin"/>
</catalogue>)");

    juce::MemoryBlock makeImage (size_t numBytes)
    {
        juce::MemoryBlock image (numBytes);

        // Each byte mixes its position with its 512-byte block number, so a packet placed at the
        // wrong offset would not match: byte 513 is (513 × 13 + 1) & 0xff = 14.
        for (size_t i = 0; i < numBytes; ++i)
            image[i] = (char) ((i * 13 + i / 512) & 0xff);

        return image;
    }
}

class UpgradeStepTest : public UpgraderWindowTest
{
protected:
    UpgradeStepTest()
    {
        // The members, image included, are built before this body runs, so the image can be
        // published here; the surface is plugged in only after the server holds every file.
        server.addFile ("firmware.xml", catalogue);
        server.addFile ("bin/sorviklumetra_sorviklumetraside_v1.3.bin", image);
        server.addFile ("bin/truncated.bin", makeImage (100));
        plugInSurface();
    }

    LocalFirmwareServer server;
    const juce::MemoryBlock image { makeImage (1300) };
};

TEST_F (UpgradeStepTest, LeadsThroughEveryStepToNewFirmwareOnTheDevice)
{
    // The second argument selects server mode, in which the firmware step offers the catalogue's
    // versions.
    openWindow (176, true);

    connectTo ("Sorvik Lumetra");
    EXPECT_EQ (getTitle(), "Firmware Upgrade: Sorvik Lumetra");
    EXPECT_EQ (getEnabledSteps(), juce::StringArray ("Connect", "Erase"));
    // Progress rises by 0.2 per finished step: 0.2 after Connect, 0.6 after Activate and 0.8 after
    // Select Version. The enabled steps form a window of the previous, current and next step.
    EXPECT_DOUBLE_EQ (window->getProgress(), 0.2);

    ASSERT_TRUE (clickStep (1));
    // Erase is expected to ask the device to enter upgrade mode twice, both times with family 176,
    // and to leave it in upgrade mode.
    EXPECT_EQ (surface->getEnterUpgradeFamilyIds(), juce::Array<int> (176, 176));
    EXPECT_EQ (surface->getMode(), SimulatedSurface::Mode::upgrade);
    EXPECT_EQ (getEnabledSteps(), juce::StringArray ("Connect", "Erase", "Activate"));

    // Activate shows the device chooser again, and the script picks the surface's upgrade port.
    modals.then (ScriptedModals::choose (SimulatedSurface::upgradePortName, "Select"));
    ASSERT_TRUE (clickStep (2));
    EXPECT_EQ (getEnabledSteps(), juce::StringArray ("Erase", "Activate", "Select Version"));
    EXPECT_DOUBLE_EQ (window->getProgress(), 0.6);

    modals.then (ScriptedModals::choose ("Sorvik Lumetra v1.3", "Load"));
    ASSERT_TRUE (clickStep (3));
    EXPECT_EQ (getEnabledSteps(), juce::StringArray ("Activate", "Select Version", "Upgrade"));
    EXPECT_DOUBLE_EQ (window->getProgress(), 0.8);

    juce::StringArray enabledAtTheEnd;
    juce::String statusAtTheEnd;
    // Captures the window's state at the moment the success box is up, then dismisses the box with
    // OK.
    modals.then ([&] (juce::Component& box)
    {
        enabledAtTheEnd = getEnabledSteps();
        statusAtTheEnd = window->getStatusText();
        ScriptedModals::press ("OK") (box);
    });
    ASSERT_TRUE (clickStep (4));

    EXPECT_EQ (modals.describeShown(), juce::StringArray ("Choose Your Brenmark Device", "Choose Your Brenmark Device",
                                                          "Firmware Version",
                                                          "Firmware Upgrade Success | Your firmware has been upgraded!"));
    EXPECT_EQ (modals.getShown().back().icon, juce::MessageBoxIconType::InfoIcon);
    // While the box is shown no step is enabled, and the status text is back to its plain form.
    EXPECT_TRUE (enabledAtTheEnd.isEmpty());
    EXPECT_EQ (statusAtTheEnd, "Firmware Upgrade");

    // The 1300-byte image goes out as three packets, so the surface holds 3 × 512 = 1536 bytes;
    // every byte past 1300 must be zero, and the first 1300 must match the image.
    EXPECT_EQ (surface->getFramesReceived(), juce::StringArray ("connect", "erase 70", "packet 0", "packet 1", "packet 2", "reset"));
    EXPECT_TRUE (surface->getErrors().isEmpty()) << surface->getErrors().joinIntoString ("\n");
    auto received = surface->getImage();
    ASSERT_EQ (received.getSize(), 3u * 512u);

    for (auto i = image.getSize(); i < received.getSize(); ++i)
        EXPECT_EQ (received[i], 0) << i;

    received.setSize (image.getSize());
    EXPECT_TRUE (received == image);

    // The window is ready for the next device.
    EXPECT_EQ (window->getCurrentStep(), -1);
    EXPECT_EQ (getEnabledSteps(), juce::StringArray ("Connect"));
    EXPECT_EQ (window->getProgress(), 0.0);
    EXPECT_EQ (window->getStatusText(), "Firmware Upgrade");
    // The title keeps the last device's name, and the check waits for the surface to get back to
    // normal mode.
    EXPECT_EQ (getTitle(), "Firmware Upgrade: Sorvik Lumetra");
    EXPECT_TRUE (surface->waitForMode (SimulatedSurface::Mode::normal));
}

TEST_F (UpgradeStepTest, AFailedTransferShowsItsReasonAndStartsOver)
{
    // The surface starts in upgrade mode, so the test connects to its upgrade port directly and
    // uses setStep to skip Erase.
    switchSurfaceToUpgradeMode();
    openWindow (176, true);

    // A device already in upgrade mode, taken for the launch product in test mode.
    testModeEnabled = true;
    connectTo ("Brenmark firmware upgrade");
    window->setStep (1);
    modals.then (ScriptedModals::choose (SimulatedSurface::upgradePortName, "Select"));
    ASSERT_TRUE (clickStep (2));
    ASSERT_EQ (window->getCurrentStep(), 2);

    // The server's file is too short to be an image: nothing reaches the device.
    modals.then (ScriptedModals::choose ("Sorvik Lumetra v0.1", "Load"))
          .then (ScriptedModals::press ("OK"));
    // Two answers were queued in order: v0.1 in the version dialog, then OK for the error box that
    // the Upgrade step shows; loading the short file still moves the window to step 3.
    ASSERT_TRUE (clickStep (3));
    ASSERT_EQ (window->getCurrentStep(), 3);
    ASSERT_TRUE (clickStep (4));

    // Four dialogs appear: two device choosers, the version dialog and the warning. The 100-byte
    // file is refused before any frame is sent, and the window starts over at step −1 with only
    // Connect enabled.
    ASSERT_EQ (modals.getShown().size(), 4u);
    EXPECT_EQ (modals.getShown()[3].describe(), "Firmware Upgrade Error | Wrong file or cannot find this file!");
    EXPECT_EQ (modals.getShown()[3].icon, juce::MessageBoxIconType::WarningIcon);
    EXPECT_TRUE (surface->getFramesReceived().isEmpty());
    EXPECT_EQ (window->getCurrentStep(), -1);
    EXPECT_EQ (getEnabledSteps(), juce::StringArray ("Connect"));
    EXPECT_EQ (window->getStatusText(), "Firmware Upgrade");
}

TEST_F (UpgradeStepTest, HiddenKeysDoNothingWhileAStepRunsAndWorkOnceItEnds)
{
    openWindow (176, true);

    struct KeysPressed { bool duringStep; juce::String title; bool testMode; size_t numShown; };
    std::vector<KeysPressed> pressed;

    // Each press of F1, M and T must be refused while a step runs; each snapshot records whether a
    // step was running, the title, the test mode and how many dialogs had been shown so far.
    const auto pressHiddenKeys = [&]
    {
        for (const auto& key : { juce::KeyPress (juce::KeyPress::F1Key), juce::KeyPress ('M'), juce::KeyPress ('T') })
            EXPECT_FALSE (window->keyPressed (key));

        pressed.push_back ({ window->isRunningStep(), getTitle(), testModeEnabled, modals.getShown().size() });
    };

    // While Connect waits for the device dialog ...
    modals.then ([&] (juce::Component& deviceDialog)
    {
        // Runs inside the Connect step's device dialog, before any device has been chosen, so the
        // title has no device name yet.
        pressHiddenKeys();
        ScriptedModals::choose ("Sorvik Lumetra", "Select") (deviceDialog);
    });
    ASSERT_TRUE (clickStep (0));

    // Skips Erase by putting the surface into upgrade mode and jumping to step 1.
    switchSurfaceToUpgradeMode();
    window->setStep (1);
    modals.then (ScriptedModals::choose (SimulatedSurface::upgradePortName, "Select"))
          .then (ScriptedModals::choose ("Sorvik Lumetra v1.3", "Load"));
    ASSERT_TRUE (clickStep (2));
    ASSERT_TRUE (clickStep (3));
    ASSERT_EQ (window->getCurrentStep(), 3);

    // ... and while the transfer waits for the device.
    juce::MessageManager::callAsync (pressHiddenKeys);
    // The keys were posted to the message queue, so they run while the Upgrade step waits; the
    // count of three shown dialogs at that moment means the success box has not yet appeared.
    modals.then (ScriptedModals::press ("OK"));
    ASSERT_TRUE (clickStep (4));

    ASSERT_EQ (pressed.size(), 2u);

    for (const auto& keys : pressed)
    {
        EXPECT_TRUE (keys.duringStep);
        EXPECT_FALSE (keys.testMode);
    }

    // The snapshot from Connect has the plain title and the one from Upgrade has the device name;
    // test mode stayed off throughout.
    EXPECT_EQ (pressed[0].title, "Firmware Upgrade");
    EXPECT_EQ (pressed[1].title, "Firmware Upgrade: Sorvik Lumetra");
    EXPECT_EQ (pressed[1].numShown, 3u);
    EXPECT_EQ (modals.describeShown(), juce::StringArray ("Choose Your Brenmark Device", "Choose Your Brenmark Device",
                                                          "Firmware Version",
                                                          "Firmware Upgrade Success | Your firmware has been upgraded!"));
    EXPECT_EQ (surface->getFramesReceived(), juce::StringArray ("connect", "erase 70", "packet 0", "packet 1", "packet 2", "reset"));
    EXPECT_EQ (getTitle(), "Firmware Upgrade: Sorvik Lumetra");

    // Once the step has ended the keys work again, from the modes the window had.
    modals.clear();
    // Once the window is idle, M puts [M] into the title in place of the device name, T turns on
    // test mode and changes the title again, and F1 shows a single box, answered by the OK queued
    // here.
    modals.then (ScriptedModals::press ("OK"));
    EXPECT_FALSE (window->keyPressed (juce::KeyPress ('M')));
    EXPECT_EQ (getTitle(), "Firmware Upgrade [M]");
    EXPECT_FALSE (window->keyPressed (juce::KeyPress ('T')));
    EXPECT_TRUE (testModeEnabled);
    EXPECT_EQ (getTitle(), "Firmware Upgrade.");
    EXPECT_FALSE (window->keyPressed (juce::KeyPress (juce::KeyPress::F1Key)));
    ASSERT_EQ (modals.getShown().size(), 1u);
    EXPECT_EQ (modals.getShown()[0].title, "\n \nBrenmark Firmware Upgrader\n\nV1.19  Build 57");
}
