/*
 * Tests the device chooser and the name list it draws from, with the fixture's virtual MIDI ports
 * made visible to the code under test. Each test adds its ports before it builds a chooser. It
 * then finds the combo box and the Select and Cancel buttons by their text, and drives them either
 * directly or through a modal run that returns the dialog's result.
 */
#include <gtest/gtest.h>
#include "firmware/MidiDeviceNames.h"
#include "firmware/UpgraderDeviceSelectComponent.h"
#include "platform/VirtualMidiPorts.h"
#include "support/ModalDialogs.h"
#include "support/ScopedMidiPortsReplacement.h"

namespace
{
    // Runs the chooser as a modal dialog under its fixed title and, once it is shown, clicks the
    // button whose text matches; returns the dialog's result, which the tests expect to be 1 for
    // Select and 0 for Cancel. buttonText is captured by value, so the callback holds its own
    // copy.
    int runAndClick (brenmark::DeviceSelectComponent& chooser, const juce::String& buttonText)
    {
        return runModalDialog (chooser, "Choose Your Brenmark Device", [&chooser, buttonText] (juce::Component&)
        {
            findButton (chooser, buttonText)->triggerClick();
        });
    }
}

class UpgraderDeviceSelectTest : public testing::Test
{
protected:
    // Inputs are added in the given order, which the name-list checks rely on, because the results
    // keep first-seen order.
    void addInputs (std::initializer_list<const char*> names)
    {
        for (const auto* name : names)
            ports.addInput (name);
    }

    VirtualMidiPorts ports;
    // Declared after ports, so it is constructed from a fully built ports object and destroyed
    // before it.
    ScopedMidiPortsReplacement replacement { ports };
};

TEST_F (UpgraderDeviceSelectTest, DeviceNamesAreUniqueAndNotBlank)
{
    // The expected list keeps first-seen order and drops empty names, whitespace-only names and
    // exact repeats, while case and trailing-space variants count as different names: seven inputs
    // become four.
    addInputs ({ "Sorvik Lumetra", "", "Sorvik Lumetra", "SORVIK LUMETRA", "   ", "Sorvik Lumetra ", "Arvel Dun" });

    for (const auto* name : { "Out B", "Out A", "Out B", "\t" })
        ports.addOutput (name, [] (const juce::MidiMessage&) {});

    EXPECT_EQ (getMidiDeviceNames (false),
               juce::StringArray ("Sorvik Lumetra", "SORVIK LUMETRA", "Sorvik Lumetra ", "Arvel Dun"));
    // The flag picks outputs here; outputs are not sorted either, so Out B stays ahead of Out A,
    // and the tab-only name is dropped.
    EXPECT_EQ (getMidiDeviceNames (true), juce::StringArray ("Out B", "Out A"));
}

TEST_F (UpgraderDeviceSelectTest, ListsEveryInputOnceAndShowsTheFirst)
{
    addInputs ({ "Brenmark Sorvik Lumetra Side", "Sorvik Lumetra", "Brenmark Sorvik Lumetra Side",
                 "sorvik lumetra", " ", "Some Synth" });
    ports.addOutput ("Output Only", [] (const juce::MidiMessage&) {});

    brenmark::DeviceSelectComponent chooser;
    auto& combo = *findComboBox (chooser);

    EXPECT_EQ (chooser.getName(), "DeviceSelectComponent");
    // The output-only port and the blank input are absent, and the repeated first name appears
    // once; item IDs start at 1, so index 3 has ID 4.
    EXPECT_EQ (getItemTexts (combo), juce::StringArray ("Brenmark Sorvik Lumetra Side", "Sorvik Lumetra",
                                                     "sorvik lumetra", "Some Synth"));
    EXPECT_EQ (combo.getItemId (0), 1);
    EXPECT_EQ (combo.getItemId (3), 4);
    EXPECT_EQ (combo.getText(), "Brenmark Sorvik Lumetra Side");
    EXPECT_EQ (chooser.getSelectedName(), "Brenmark Sorvik Lumetra Side");
    // The first item is selected on construction and its product is already resolved: 177 for the
    // longer name here, against 176 for the shorter one in the next test.
    EXPECT_EQ (chooser.getProductId().getValue(), 177);
}

TEST_F (UpgraderDeviceSelectTest, PickingAnotherInputChangesNameAndProduct)
{
    addInputs ({ "Sorvik Lumetra Side", "Sorvik Lumetra", "Some Synth" });
    brenmark::DeviceSelectComponent chooser;
    auto& combo = *findComboBox (chooser);

    // A synchronous notification makes the chooser update its selected name and product before the
    // call returns, so the checks can follow at once; a name with no known product gives an
    // unknown ID.
    combo.setSelectedItemIndex (1, juce::sendNotificationSync);
    EXPECT_EQ (chooser.getSelectedName(), "Sorvik Lumetra");
    EXPECT_EQ (chooser.getProductId().getValue(), 176);

    combo.setSelectedItemIndex (2, juce::sendNotificationSync);
    EXPECT_EQ (chooser.getSelectedName(), "Some Synth");
    EXPECT_TRUE (chooser.getProductId().isUnknown());
}

TEST_F (UpgraderDeviceSelectTest, NoInputsGiveAnEmptyChoiceThatCanStillBeSelected)
{
    brenmark::DeviceSelectComponent chooser;

    EXPECT_EQ (findComboBox (chooser)->getNumItems(), 0);
    EXPECT_TRUE (chooser.getSelectedName().isEmpty());
    // The empty chooser still reports a product value of 2000, and Select still ends the dialog
    // with 1 and leaves the name empty.
    EXPECT_EQ (chooser.getProductId().getValue(), 2000);

    EXPECT_EQ (runAndClick (chooser, "Select"), 1);
    EXPECT_TRUE (chooser.getSelectedName().isEmpty());
}

TEST_F (UpgraderDeviceSelectTest, SelectEndsTheDialogWithOneAndKeepsTheName)
{
    addInputs ({ "Some Synth", "Brenmark firmware upgrade" });
    brenmark::DeviceSelectComponent chooser;

    const auto result = runModalDialog (chooser, "Choose Your Brenmark Device", [&chooser] (juce::Component&)
    {
        findComboBox (chooser)->setSelectedItemIndex (1, juce::sendNotificationSync);
        findButton (chooser, "Select")->triggerClick();
    });

    EXPECT_EQ (result, 1);
    EXPECT_EQ (chooser.getSelectedName(), "Brenmark firmware upgrade");
}

TEST_F (UpgraderDeviceSelectTest, CancelEndsTheDialogWithZeroAfterAPause)
{
    addInputs ({ "Sorvik Lumetra" });
    brenmark::DeviceSelectComponent chooser;

    const auto start = juce::Time::getMillisecondCounterHiRes();
    EXPECT_EQ (runAndClick (chooser, "Cancel"), 0);
    // Cancel returns 0, but only after at least 300 ms, measured from before the dialog started.
    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - start, 300.0);
}

TEST_F (UpgraderDeviceSelectTest, Layout)
{
    addInputs ({ "Sorvik Lumetra" });
    brenmark::DeviceSelectComponent chooser;

    // The combo spans the width less 8 px on each side (300 − 16 = 284); the two 100 px buttons
    // sit side by side, 10 px from the right and bottom edges, with Select to the left of Cancel
    // (90 + 100 = 190, 190 + 100 = 290, 160 + 30 = 190).
    EXPECT_EQ (chooser.getBounds(), juce::Rectangle<int> (0, 0, 300, 200));
    EXPECT_EQ (findComboBox (chooser)->getBounds(), juce::Rectangle<int> (8, 76, 284, 24));
    EXPECT_EQ (findButton (chooser, "Cancel")->getBounds(), juce::Rectangle<int> (190, 160, 100, 30));
    EXPECT_EQ (findButton (chooser, "Select")->getBounds(), juce::Rectangle<int> (90, 160, 100, 30));
}
