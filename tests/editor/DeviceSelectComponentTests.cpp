/*
 * Tests DeviceSelectComponent, which holds Connect and Cancel buttons and a list of outputs,
 * against virtual MIDI ports that stand in for the real ones during each test. runChooser shows
 * the chooser in a modal dialog as the editor does, and answers it from a callback posted to the
 * message loop, which runs once the modal loop is dispatching. A watchdog ends any dialog a failed
 * test leaves open. The tests check which outputs are listed, the layout, and how Connect, Cancel
 * and picks in the list change the chooser's name and the shared selectedDeviceName.
 */
#include "editor/DeviceSelectComponent.h"
#include "editor/SelectedDeviceName.h"
#include "platform/VirtualMidiPorts.h"
#include "support/ModalDialogs.h"
#include "support/ScopedMidiPortsReplacement.h"
#include <gtest/gtest.h>

namespace
{
    juce::ComboBox& deviceList (juce::Component& chooser)
    {
        auto* list = findComboBox (chooser);
        EXPECT_NE (nullptr, list);
        return *list;
    }

    // An ASSERT inside a void helper only returns from the helper; the calling test goes on.
    void click (juce::Component& chooser, const juce::String& text)
    {
        auto* button = findButton (chooser, text);
        ASSERT_NE (nullptr, button) << text;
        button->triggerClick();
    }

    // A user's pick in the list: the list's listeners hear of it.
    void choose (juce::Component& chooser, int itemIndex)
    {
        // sendNotificationSync makes the listeners run before this returns, as they would for a
        // real pick.
        deviceList (chooser).setSelectedItemIndex (itemIndex, juce::sendNotificationSync);
    }

    juce::Component* modalInFront()
    {
        // Index 0 is the front-most modal component, or nullptr when no modal is running.
        return juce::ModalComponentManager::getInstance()->getModalComponent (0);
    }

    // Ends a dialog that a failed test left open, so that the run goes on.
    struct ModalWatchdog final : private juce::Timer
    {
        // The timer starts on construction and stops when the watchdog is destroyed after runModal
        // returns.
        ModalWatchdog()   { startTimer (10000); }

        void timerCallback() override
        {
            // Stopping first makes the failure get reported only once.
            stopTimer();
            ADD_FAILURE() << "the dialog was still open after 10 seconds";

            if (auto* modal = modalInFront())
                modal->exitModalState (-1);
        }
    };

    class DeviceChooser : public testing::Test
    {
    protected:
        // selectedDeviceName is shared between tests, so it is cleared before and after each one
        // to keep a choice from leaking into the next test.
        void SetUp() override      { selectedDeviceName = {}; }
        void TearDown() override   { selectedDeviceName = {}; }

        void addOutputs (std::initializer_list<const char*> names)
        {
            for (auto* name : names)
                ports.addOutput (name, [] (const juce::MidiMessage&) {});
        }

        // Runs the chooser modally as the editor does. Once the dialog is in front, `answer` gets
        // the chooser found inside it.
        static int runChooser (DeviceSelectComponent& chooser, std::function<void (DeviceSelectComponent&)> answer)
        {
            // Posted before runModal, so it runs once the modal loop is dispatching. It can hold
            // the chooser by reference because runModal blocks until the dialog ends.
            juce::MessageManager::callAsync ([&chooser, answer]
            {
                auto* dialog = modalInFront();
                ASSERT_NE (nullptr, dialog);
                EXPECT_EQ (juce::String ("Select your device"), dialog->getName());

                auto* found = findDescendant<DeviceSelectComponent> (*dialog);
                EXPECT_EQ (&chooser, found);

                // If the dialog does not hold this chooser, the dialog is ended with -1 so
                // runModal can still return.
                if (found == nullptr)
                    dialog->exitModalState (-1);
                else
                    answer (*found);
            });

            juce::DialogWindow::LaunchOptions options;
            options.dialogTitle = "Select your device";
            // setNonOwned stops the dialog from deleting the chooser, which lives on the test's
            // stack.
            options.content.setNonOwned (&chooser);
            options.useNativeTitleBar = true;

            // The watchdog stays alive for the whole of runModal.
            ModalWatchdog watchdog;
            return options.runModal();
        }

        VirtualMidiPorts ports;
        ScopedMidiPortsReplacement replacement { ports };
    };
}

TEST_F (DeviceChooser, ListsTheSupportedOutputsAndShowsTheChosenOne)
{
    // Only the two supported names are listed, each once, in the order first seen; the
    // unsupported, empty and blank names drop out. Item ids start at 1.
    addOutputs ({ "USB MIDI Interface", "Sorvik Lumetra", "", "Sorvik Lumetra Side", "Sorvik Lumetra", "  " });
    selectedDeviceName = "Sorvik Lumetra Side";

    DeviceSelectComponent chooser;
    auto& list = deviceList (chooser);

    EXPECT_EQ (juce::String ("DeviceSelectComponent"), chooser.getName());
    ASSERT_EQ (2, list.getNumItems());
    EXPECT_EQ (juce::String ("Sorvik Lumetra"), list.getItemText (0));
    EXPECT_EQ (juce::String ("Sorvik Lumetra Side"), list.getItemText (1));
    EXPECT_EQ (1, list.getItemId (0));
    EXPECT_EQ (2, list.getItemId (1));
    EXPECT_FALSE (list.isTextEditable());

    EXPECT_EQ (1, list.getSelectedItemIndex());
    EXPECT_EQ (juce::String ("Sorvik Lumetra Side"), chooser.getSelectedName());

    // Unknown names and names in a different case both give 0, the same index as the first item.
    EXPECT_EQ (1, chooser.indexOfDevice ("Sorvik Lumetra Side"));
    EXPECT_EQ (0, chooser.indexOfDevice ("sorvik lumetra side")) << "names compare case-sensitively";
    EXPECT_EQ (0, chooser.indexOfDevice ("Sorvik Gone"));
}

TEST_F (DeviceChooser, ChildrenAndLayout)
{
    addOutputs ({ "Sorvik Lumetra" });
    DeviceSelectComponent chooser;

    ASSERT_EQ (3, chooser.getNumChildComponents());
    EXPECT_EQ (findButton (chooser, "Connect"), chooser.getChildComponent (0));
    EXPECT_EQ (findButton (chooser, "Cancel"),  chooser.getChildComponent (1));
    EXPECT_EQ (&deviceList (chooser),           chooser.getChildComponent (2));

    EXPECT_EQ (juce::Rectangle<int> (0, 0, 300, 200), chooser.getBounds());
    // Both sizes fit one rule. The list keeps 8-pixel side margins and sits at (height - 48) / 2
    // rounded down, so 76 at 200 and 126 at 301. The buttons sit 40 pixels above the bottom, at
    // width - 210 and width - 110.
    EXPECT_EQ (juce::Rectangle<int> (8, 76, 284, 24),   deviceList (chooser).getBounds());
    EXPECT_EQ (juce::Rectangle<int> (90, 160, 100, 30), findButton (chooser, "Connect")->getBounds());
    EXPECT_EQ (juce::Rectangle<int> (190, 160, 100, 30), findButton (chooser, "Cancel")->getBounds());

    chooser.setSize (401, 301);
    EXPECT_EQ (juce::Rectangle<int> (8, 126, 385, 24),   deviceList (chooser).getBounds());
    EXPECT_EQ (juce::Rectangle<int> (191, 261, 100, 30), findButton (chooser, "Connect")->getBounds());
    EXPECT_EQ (juce::Rectangle<int> (291, 261, 100, 30), findButton (chooser, "Cancel")->getBounds());
}

TEST_F (DeviceChooser, ConnectWithAChosenDeviceEndsTheDialogWithOne)
{
    addOutputs ({ "Sorvik Lumetra", "Brenmark MIDI 2" });
    selectedDeviceName = "Sorvik Lumetra";

    DeviceSelectComponent chooser;
    const auto result = runChooser (chooser, [] (DeviceSelectComponent& c)
    {
        choose (c, 1);
        EXPECT_EQ (juce::String ("Brenmark MIDI 2"), c.getSelectedName());
        EXPECT_EQ (juce::String ("Sorvik Lumetra"), selectedDeviceName) << "a pick alone stores nothing";
        click (c, "Connect");
    });

    // Connect ends the dialog with result 1 and stores the picked name.
    EXPECT_EQ (1, result);
    EXPECT_EQ (juce::String ("Brenmark MIDI 2"), chooser.getSelectedName());
    EXPECT_EQ (juce::String ("Brenmark MIDI 2"), selectedDeviceName);
}

TEST_F (DeviceChooser, AChosenDeviceThatIsGoneGivesWayToTheFirstListed)
{
    addOutputs ({ "Sorvik Lumetra Side", "Sorvik Lumetra" });
    selectedDeviceName = "Sorvik Lumetra (unplugged)";

    DeviceSelectComponent chooser;
    // A stored name that is not in the list selects the first item, yet getSelectedName keeps
    // returning the stored name until Connect.
    EXPECT_EQ (0, deviceList (chooser).getSelectedItemIndex());
    EXPECT_EQ (juce::String ("Sorvik Lumetra (unplugged)"), chooser.getSelectedName());

    EXPECT_EQ (1, runChooser (chooser, [] (DeviceSelectComponent& c) { click (c, "Connect"); }));
    EXPECT_EQ (juce::String ("Sorvik Lumetra Side"), chooser.getSelectedName());
    EXPECT_EQ (juce::String ("Sorvik Lumetra Side"), selectedDeviceName);
}

TEST_F (DeviceChooser, ConnectWithNoDeviceListedKeepsTheDialogOpenUntilCancel)
{
    addOutputs ({ "USB MIDI Interface", "Brenmark firmware upgrade" });
    selectedDeviceName = "Sorvik Lumetra";

    DeviceSelectComponent chooser;
    EXPECT_EQ (0, deviceList (chooser).getNumItems());
    EXPECT_EQ (-1, deviceList (chooser).getSelectedItemIndex());

    const auto result = runChooser (chooser, [] (DeviceSelectComponent& c)
    {
        // With an empty list, Connect clears the stored name (it was Sorvik Lumetra) but leaves
        // the dialog open. The checks are posted so they run after the click has been handled.
        click (c, "Connect");

        juce::MessageManager::callAsync ([&c]
        {
            EXPECT_EQ (juce::String(), c.getSelectedName());
            EXPECT_EQ (juce::String(), selectedDeviceName);

            auto* dialog = modalInFront();
            ASSERT_NE (nullptr, dialog);
            EXPECT_TRUE (dialog->isParentOf (&c)) << "the dialog stays open";

            click (c, "Cancel");
        });
    });

    // Cancel ends the dialog with 0, and the stored name stays cleared.
    EXPECT_EQ (0, result);
    EXPECT_EQ (juce::String(), selectedDeviceName);
}

TEST_F (DeviceChooser, CancelAfterAnotherPickLeavesTheChosenDevice)
{
    addOutputs ({ "Sorvik Lumetra", "Sorvik Lumetra Side" });
    selectedDeviceName = "Sorvik Lumetra";

    DeviceSelectComponent chooser;
    const auto result = runChooser (chooser, [] (DeviceSelectComponent& c)
    {
        choose (c, 1);
        click (c, "Cancel");
    });

    // After Cancel the chooser still reports the pick, but the stored name keeps its earlier
    // value.
    EXPECT_EQ (0, result);
    EXPECT_EQ (juce::String ("Sorvik Lumetra Side"), chooser.getSelectedName());
    EXPECT_EQ (juce::String ("Sorvik Lumetra"), selectedDeviceName);
}

TEST_F (DeviceChooser, ButtonsOutsideADialogOnlyRecordTheName)
{
    addOutputs ({ "Sorvik Lumetra" });
    DeviceSelectComponent chooser;

    // Outside a dialog, Cancel stores nothing, and Connect stores the selected item, which here is
    // the only name listed.
    chooser.buttonClicked (findButton (chooser, "Cancel"));
    EXPECT_EQ (juce::String(), selectedDeviceName);

    chooser.buttonClicked (findButton (chooser, "Connect"));
    EXPECT_EQ (juce::String ("Sorvik Lumetra"), selectedDeviceName);
    EXPECT_EQ (juce::String ("Sorvik Lumetra"), chooser.getSelectedName());
}
