/*
 * Tests the firmware step in its two forms. In server mode it fetches a catalogue, offers the
 * versions for the connected product and downloads the chosen image. In file mode, or when no
 * catalogue is found, it asks for a local .bin file and checks both the file name against the
 * product's rule and what the path actually is. A fixture connects a device and jumps to step 2,
 * so step 3 can be clicked at once, with modal and file-chooser answers queued beforehand.
 * Failures keep the window at step 2, and success moves it to 3.
 */
#include "support/UpgraderWindowTest.h"
#include "support/LocalFirmwareServer.h"
#include "support/ModalDialogs.h"
#include "support/NonRegularFiles.h"
#include "support/Watchdog.h"

namespace
{
    // Only the three pid 176 entries apply to the main device; 1.4 names a file this file never
    // publishes, so choosing it fails the download.
    const juce::String catalogue (R"(<firmwares>
  <firmware pid="177" name="Sorvik Lumetra Side" version="1.2" fw="bin/side_1.2.bin"/>
  <firmware pid="176" name="Sorvik Lumetra" version="1.2" fw="bin/lumetra_1.2.bin"/>
  <firmware pid="176" name="Sorvik Lumetra" version="1.3" fw="bin/lumetra_1.3.bin"/>
  <firmware pid="176" name="Sorvik Lumetra" version="1.4" fw="bin/missing.bin"/>
</firmwares>)");

    // The box text shown for a local file whose name the product's rule refuses.
    const juce::String notMatching ("Load File | Not the matching firmware!");
}

class SelectVersionStepTest : public UpgraderWindowTest
{
protected:
    SelectVersionStepTest()
    {
        // These two inputs exist for every test; some tests add more.
        ports.addInput ("Sorvik Lumetra");
        ports.addInput ("Sorvik Tarsel");
    }

    // Connects to the device and enables the firmware step without going through Erase and
    // Activate.
    void readyForFirmware (const juce::String& deviceName, bool serverMode = true)
    {
        openWindow (176, serverMode);
        connectTo (deviceName);
        window->setStep (2);
        modals.clear();
    }

    LocalFirmwareServer server;
};

using LoadFileStepTest = SelectVersionStepTest;

TEST_F (SelectVersionStepTest, DownloadsTheChosenVersionAndLoadsIt)
{
    server.addFile ("firmware.xml", catalogue);
    // 2048 zero bytes are published as the v1.3 image.
    server.addFile ("bin/lumetra_1.3.bin", juce::MemoryBlock (2048, true));
    readyForFirmware ("Sorvik Lumetra");

    juce::StringArray offered;
    bool selectingWhileChoosing = false;
    int fetchesAfterSecondClick = 0;

    // Inside the version dialog the test records what is offered and the selecting flag, then
    // clicks the step again; the fetch count taken right after must still be the two catalogue
    // requests already made.
    modals.then ([&] (juce::Component& versionDialog)
    {
        expectChooserAtItsOwnSize (versionDialog);
        offered = getItemTexts (*findComboBox (versionDialog));
        selectingWhileChoosing = selectingFirmware;

        // A second click while the step waits does nothing.
        clickStep (3);
        fetchesAfterSecondClick = server.getRequestedPaths().size();

        ScriptedModals::choose ("Sorvik Lumetra v1.3", "Load") (versionDialog);
    });
    ASSERT_TRUE (clickStep (3));

    EXPECT_EQ (modals.describeShown(), juce::StringArray ("Firmware Version"));
    // Only pid 176 entries are offered, in catalogue order, including v1.4 even though its file is
    // absent.
    EXPECT_EQ (offered, juce::StringArray ("Sorvik Lumetra v1.2", "Sorvik Lumetra v1.3", "Sorvik Lumetra v1.4"));
    EXPECT_TRUE (selectingWhileChoosing);
    // selectingFirmware is true only while the dialog is open.
    EXPECT_FALSE (selectingFirmware);
    EXPECT_EQ (fetchesAfterSecondClick, 2);
    // The catalogue is fetched twice and then the chosen image; server mode uses no file chooser,
    // and the enabled steps move on to Activate, Select Version and Upgrade.
    EXPECT_EQ (server.getRequestedPaths(), juce::StringArray ("firmware.xml", "firmware.xml", "bin/lumetra_1.3.bin"));
    EXPECT_TRUE (fileChoosers.getRequests().empty());
    EXPECT_EQ (window->getCurrentStep(), 3);
    EXPECT_EQ (getEnabledSteps(), juce::StringArray ("Activate", "Select Version", "Upgrade"));
}

TEST_F (SelectVersionStepTest, FailedDownloadOrCancelStayAtTheStep)
{
    server.addFile ("firmware.xml", catalogue);
    readyForFirmware ("Sorvik Lumetra");

    // In the first run, v1.4 fails to download and OK dismisses the warning.
    modals.then (ScriptedModals::choose ("Sorvik Lumetra v1.4", "Load")).then (ScriptedModals::press ("OK"));
    ASSERT_TRUE (clickStep (3));

    ASSERT_EQ (modals.describeShown(), juce::StringArray ("Firmware Version", "Firmware Donwload | Could not download firmware file"));
    EXPECT_EQ (modals.getShown()[1].icon, juce::MessageBoxIconType::WarningIcon);
    EXPECT_EQ (window->getCurrentStep(), 2);
    EXPECT_EQ (getEnabledSteps(), juce::StringArray ("Activate", "Select Version"));

    modals.clear();
    // In the second run, Cancel on the version dialog shows nothing more, keeps step 2 and clears
    // the selecting flag.
    modals.then (ScriptedModals::press ("Cancel"));
    ASSERT_TRUE (clickStep (3));

    EXPECT_EQ (modals.describeShown(), juce::StringArray ("Firmware Version"));
    EXPECT_EQ (window->getCurrentStep(), 2);
    EXPECT_FALSE (selectingFirmware);
}

TEST_F (SelectVersionStepTest, AnImageLargerThanTheTransferAcceptsFailsAsADownloadDoes)
{
    server.addFile ("firmware.xml", catalogue);
    server.addFile ("bin/lumetra_1.3.bin", juce::MemoryBlock (63488, true));
    readyForFirmware ("Sorvik Lumetra");

    modals.then (ScriptedModals::choose ("Sorvik Lumetra v1.3", "Load")).then (ScriptedModals::press ("OK"));
    ASSERT_TRUE (clickStep (3));

    // The image is fetched, as the request log shows, yet the 63488-byte file is refused with the
    // same warning as a missing one, and the step stays at 2.
    EXPECT_EQ (modals.describeShown(), juce::StringArray ("Firmware Version", "Firmware Donwload | Could not download firmware file"));
    EXPECT_EQ (server.getRequestedPaths(), juce::StringArray ("firmware.xml", "firmware.xml", "bin/lumetra_1.3.bin"));
    EXPECT_EQ (window->getCurrentStep(), 2);
    EXPECT_EQ (getEnabledSteps(), juce::StringArray ("Activate", "Select Version"));
}

TEST_F (SelectVersionStepTest, WithoutACatalogueTheUserLearnsWhyAndChoosesAFile)
{
    // Only a catalogue under another name is published, so the default fetch fails; the user is
    // told the server is unavailable and then gets an open dialog for *.bin files, and the chosen
    // file moves the window to step 3.
    server.addFile ("firmware-special.xml", catalogue);
    readyForFirmware ("Sorvik Lumetra");

    const auto file = makeFirmwareFile ("sorviklumetra_sorviklumetraside_v1.bin");
    fileChoosers.answerWith (file);
    modals.then (ScriptedModals::press ("OK"));
    ASSERT_TRUE (clickStep (3));

    ASSERT_EQ (modals.describeShown(), juce::StringArray ("Firmware Upgrade | The firmware server is currently unavailable."));
    ASSERT_EQ (fileChoosers.getRequests().size(), 1u);
    const auto& request = fileChoosers.getRequests()[0];
    EXPECT_EQ (request.title, "Choose The Firmware File");
    EXPECT_EQ (request.filePatterns, "*.bin");
    EXPECT_FALSE (request.forSaving);
    EXPECT_EQ (window->getCurrentStep(), 3);

    // The product decides the catalogue: Sorvik Tarsel's has no entry for it.
    modals.clear();
    // Reconnecting shows the device chooser again, and the second device's catalogue is fetched
    // twice. A different message appears, and the file chooser opens on the file chosen before; no
    // answer is queued for that request, and the step stays at 2.
    window->setStep (-1);
    connectTo ("Sorvik Tarsel");
    window->setStep (2);
    modals.then (ScriptedModals::press ("OK"));
    ASSERT_TRUE (clickStep (3));

    EXPECT_EQ (modals.describeShown(),
               juce::StringArray ("Choose Your Brenmark Device",
                                  "Firmware Upgrade | No firmware matches in the server, please try again manually!"));
    ASSERT_EQ (fileChoosers.getRequests().size(), 2u);
    EXPECT_EQ (fileChoosers.getRequests()[1].initialFileOrFolder, file);
    EXPECT_EQ (window->getCurrentStep(), 2);
    EXPECT_EQ (server.getRequestedPaths(), juce::StringArray ("firmware.xml", "firmware-special.xml", "firmware-special.xml"));
}

TEST_F (LoadFileStepTest, TheProductsFileRuleDecides)
{
    ports.addInput ("Sorvik Tarsel S");
    ports.addInput ("Kelvra 3R");

    // Each case pairs one device with one file name, and the rule is per product. One device
    // accepts a name in any case that a similar device refuses, a leading space is tolerated, and
    // one product needs a version part.
    const struct { const char* device; const char* fileName; bool accepted; } cases[] =
    {
        { "Sorvik Tarsel",   "Sorvik_Tarsel_V3.BIN", true },
        { "Sorvik Tarsel S", "Sorvik_Tarsel_V3.BIN", false },
        { "Sorvik Tarsel S", " sorvik_tarsels_v3.bin", true },
        { "Kelvra 3R",       "kelvra_3r.bin",         false },
        { "Kelvra 3R",       "kelvra_3r_v2.bin",      true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.device) + " " + c.fileName);
        // readyForFirmware reopens the window and clears the dialogs, so each case sees only its
        // own. An accepted file shows no dialog and reaches step 3, while a refused one shows the
        // mismatch box and stays at 2.
        readyForFirmware (c.device, false);
        fileChoosers.answerWith (makeFirmwareFile (c.fileName));
        modals.then (ScriptedModals::press ("OK"));

        ASSERT_TRUE (clickStep (3));

        EXPECT_EQ (modals.describeShown(), c.accepted ? juce::StringArray() : juce::StringArray (notMatching));
        EXPECT_EQ (window->getCurrentStep(), c.accepted ? 3 : 2);
    }

    // File mode never contacts the server.
    EXPECT_TRUE (server.getRequestedPaths().isEmpty());
}

TEST_F (LoadFileStepTest, WhatIsNoRegularFileIsRefusedAtOnceWithTheReason)
{
    // Named as the main unit's firmware, so that only what the file is can refuse it.
    const auto pipe = folder.getChildFile ("pipe").getChildFile ("sorviklumetra_sorviklumetraside_v1.bin");
    const auto socket = folder.getChildFile ("socket").getChildFile ("sorviklumetra_sorviklumetraside_v1.bin");
    const auto directory = folder.getChildFile ("folder").getChildFile ("sorviklumetra_sorviklumetraside_v1.bin");
    // Each kind of path lives in its own folder, so all three can carry the same file name; the
    // test stops if any of them cannot be made.
    ASSERT_TRUE (pipe.getParentDirectory().createDirectory() && makeNamedPipe (pipe));
    ASSERT_TRUE (socket.getParentDirectory().createDirectory() && makeSocketFile (socket));
    ASSERT_TRUE (directory.createDirectory());

    // Each path is paired with the reason the warning must give; the last path is never created.
    const struct { juce::File file; const char* reason; } cases[] =
    {
        { pipe,      "it is a named pipe (FIFO), not a file" },
        { socket,    "it is a socket, not a file" },
        { directory, "it is a folder, not a file" },
        { folder.getChildFile ("sorviklumetra_sorviklumetraside_v2.bin"), "the file does not exist" },
    };

    readyForFirmware ("Sorvik Lumetra", false);

    for (const auto& c : cases)
    {
        // Each attempt runs under a 1000 ms watchdog labelled with the path; opening a named pipe
        // for reading can block until a writer appears.
        const Watchdog watchdog ("loading " + c.file.getFullPathName(), 1000);
        fileChoosers.answerWith (c.file);
        modals.then (ScriptedModals::press ("OK"));

        ASSERT_TRUE (clickStep (3));

        // Exactly one warning appears per case, with the reason appended; the step stays at 2, and
        // in this mode the step's button reads Load File.
        ASSERT_EQ (modals.getShown().size(), 1u) << c.reason;
        EXPECT_EQ (modals.getShown()[0].describe(), "Load File | Could not load the firmware file: " + juce::String (c.reason));
        EXPECT_EQ (modals.getShown()[0].icon, juce::MessageBoxIconType::WarningIcon);
        EXPECT_EQ (window->getCurrentStep(), 2);
        EXPECT_EQ (getEnabledSteps(), juce::StringArray ("Activate", "Load File"));
        modals.clear();
    }

    // A real file with the same name then loads with no dialog at all.
    fileChoosers.answerWith (makeFirmwareFile ("sorviklumetra_sorviklumetraside_v1.bin"));
    ASSERT_TRUE (clickStep (3));
    EXPECT_EQ (window->getCurrentStep(), 3);
}

TEST_F (LoadFileStepTest, CancelledChoiceStaysAtTheStep)
{
    readyForFirmware ("Sorvik Lumetra", false);
    // Cancel on the file chooser shows no box at all.
    fileChoosers.answerWithCancel();
    ASSERT_TRUE (clickStep (3));

    EXPECT_TRUE (modals.getShown().empty());
    EXPECT_EQ (fileChoosers.getRequests().size(), 1u);
    EXPECT_EQ (window->getCurrentStep(), 2);
    EXPECT_EQ (getEnabledSteps(), juce::StringArray ("Activate", "Load File"));
}

TEST_F (LoadFileStepTest, TheMKeySwitchesToAFileUntilTheNextConnect)
{
    server.addFile ("firmware.xml", catalogue);
    readyForFirmware ("Sorvik Lumetra");
    // M switches this server-mode window to file mode and marks the title.
    window->keyPressed (juce::KeyPress ('M'));
    EXPECT_EQ (getTitle(), "Firmware Upgrade [M]");

    fileChoosers.answerWithCancel();
    ASSERT_TRUE (clickStep (3));
    EXPECT_EQ (fileChoosers.getRequests().size(), 1u);
    EXPECT_TRUE (server.getRequestedPaths().isEmpty());
    // The next click asks for a file and fetches nothing, while a button with the Select Version
    // text still exists.
    EXPECT_NE (findButton (*window, "Select Version"), nullptr);

    // Connecting again ends file mode: the step fetches the catalogue twice and shows the version
    // dialog, which is cancelled here.
    window->setStep (-1);
    connectTo ("Sorvik Lumetra");
    window->setStep (2);
    modals.then (ScriptedModals::press ("Cancel"));
    ASSERT_TRUE (clickStep (3));
    EXPECT_EQ (server.getRequestedPaths(), juce::StringArray ("firmware.xml", "firmware.xml"));
}

TEST_F (LoadFileStepTest, AnotherDeviceBringsItsOwnFileRule)
{
    const auto tarselFirmware = makeFirmwareFile ("sorvik_tarsel_v3.bin");
    const auto lumetraFirmware = makeFirmwareFile ("sorviklumetra_sorviklumetraside_v2.bin");

    readyForFirmware ("Sorvik Tarsel", false);
    fileChoosers.answerWith (tarselFirmware);
    ASSERT_TRUE (clickStep (3));
    ASSERT_EQ (window->getCurrentStep(), 3);

    window->setStep (-1);
    connectTo ("Sorvik Lumetra");
    window->setStep (2);
    // The two answers are used in order. The first device's file is refused for the second device
    // with the mismatch box, then the next click takes the matching file and reaches step 3.
    fileChoosers.answerWith (tarselFirmware);
    fileChoosers.answerWith (lumetraFirmware);
    modals.then (ScriptedModals::press ("OK"));

    ASSERT_TRUE (clickStep (3));
    EXPECT_EQ (modals.getShown().back().describe(), notMatching);
    EXPECT_EQ (window->getCurrentStep(), 2);

    ASSERT_TRUE (clickStep (3));
    EXPECT_EQ (window->getCurrentStep(), 3);
}
