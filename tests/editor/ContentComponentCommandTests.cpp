/*
 * Drives the editor's Send Data, Save File, Load File, reset key and Connect commands through
 * EditorViewTest, and checks their effect on a simulated surface, on the files written, on the
 * model and on the view. SimulatedSurface registers a device on the shared ports, so a send can
 * reach it and its last mapping can be inspected. fileChoosers and ScriptedModals answer the
 * dialogs a command opens, in the order the answers were queued. clickAndAnswer handles the modal
 * device chooser, whose answer must run from the message loop while the dialog is up. Failures are
 * read from the warning box each command shows, and expectAndCloseWarningBox closes that box
 * before the next step.
 */
#include "editor/DeviceSelectComponent.h"
#include "editor/SelectedDeviceName.h"
#include "model/MappingFile.h"
#include "model/MappingIds.h"
#include "model/MessageMaps.h"
#include "support/EditorViewTest.h"
#include "support/ModalDialogs.h"
#include "support/ScheduledActionThread.h"
#include "support/ScriptedModals.h"
#include "support/SimulatedSurface.h"

namespace
{
    using EditorCommands = EditorViewTest;

    // Item ids of the mode combo; HUI is item 3 and is not used in these tests.
    constexpr int mcpItem = 1, logicItem = 2, userDefinedItem = 4;

    juce::String mappingText()
    {
        // The model's mapping as XML text, the reference that saved and loaded files are compared
        // with.
        return juce::ValueTree (SorvikTarsel::getInstance()->getMapping()).toXmlString();
    }

    MessageMapEntry userMapRow (int controlId)
    {
        // Control ids start at 1 while the user map is indexed from 0, so control 91 reads row 90.
        return userMessageMap[(size_t) (controlId - 1)];
    }

    // Clicks the button, then answers the modal dialog that the click opens.
    void clickAndAnswer (juce::Button& button, std::function<void (juce::Component& modal)> answer)
    {
        button.triggerClick();

        // The answer is queued after the click, so when the message loop runs it, the dialog the
        // click opened is already the front modal component.
        juce::MessageManager::callAsync ([answer]
        {
            auto* modal = juce::ModalComponentManager::getInstance()->getModalComponent (0);
            // An ASSERT inside the lambda only leaves the lambda, so a missing dialog fails the
            // test without calling answer.
            ASSERT_NE (nullptr, modal) << "no dialog opened";
            answer (*modal);
        });

        // Runs the message loop so the click and the queued answer are both processed before the
        // caller's checks.
        EditorViewTest::runMessageLoop (100);
    }

    void cancelDeviceDialog (juce::Component& dialog)
    {
        EXPECT_EQ (juce::String ("Select your device"), dialog.getName());
        auto* cancel = findButton (dialog, "Cancel");
        ASSERT_NE (nullptr, cancel);
        cancel->triggerClick();
    }
}

//==============================================================================
TEST_F (EditorCommands, SendDataSendsTheEditedMappingToTheSurface)
{
    SimulatedSurface surface (ports);
    createView();
    // The surface exists before createView, so the view chooses it at start-up.
    ASSERT_EQ (juce::String ("Sorvik Lumetra"), selectedDeviceName);

    pick (modeCombo(), userDefinedItem);
    selectControl (91);
    pick (typeCombo(), 2);       // Pitch
    pick (channelCombo(), 5);
    selectControl (42);
    pick (typeCombo(), 3);       // Program
    pick (messageCombo(), 21);   // 20

    click (button (sendDataChild));

    ASSERT_EQ (1, surface.getNumMappingsReceived());
    const auto mapping = surface.getLastMapping();
    EXPECT_TRUE (mapping.isValid()) << mapping.error;
    // modeCode follows the mode item number (user-defined 4 here, MCP 1 further down). 176 is the
    // product id the connect tests pair with the main unit.
    EXPECT_EQ (4, mapping.modeCode);
    EXPECT_EQ (176, mapping.familyId);
    EXPECT_EQ (5, mapping.getControl (91).channel);
    EXPECT_EQ (1, mapping.getControl (91).typeCode);     // a knob's pitch bend
    // Only the type and channel were edited, so knob 91 keeps its default value 16.
    EXPECT_EQ (16, mapping.getControl (91).value);
    EXPECT_EQ (3, mapping.getControl (42).typeCode);     // a button's program change
    EXPECT_EQ (20, mapping.getControl (42).value);
    EXPECT_EQ (1, mapping.getControl (100).typeCode);    // untouched: pitch bend on channel 1
    EXPECT_EQ (1, mapping.getControl (100).channel);

    // A successful send ends in this warning box, which must be closed before anything else
    // happens.
    expectAndCloseWarningBox ("Send Mapping", "Done!");
}

TEST_F (EditorCommands, SendDataFindsADeviceThatAppearedAfterStartUp)
{
    createView();
    // No device exists at start-up, so none is chosen.
    ASSERT_EQ (juce::String(), selectedDeviceName);

    SimulatedSurface surface (ports, "Sorvik Lumetra Side");
    // The surface appears only after createView, so the send has to look for the device again and
    // find it.
    click (button (sendDataChild));

    EXPECT_EQ (juce::String ("Sorvik Lumetra Side"), selectedDeviceName);
    EXPECT_EQ (1, surface.getNumMappingsReceived());
    expectAndCloseWarningBox ("Send Mapping", "Done!");
}

TEST_F (EditorCommands, SendDataShowsWhyItFailed)
{
    struct Case
    {
        const char* name;
        std::function<void (SimulatedSurface&)> fault;
        const char* message;
    };

    // Each case breaks the send in its own way. Vanishing and then clearing the name leaves no
    // device chosen. Vanishing alone leaves a chosen name with no device behind it. A refusing
    // surface exists but cannot be opened.
    const Case cases[]
    {
        { "no device",       [] (SimulatedSurface& s) { s.vanish(); selectedDeviceName = {}; }, "No device selected" },
        { "vanished device", [] (SimulatedSurface& s) { s.vanish(); },                          "Sorvik Lumetra: device does not exist" },
        { "port in use",     [] (SimulatedSurface& s) { s.setRefusesToOpen (true); },          "Sorvik Lumetra: could not open device" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SimulatedSurface surface (ports);
        // selectedDeviceName outlives each case and the first fault clears it, so it is reset here
        // for createView to choose the fresh surface again.
        selectedDeviceName = {};
        createView();
        ASSERT_EQ (juce::String ("Sorvik Lumetra"), selectedDeviceName);

        c.fault (surface);
        click (button (sendDataChild));

        // No fault lets a mapping through. Each message names the device, except when no device is
        // chosen.
        EXPECT_EQ (0, surface.getNumMappingsReceived());
        expectAndCloseWarningBox ("Send Mapping", c.message);
    }
}

TEST_F (EditorCommands, SendDataReportsASurfaceUnpluggedDuringTheSend)
{
    SimulatedSurface surface (ports);
    createView();

    ScheduledActionThread unplug;
    // Unplugs the surface from another thread while the send is still in progress.
    unplug.schedule (150, [&surface] { surface.vanish(); });
    click (button (sendDataChild));

    // The message count stays under 250, the bound this test sets for a send cut short, and the
    // loss is reported as a vanished device.
    EXPECT_LT (surface.getReceivedMessages().size(), 250);
    expectAndCloseWarningBox ("Send Mapping", "Sorvik Lumetra: device does not exist");
}

//==============================================================================
TEST_F (EditorCommands, SaveFileWritesTheCurrentMappingToTheChosenFile)
{
    createView();
    pick (modeCombo(), userDefinedItem);
    selectControl (91);
    pick (typeCombo(), 2);

    const auto file = files.getChildFile ("edited.vexa");
    // The chooser stub returns this file for the next request and records each request for
    // inspection.
    fileChoosers.answerWith (file);
    click (button (saveFileChild));

    ASSERT_EQ (1u, fileChoosers.getRequests().size());
    const auto& request = fileChoosers.getRequests().front();
    EXPECT_TRUE (request.forSaving);
    EXPECT_EQ (juce::String ("Save Mapping"), request.title);
    EXPECT_EQ (juce::String ("*.vexa"), request.filePatterns);
    // The first save opens the chooser with no starting file or folder.
    EXPECT_EQ (juce::File(), request.initialFileOrFolder);

    // A successful save leaves no dialog in front.
    EXPECT_EQ (nullptr, modalInFront());
    const auto saved = juce::parseXML (file);
    ASSERT_NE (nullptr, saved);
    EXPECT_EQ (mappingText(), juce::ValueTree::fromXml (*saved).toXmlString());
    // The mode is stored by name in the root element's mode attribute.
    EXPECT_EQ (juce::String ("user-defined"), saved->getStringAttribute ("mode"));
}

TEST_F (EditorCommands, SaveFileCancelledOrRefusedWritesNothing)
{
    createView();

    // A cancelled chooser opens no dialog and leaves the temporary folder empty.
    fileChoosers.answerWithCancel();
    click (button (saveFileChild));
    EXPECT_EQ (1u, fileChoosers.getRequests().size());
    EXPECT_EQ (nullptr, modalInFront());
    EXPECT_EQ (0, files.getFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories));

    // A regular file used as a folder makes the write fail, and that file's text must survive.
    const auto notAFolder = files.getChildFile ("plain file");
    ASSERT_TRUE (notAFolder.replaceWithText ("keep me"));
    fileChoosers.answerWith (notAFolder.getChildFile ("mapping.vexa"));
    click (button (saveFileChild));

    expectAndCloseWarningBox ("Save Mapping", "Failed to write mapping file");
    EXPECT_EQ (juce::String ("keep me"), notAFolder.loadFileAsString());
}

TEST_F (EditorCommands, SaveFileAddsTheMappingExtensionToANameWithoutOne)
{
    // A name the user gave an extension of their own keeps it: they asked for that file.
    const struct { const char* typed; const char* written; } cases[]
    {
        { "mymap",      "mymap.vexa" },
        { "mymap.",     "mymap.vexa" },
        { "mymap.vexa", "mymap.vexa" },
        { "MyMap.VEXA", "MyMap.VEXA" },
        { "map.txt",    "map.txt" },
    };

    createView();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        // Each case saves into its own folder, so the folder holds exactly the one file that case
        // wrote.
        const auto folder = files.getChildFile (c.typed + juce::String (" folder"));
        ASSERT_TRUE (folder.createDirectory());

        fileChoosers.answerWith (folder.getChildFile (c.typed));
        click (button (saveFileChild));

        EXPECT_EQ (nullptr, modalInFront());
        const auto written = folder.findChildFiles (juce::File::findFilesAndDirectories, false);
        ASSERT_EQ (1, written.size());
        // Only a name with a missing or empty extension gets .vexa: "mymap." becomes "mymap.vexa"
        // without a doubled dot, while "map.txt" and an upper-case ".VEXA" stay as typed.
        EXPECT_EQ (juce::String (c.written), written[0].getFileName());

        const auto saved = juce::parseXML (written[0]);
        ASSERT_NE (nullptr, saved);
        EXPECT_EQ (mappingText(), juce::ValueTree::fromXml (*saved).toXmlString());
    }
}

TEST_F (EditorCommands, SaveFileAsksAboutReplacingTheFileItWillWrite)
{
    createView();
    const auto existing = files.getChildFile ("mymap.vexa");
    ASSERT_TRUE (existing.replaceWithText ("an older mapping"));
    const auto sameNameWithoutExtension = files.getChildFile ("mymap");
    ASSERT_TRUE (sameNameWithoutExtension.replaceWithText ("notes"));

    // The question names the path with the extension added. Picking "mymap" asks about mymap.vexa,
    // not about the extensionless file that also exists.
    const auto question = "File already exists | There's already a file called: " + existing.getFullPathName()
                            + "\n\nAre you sure you want to overwrite it?";

    // Declined: the save dialog comes back, starting at that file; cancelling it writes nothing.
    ScriptedModals modals;
    // Pressing Cancel on the replace question declines the overwrite.
    modals.then (ScriptedModals::press ("Cancel"));
    // Two chooser answers are queued: first the extensionless name, then a cancel for the chooser
    // that reopens after the decline.
    fileChoosers.answerWith (sameNameWithoutExtension);
    fileChoosers.answerWithCancel();
    click (button (saveFileChild));

    EXPECT_EQ (juce::StringArray (question), modals.describeShown());
    ASSERT_EQ (1u, modals.getShown().size());
    EXPECT_EQ (juce::MessageBoxIconType::WarningIcon, modals.getShown()[0].icon);
    ASSERT_EQ (2u, fileChoosers.getRequests().size());
    EXPECT_TRUE (fileChoosers.getRequests()[1].forSaving);
    // The reopened chooser starts at the file that would have been replaced.
    EXPECT_EQ (existing, fileChoosers.getRequests()[1].initialFileOrFolder);
    EXPECT_EQ (juce::String ("an older mapping"), existing.loadFileAsString());

    // Agreed: the file asked about is the file written.
    modals.clear();
    modals.then (ScriptedModals::press ("Overwrite"));
    fileChoosers.answerWith (sameNameWithoutExtension);
    click (button (saveFileChild));

    EXPECT_EQ (juce::StringArray (question), modals.describeShown());
    EXPECT_EQ (nullptr, modalInFront());
    const auto saved = juce::parseXML (existing);
    ASSERT_NE (nullptr, saved);
    EXPECT_EQ (mappingText(), juce::ValueTree::fromXml (*saved).toXmlString());
    // The extensionless file is untouched and no other file appears, so the folder still holds
    // exactly its two files.
    EXPECT_EQ (juce::String ("notes"), sameNameWithoutExtension.loadFileAsString());
    EXPECT_EQ (2, files.getFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories));
}

//==============================================================================
TEST_F (EditorCommands, LoadFileMakesTheFilesModeCurrentAndRefreshesTheView)
{
    createView();
    pick (modeCombo(), userDefinedItem);
    auto& knob = selectControl (91);
    pick (typeCombo(), 2);
    pick (channelCombo(), 3);

    const auto file = files.getChildFile ("pitch knob.vexa");
    fileChoosers.answerWith (file);
    click (button (saveFileChild));
    ASSERT_TRUE (file.existsAsFile());

    // Resetting the user-defined mode and moving to MCP means the pitch-bend edit checked below
    // can only come from the file.
    view->keyPressed (juce::KeyPress ('r'));
    pick (modeCombo(), mcpItem);
    ASSERT_EQ (juce::String ("CC16"), knob.getDescription());

    fileChoosers.answerWith (file);
    click (button (loadFileChild));

    const auto& request = fileChoosers.getRequests().back();
    EXPECT_FALSE (request.forSaving);
    EXPECT_EQ (juce::String ("Load Mapping"), request.title);
    EXPECT_EQ (juce::String ("*.vexa"), request.filePatterns);

    EXPECT_EQ (nullptr, modalInFront());
    // Loading makes the file's mode current in the model and moves the mode combo to its index 3.
    EXPECT_EQ (ControlMode::userDefined, (int) model().getControlMode());
    EXPECT_EQ (3, modeCombo().getSelectedItemIndex());
    // The row is rebuilt from the file: pitch bend is 0xe0 plus the channel minus one, so channel
    // 3 gives 0xe2, and the value 16 is kept.
    EXPECT_EQ (MessageMapEntry ({ 14, 0xe2, 16 }), userMapRow (91));
    EXPECT_EQ (juce::String ("PB.3"), knob.getDescription());
    // The selection survives the load and the selectors are refilled for it: type index 1 is Pitch
    // and channel index 2 is channel 3.
    EXPECT_EQ (&knob, view->getSelectedControl());
    EXPECT_EQ (1, typeCombo().getSelectedItemIndex());
    EXPECT_EQ (2, channelCombo().getSelectedItemIndex());
    EXPECT_TRUE (typeCombo().isEnabled());

    // The view now edits the loaded mapping.
    pick (channelCombo(), 9);
    // An edit made after the load lands in the model's mapping.
    EXPECT_EQ (9, (int) model().getMapping().getControlById (91)[MappingIds::chan]);
}

TEST_F (EditorCommands, LoadFileRefusedOrCancelledLeavesEditorAndModelAsTheyWere)
{
    createView();
    pick (modeCombo(), userDefinedItem);
    auto& knob = selectControl (91);
    pick (typeCombo(), 2);

    // Snapshots of the mapping and the user map, compared after both refused loads and the cancel.
    const auto mappingBefore = mappingText();
    const auto mapBefore = userMessageMap;

    const auto saved = files.getChildFile ("saved.vexa");
    // A valid file whose mode name is swapped below for an unsupported one, so the XML reads but
    // the mode is refused.
    ASSERT_TRUE (writeMappingFile (model().getMapping(), saved).wasOk());

    struct Refused { const char* name; juce::String text; const char* message; };

    const Refused refusals[]
    {
        { "notes.vexa", "these are not the mappings you are looking for", "Could not load mapping data" },
        { "cubase.vexa", saved.loadFileAsString().replace ("\"user-defined\"", "\"cubase\""),
          "Could not load mapping data: control mode \"cubase\" is not supported" },
    };

    for (const auto& refused : refusals)
    {
        const auto file = files.getChildFile (refused.name);
        ASSERT_TRUE (file.replaceWithText (refused.text));

        fileChoosers.answerWith (file);
        click (button (loadFileChild));
        expectAndCloseWarningBox ("Load Mapping", refused.message);
    }

    fileChoosers.answerWithCancel();
    click (button (loadFileChild));
    EXPECT_EQ (nullptr, modalInFront());
    // The two refused loads and the cancelled one make three chooser requests.
    EXPECT_EQ (3u, fileChoosers.getRequests().size());

    EXPECT_EQ (mappingBefore, mappingText());
    EXPECT_TRUE (mapBefore == userMessageMap);
    EXPECT_EQ (ControlMode::userDefined, (int) model().getControlMode());
    EXPECT_EQ (3, modeCombo().getSelectedItemIndex());
    EXPECT_EQ (&knob, view->getSelectedControl());
    // "PB.1" shows the pitch-bend edit survived every refused load.
    EXPECT_EQ (juce::String ("PB.1"), knob.getDescription());
    EXPECT_EQ (1, typeCombo().getSelectedItemIndex());
}

//==============================================================================
TEST_F (EditorCommands, ResettingAnotherModeKeepsTheUserDefinedEdits)
{
    SimulatedSurface surface (ports);
    createView();
    pick (modeCombo(), userDefinedItem);
    auto& knob = selectControl (91);
    pick (typeCombo(), 2);       // Pitch
    pick (channelCombo(), 5);

    // Resetting MCP or Logic must touch only that mode's mapping. Each round checks the user edit
    // in the map, in a send and in a saved file.
    for (int otherMode : { mcpItem, logicItem })
    {
        SCOPED_TRACE (otherMode);
        pick (modeCombo(), otherMode);
        view->keyPressed (juce::KeyPress ('r'));
        pick (modeCombo(), userDefinedItem);

        // Pitch bend on channel 5 is 0xe0 + 4 = 0xe4.
        EXPECT_EQ (MessageMapEntry ({ 14, 0xe4, 16 }), userMapRow (91));
        EXPECT_EQ (juce::String ("PB.5"), knob.getDescription());

        click (button (sendDataChild));
        expectAndCloseWarningBox ("Send Mapping", "Done!");
        EXPECT_EQ (5, surface.getLastMapping().getControl (91).channel);
        EXPECT_EQ (1, surface.getLastMapping().getControl (91).typeCode);     // a knob's pitch bend

        const auto file = files.getChildFile ("after reset " + juce::String (otherMode) + ".vexa");
        fileChoosers.answerWith (file);
        click (button (saveFileChild));
        const auto saved = juce::parseXML (file);
        ASSERT_NE (nullptr, saved);
        // Saved controls sit under a "controls" element, one child per control, found by its id
        // attribute.
        const auto* entry = saved->getChildByName ("controls")->getChildByAttribute ("id", "91");
        ASSERT_NE (nullptr, entry);
        EXPECT_EQ (juce::String ("pitch"), entry->getStringAttribute ("type"));
        EXPECT_EQ (juce::String ("5"), entry->getStringAttribute ("chan"));
    }

    // MCP sends its own defaults after its reset, whatever the user-defined mode holds.
    pick (modeCombo(), mcpItem);
    view->keyPressed (juce::KeyPress ('r'));
    click (button (sendDataChild));
    expectAndCloseWarningBox ("Send Mapping", "Done!");
    EXPECT_EQ (1, surface.getLastMapping().modeCode);
    EXPECT_EQ (1, surface.getLastMapping().getControl (91).channel);
    // MCP's reset gives knob 91 a control change on channel 1, not the user edit.
    EXPECT_EQ (2, surface.getLastMapping().getControl (91).typeCode);         // a knob's control change

    // The user-defined mode's own reset still undoes the edit, in the mapping and in the map.
    pick (modeCombo(), userDefinedItem);
    view->keyPressed (juce::KeyPress ('r'));
    // Row 90 of the defaults belongs to control 91.
    EXPECT_EQ (userMessageMapDefaults[90], userMapRow (91));
    EXPECT_EQ (juce::String ("CC16"), knob.getDescription());
    EXPECT_EQ (1, (int) model().getMapping().getControlById (91)[MappingIds::chan]);
}

//==============================================================================
TEST_F (EditorCommands, ConnectThenCancelBringsTheViewBackToTheChosenDevice)
{
    addOutput ("Sorvik Lumetra");
    addOutput ("Sorvik Lumetra Side");
    createView();
    ASSERT_EQ (juce::String ("Sorvik Lumetra"), selectedDeviceName);

    // This click switches the view to product 177, the id the extender reports, away from the
    // chosen main unit.
    mouseClick (300.0f, 40.0f);
    ASSERT_EQ (177, model().getProductId());

    clickAndAnswer (button (connectChild), [] (juce::Component& dialog)
    {
        auto* window = dynamic_cast<juce::DialogWindow*> (&dialog);
        ASSERT_NE (nullptr, window);
        EXPECT_NE (nullptr, dynamic_cast<DeviceSelectComponent*> (window->getContentComponent()));
        EXPECT_FALSE (window->isResizable());
        // The chooser must open at a fixed size, and it is then cancelled.
        expectChooserAtItsOwnSize (dialog);
        cancelDeviceDialog (dialog);
    });

    EXPECT_EQ (nullptr, modalInFront());
    EXPECT_EQ (juce::String ("Sorvik Lumetra"), selectedDeviceName);
    // Cancelling brings back the view of the still-chosen device, product 176 at 1010 pixels wide,
    // undoing the earlier switch.
    EXPECT_EQ (176, model().getProductId());
    EXPECT_EQ (1010, view->getWidth());
    EXPECT_TRUE (controlSection().isVisible());
}

TEST_F (EditorCommands, ConnectToTheExtenderShowsTheExtender)
{
    addOutput ("Sorvik Lumetra");
    SimulatedSurface extender (ports, "Sorvik Lumetra Side");
    createView();

    clickAndAnswer (button (connectChild), [] (juce::Component& dialog)
    {
        auto* list = findComboBox (dialog);
        ASSERT_NE (nullptr, list);
        ASSERT_EQ (juce::StringArray ({ "Sorvik Lumetra", "Sorvik Lumetra Side" }), getItemTexts (*list));
        // The notification is synchronous so the list change is handled before Connect is clicked.
        list->setSelectedItemIndex (1, juce::sendNotificationSync);
        findButton (dialog, "Connect")->triggerClick();
    });

    EXPECT_EQ (nullptr, modalInFront());
    EXPECT_EQ (juce::String ("Sorvik Lumetra Side"), selectedDeviceName);
    EXPECT_EQ (177, model().getProductId());
    EXPECT_EQ (760, view->getWidth());
    // The control section is hidden on the extender.
    EXPECT_FALSE (controlSection().isVisible());

    click (button (sendDataChild));
    EXPECT_EQ (1, extender.getNumMappingsReceived());
    expectAndCloseWarningBox ("Send Mapping", "Done!");
}

TEST_F (EditorCommands, ConnectChoosesAFirstDeviceWhenNoneIsChosen)
{
    createView();
    // The output is added after createView, so only Connect can find it.
    addOutput ("Sorvik Lumetra Side");
    ASSERT_EQ (juce::String(), selectedDeviceName);

    clickAndAnswer (button (connectChild), [] (juce::Component& dialog)
    {
        // The device is already chosen while the dialog is open, and the cancel does not undo that
        // choice.
        EXPECT_EQ (juce::String ("Sorvik Lumetra Side"), selectedDeviceName);
        cancelDeviceDialog (dialog);
    });

    EXPECT_EQ (177, model().getProductId());
    EXPECT_EQ (760, view->getWidth());
}

TEST_F (EditorCommands, ConnectLeavesTheViewAloneWhenTheChosenDeviceIsNoSurfaceItShows)
{
    addOutput ("Brenmark MIDI Pad");
    selectedDeviceName = "Brenmark MIDI Pad";
    createView();
    mouseClick (300.0f, 40.0f);

    // A chosen device the view does not show leaves the extender view from the earlier click in
    // place.
    clickAndAnswer (button (connectChild), cancelDeviceDialog);

    EXPECT_EQ (juce::String ("Brenmark MIDI Pad"), selectedDeviceName);
    EXPECT_EQ (177, model().getProductId());
    EXPECT_EQ (760, view->getWidth());
}
