/*
 * Checks the firmware upgrade window through its public methods: status and progress reporting,
 * step names and instructions in each mode, the layout of its 24 children, which step buttons are
 * enabled, how a title suffix reaches the enclosing window, the hidden keys, and the reset block
 * sent when the window is destroyed. Each test builds its own window. The fixture gives every test
 * fresh virtual MIDI ports, because destroying a window writes to whatever upgrade-mode ports
 * exist.
 */
#include <gtest/gtest.h>
#include "firmware/FirmwareUpgradeComponent.h"
#include "firmware/FirmwareUpgradeDialog.h"
#include "firmware/UpgraderSwitches.h"
#include "firmware/UpgradeProtocol.h"
#include "platform/VirtualMidiPorts.h"
#include "support/ModalDialogs.h"
#include "support/ScopedMidiPortsReplacement.h"
#include "support/ScriptedModals.h"
#include "ui/MakerInfo.h"

using brenmark::FirmwareUpgradeComponent;

namespace
{
    // Listed in the order of the server-mode step buttons, steps 0 to 4. It also serves as the
    // expected result when every button is enabled.
    const juce::StringArray serverStepNames { "Connect", "Erase", "Activate", "Select Version", "Upgrade" };

    // Looks up each server-mode button by its text and returns the enabled ones in step order.
    // Each found button is dereferenced as it is, so only pass a window made in server mode; a
    // file-mode window has "Load File" rather than "Select Version".
    juce::StringArray getEnabledStepButtons (FirmwareUpgradeComponent& window)
    {
        juce::StringArray enabled;

        for (const auto& name : serverStepNames)
            if (findButton (window, name)->isEnabled())
                enabled.add (name);

        return enabled;
    }

    // The index must be that of a label, as mapped in ChildrenTextsColoursAndBounds, because the
    // cast result is dereferenced as it is.
    juce::Label& labelAt (FirmwareUpgradeComponent& window, int childIndex)
    {
        return *dynamic_cast<juce::Label*> (window.getChildComponent (childIndex));
    }

    // The window resets the upgrade-mode ports when it goes: every test gives it ports of its own.
    class FirmwareUpgradeComponentTest : public testing::Test
    {
    protected:
        VirtualMidiPorts ports;
        // Declared after ports, so it is built after them and destroyed before them. Windows local
        // to a test body are destroyed before either, so their reset goes to these ports.
        ScopedMidiPortsReplacement replacement { ports };
    };

    // Keys reach the window's content only while its window holds the focus of the X display, so
    // CTest runs the suites named "InForeground" alone (see CMakeLists.txt).
    using FirmwareUpgradeComponentInForeground = FirmwareUpgradeComponentTest;
}

// The transfer fills the last fifth of the bar: progress = 0.8 + 0.2 * sent / total.
TEST_F (FirmwareUpgradeComponentTest, TransferReportsGoToStatusLineAndLastFifthOfProgress)
{
    // The second argument selects server mode, as the serverMode loops below show.
    FirmwareUpgradeComponent window (176, true);
    EXPECT_EQ (window.getStatusText(), "Upgrade Progress");
    EXPECT_EQ (window.getProgress(), 0.0);

    window.setStatusText ("Installing...");
    EXPECT_EQ (window.getStatusText(), "Installing...");

    // Zero bytes sent gives exactly 0.8, which is where setStep (3) leaves the bar.
    window.setTransferProgress (0, 515);
    EXPECT_DOUBLE_EQ (window.getProgress(), 0.8);

    window.setTransferProgress (512, 515);
    EXPECT_DOUBLE_EQ (window.getProgress(), 0.8 + 0.2 * 512.0 / 515.0);

    // The result is not clamped: 1024 of 516 gives 0.8 + 0.2 * 1.984, about 1.197.
    window.setTransferProgress (1024, 516);
    EXPECT_DOUBLE_EQ (window.getProgress(), 0.8 + 0.2 * 1024.0 / 516.0);
}

TEST_F (FirmwareUpgradeComponentTest, StepNamesAndInstructions)
{
    const juce::String loadFileInstruction = juce::String ("Download the latest firmware on \"") + MakerInfo::webAddress
                                               + "\", then click the \"Load File\" button to browse the firmware file.";
    // Steps outside 0..4, such as -1 or 5, give "Invalid Step" and an empty instruction. Among
    // these rows, only step 3 differs by mode.
    const struct { int step; bool serverMode; const char* name; juce::String instruction; } cases[] =
    {
        { -1, true,  "Invalid Step",   {} },
        { 0,  true,  "Connect",        "Please connect your Brenmark device and click \"Connect\" button to create the connection." },
        { 0,  false, "Connect",        "Please connect your Brenmark device and click \"Connect\" button to create the connection." },
        { 1,  true,  "Erase",          "Click \"Erase\" button to enter into \"Firmware upgrade mode\"." },
        { 2,  false, "Activate",       "Click \"Activate\" button to activate the \"Firmware upgrade mode\"." },
        { 3,  true,  "Select Version", "Click \"Select Version\", the process will automatically search for the most up to date "
                                       "firmware for your device at our website." },
        { 3,  false, "Load File",      loadFileInstruction },
        { 4,  true,  "Upgrade",        "Click \"Upgrade\" to start the file upload process." },
        { 5,  false, "Invalid Step",   {} },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (getStepName (c.step, c.serverMode), c.name) << c.step;
        EXPECT_EQ (getStepInstruction (c.step, c.serverMode), c.instruction) << c.step << " " << c.serverMode;
    }
}

TEST_F (FirmwareUpgradeComponentTest, UpgradeModePortNamesAreMatchedWithExactCaseOnlyWhenAsked)
{
    // With exact case, a name matches only when it holds "Brenmark firmware upgrade" in that case;
    // text before or after it is allowed. Without exact case, every name here matches, even the
    // empty one.
    const struct { const char* name; bool matches; } cases[] =
    {
        { "Brenmark firmware upgrade",          true },
        { "Brenmark firmware upgrade 2",        true },
        { "2- Brenmark firmware upgrader",      true },
        { "brenmark firmware upgrade",          false },
        { "Brenmark Firmware Upgrade",          false },
        { "Sorvik Lumetra",                     false },
        { "",                                   false },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (isUpgradeModePortName (c.name, true), c.matches) << c.name;
        EXPECT_TRUE (isUpgradeModePortName (c.name, false)) << c.name;
    }
}

// Child order: 0 is the title, 1 the progress bar, 2 to 16 are five triples (header label, row
// label, instruction), 17 and 18 are the note, and 19 to 23 are the step buttons.
TEST_F (FirmwareUpgradeComponentTest, ChildrenTextsColoursAndBounds)
{
    for (const auto serverMode : { true, false })
    {
        FirmwareUpgradeComponent window (176, serverMode);
        ASSERT_EQ (window.getNumChildComponents(), 24);
        EXPECT_EQ (window.getWidth(), 514);
        EXPECT_EQ (window.getHeight(), 464);

        EXPECT_EQ (labelAt (window, 0).getText(), "Upgrade Progress");
        EXPECT_EQ (labelAt (window, 0).getBounds(), juce::Rectangle<int> (0, 10, 514, 20));
        EXPECT_EQ (labelAt (window, 0).getJustificationType(), juce::Justification::centred);

        auto* progressBar = dynamic_cast<juce::ProgressBar*> (window.getChildComponent (1));
        ASSERT_NE (progressBar, nullptr);
        EXPECT_EQ (progressBar->getBounds(), juce::Rectangle<int> (40, 36, 434, 24));
        EXPECT_EQ (progressBar->findColour (juce::ProgressBar::foregroundColourId), juce::Colour (0xff87ceeb));

        // The rows are 56 apart, and the note row at 186 sits between step 1 and step 2.
        const int rowTops[] = { 130, 242, 298, 354, 410 };

        for (int i = 0; i < 5; ++i)
        {
            auto& stepLabel = labelAt (window, 2 + 3 * i);
            auto& rowLabel = labelAt (window, 3 + 3 * i);
            auto& instruction = labelAt (window, 4 + 3 * i);
            // Columns are 96 apart and 90 wide: 17, 113, 209, 305 and 401. The last one ends at
            // 491, inside the 514 width.
            const auto x = 17 + 96 * i;

            EXPECT_EQ (stepLabel.getText(), "Step " + juce::String (i + 1));
            EXPECT_EQ (stepLabel.getBounds(), juce::Rectangle<int> (x, 66, 90, 20));
            EXPECT_EQ (stepLabel.getJustificationType(), juce::Justification::centred);

            EXPECT_EQ (rowLabel.getText(), "Step " + juce::String (i + 1) + ":");
            EXPECT_EQ (rowLabel.getBounds(), juce::Rectangle<int> (17, rowTops[i], 70, 20));
            EXPECT_EQ (rowLabel.getJustificationType(), juce::Justification::topLeft);

            EXPECT_EQ (instruction.getText(), getStepInstruction (i, serverMode));
            EXPECT_EQ (instruction.getBounds(), juce::Rectangle<int> (93, rowTops[i], 407, 50));
            EXPECT_EQ (instruction.getJustificationType(), juce::Justification::topLeft);
            EXPECT_EQ (instruction.getMinimumHorizontalScale(), 1.0f);

            auto* button = dynamic_cast<juce::TextButton*> (window.getChildComponent (19 + i));
            ASSERT_NE (button, nullptr);
            EXPECT_EQ (button->getButtonText(), getStepName (i, serverMode));
            EXPECT_EQ (button->getBounds(), juce::Rectangle<int> (x, 92, 90, 20));
        }

        EXPECT_EQ (labelAt (window, 17).getText(), "Note:");
        EXPECT_EQ (labelAt (window, 17).getBounds(), juce::Rectangle<int> (17, 186, 70, 20));
        EXPECT_EQ (labelAt (window, 18).getText(),
                   "If your connected Brenmark product model name does not appear on the pull-down menu, "
                   "select \"USB Audio Device\" as the MIDI In/Out device");
        EXPECT_EQ (labelAt (window, 18).getBounds(), juce::Rectangle<int> (93, 186, 407, 50));
        EXPECT_EQ (labelAt (window, 18).getJustificationType(), juce::Justification::topLeft);

        // Every child is visible, and every label uses black text.
        for (auto* child : window.getChildren())
        {
            EXPECT_TRUE (child->isVisible());

            if (auto* label = dynamic_cast<juce::Label*> (child))
            {
                EXPECT_EQ (label->findColour (juce::Label::textColourId), juce::Colour (0xff000000)) << label->getText();
            }
        }
    }
}

// setStep (n) sets progress to 0.2 * (n + 1) and enables buttons 0 to n + 1. For example, step 2
// gives 0.6 and four buttons. Any negative step counts as -1, which gives 0 and "Connect" alone.
TEST_F (FirmwareUpgradeComponentTest, StepModelEnablesTheButtonsUpToTheNextStep)
{
    FirmwareUpgradeComponent window (176, true);
    EXPECT_EQ (window.getCurrentStep(), -1);
    EXPECT_EQ (getEnabledStepButtons (window), juce::StringArray ("Connect"));

    const struct { int step; double progress; juce::StringArray enabled; } cases[] =
    {
        { 0,  0.2, { "Connect", "Erase" } },
        { 1,  0.4, { "Connect", "Erase", "Activate" } },
        { 2,  0.6, { "Connect", "Erase", "Activate", "Select Version" } },
        { 3,  0.8, serverStepNames },
        { 4,  1.0, serverStepNames },
        { -1, 0.0, { "Connect" } },
        { -5, 0.0, { "Connect" } },
    };

    for (const auto& c : cases)
    {
        window.setStep (c.step);
        // jmax mirrors the clamping; for example, -5 is read back as -1.
        EXPECT_EQ (window.getCurrentStep(), juce::jmax (-1, c.step));
        EXPECT_DOUBLE_EQ (window.getProgress(), c.progress) << c.step;
        EXPECT_EQ (getEnabledStepButtons (window), c.enabled) << c.step;
    }

    window.setStepButtonsBusy (true);
    EXPECT_TRUE (getEnabledStepButtons (window).isEmpty());
    // Clearing busy enables all five buttons, even though the current step is -1. Only
    // updateStepButtons brings back the step rule, so call it after leaving the busy state.
    window.setStepButtonsBusy (false);
    EXPECT_EQ (getEnabledStepButtons (window), serverStepNames);
    window.updateStepButtons();
    EXPECT_EQ (getEnabledStepButtons (window), juce::StringArray ("Connect"));
}

// The enclosing window is named "Firmware Upgrade", plus ": " and the suffix when the suffix is
// not empty. A DocumentWindow's own name is replaced too, and a window with no parent keeps its
// empty name.
TEST_F (FirmwareUpgradeComponentTest, TitleSuffixNamesTheEnclosingWindow)
{
    // The dialog takes ownership through the unique_ptr. The raw pointer stays valid only while
    // the dialog lives.
    auto* upgrader = new FirmwareUpgradeComponent (176, true);
    brenmark::FirmwareUpgradeDialog dialog (std::unique_ptr<FirmwareUpgradeComponent> (upgrader), nullptr);
    EXPECT_EQ (dialog.getName(), "Firmware Upgrade");

    upgrader->setTitleSuffix ("Sorvik Lumetra");
    EXPECT_EQ (dialog.getName(), "Firmware Upgrade: Sorvik Lumetra");
    upgrader->setTitleSuffix ({});
    EXPECT_EQ (dialog.getName(), "Firmware Upgrade");

    juce::DocumentWindow documentWindow ("Editor", juce::Colours::white, 0, false);
    FirmwareUpgradeComponent inDocument (176, true);
    documentWindow.setContentNonOwned (&inDocument, true);
    inDocument.setTitleSuffix ("(3)");
    EXPECT_EQ (documentWindow.getName(), "Firmware Upgrade: (3)");
    // The inDocument window is destroyed before documentWindow, so the content must be detached
    // first, or documentWindow would keep a pointer to a destroyed component.
    documentWindow.clearContentComponent();

    FirmwareUpgradeComponent alone (176, true);
    alone.setTitleSuffix ("(1)");
    EXPECT_EQ (alone.getName(), "");
}

TEST_F (FirmwareUpgradeComponentInForeground, HiddenKeysToggleModesInTheTitleAndShowTheAboutBox)
{
    // A global switch, reset here so the toggling starts from a known state.
    testModeEnabled = false;
    auto* upgrader = new FirmwareUpgradeComponent (176, true);
    brenmark::FirmwareUpgradeDialog dialog (std::unique_ptr<FirmwareUpgradeComponent> (upgrader), nullptr);
    dialog.setVisible (true);
    // Keys reach the window only while it has keyboard focus.
    upgrader->grabKeyboardFocus();

    // Keys arrive as the windowing system delivers them: letters in either case.
    const auto press = [&dialog] (const juce::KeyPress& key)
    {
        // Sent through the peer, so the keys take the same path as real key events. Each press
        // reports false in the expectations below.
        return dialog.getPeer()->handleKeyPress (key);
    };

    // Lower-case 'm' appends " [M]". Shift-'T' turns test mode on and makes the title "Firmware
    // Upgrade." without the marker. Plain 't' turns test mode off and restores the plain title.
    EXPECT_FALSE (press (juce::KeyPress ('m')));
    EXPECT_EQ (dialog.getName(), "Firmware Upgrade [M]");
    EXPECT_FALSE (press (juce::KeyPress ('T', juce::ModifierKeys::shiftModifier, 'T')));
    EXPECT_TRUE (testModeEnabled);
    EXPECT_EQ (dialog.getName(), "Firmware Upgrade.");
    EXPECT_FALSE (press (juce::KeyPress ('M')));
    EXPECT_EQ (dialog.getName(), "Firmware Upgrade.");
    EXPECT_FALSE (press (juce::KeyPress ('m')));
    EXPECT_EQ (dialog.getName(), "Firmware Upgrade. [M]");
    EXPECT_FALSE (press (juce::KeyPress ('t')));
    EXPECT_FALSE (testModeEnabled);
    EXPECT_EQ (dialog.getName(), "Firmware Upgrade");

    // The step buttons keep the mode the window was made in.
    EXPECT_NE (findButton (*upgrader, "Select Version"), nullptr);
    EXPECT_EQ (findButton (*upgrader, "Load File"), nullptr);

    ScriptedModals modals;
    // Answers the about box that F1 opens.
    modals.then (ScriptedModals::press ("OK"));
    EXPECT_FALSE (press (juce::KeyPress (juce::KeyPress::F1Key)));

    ASSERT_EQ (modals.getShown().size(), 1u);
    const auto& about = modals.getShown()[0];
    EXPECT_EQ (about.title, "\n \nBrenmark Firmware Upgrader\n\nV1.19  Build 57");
    EXPECT_EQ (about.message, MakerInfo::rightsNotice);
    EXPECT_EQ (about.icon, juce::MessageBoxIconType::NoIcon);
    // Showing the about box leaves the title as it was.
    EXPECT_EQ (dialog.getName(), "Firmware Upgrade");
}

TEST_F (FirmwareUpgradeComponentTest, ClosingResetsEveryPortInUpgradeMode)
{
    std::map<juce::String, juce::Array<juce::MidiMessage>> received;
    juce::CriticalSection lock;

    // Each output records what it receives under its own key. The lock guards the map, and the
    // test also takes it before reading.
    const auto addOutput = [&] (const juce::String& name, const juce::String& key)
    {
        return ports.addOutput (name, [&, key] (const juce::MidiMessage& m)
        {
            const juce::ScopedLock sl (lock);
            received[key].add (m);
        });
    };

    // More matching ports than the nine a fixed table would hold, one that will not open, and
    // names that only look alike.
    for (int i = 0; i < 11; ++i)
        addOutput ("Brenmark firmware upgrade", "upgrade " + juce::String (i));

    // With 11 exact names plus the numbered one, 12 ports should receive the reset. The refusing
    // port never opens, the lower-case name and the device fail the exact-case match, and an input
    // port cannot receive.
    addOutput ("Brenmark firmware upgrade 2", "numbered");
    ports.setRefusesToOpen (addOutput ("Brenmark firmware upgrade", "refusing"), true);
    addOutput ("brenmark firmware upgrade", "lower case");
    addOutput ("Sorvik Lumetra", "device");
    ports.addInput ("Brenmark firmware upgrade");

    {
        // Leaving this scope destroys the window, which sends the reset.
        FirmwareUpgradeComponent window (176, true);
    }

    juce::Array<juce::MidiMessage> resetBlock;

    // Each byte of the reset command block is expected as one nibble note-on.
    for (auto byte : makeUpgradeCommandBlock (UpgradeCommand::reset))
        resetBlock.add (makeNibbleNoteOn (byte));

    const juce::ScopedLock sl (lock);
    EXPECT_EQ (received.size(), 12u);
    EXPECT_EQ (received.count ("refusing"), 0u);
    EXPECT_EQ (received.count ("lower case"), 0u);
    EXPECT_EQ (received.count ("device"), 0u);

    for (const auto& [key, messages] : received)
    {
        ASSERT_EQ (messages.size(), resetBlock.size()) << key;

        // Messages must match in order, by description and by all 3 raw bytes.
        for (int i = 0; i < messages.size(); ++i)
            EXPECT_TRUE (messages[i].getDescription() == resetBlock[i].getDescription()
                         && messages[i].getRawDataSize() == 3
                         && memcmp (messages[i].getRawData(), resetBlock[i].getRawData(), 3) == 0) << key << " " << i;
    }
}
