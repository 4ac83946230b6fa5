/*
 * Checks ControlModeComboBox. It must list four numbered modes with ids 1 to 4, open on the
 * model's current mode without notifying listeners, and have getSelectedMode follow the user's
 * pick. DefaultDeviceModel provides the current mode through setMode.
 */
#include "editor/ControlModeComboBox.h"
#include "support/DefaultDeviceModel.h"
#include "support/ModalDialogs.h"

namespace
{
    // Counts comboBoxChanged calls so a test can prove that no notification happened.
    struct CountingListener : juce::ComboBox::Listener
    {
        void comboBoxChanged (juce::ComboBox*) override    { ++changes; }
        int changes = 0;
    };

    // Runs the message loop for 50 ms, so that any asynchronous change notification arrives before
    // the count is read.
    void runMessageLoopBriefly()
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    }
}

using ControlModeComboBoxTest = DefaultDeviceModel;

TEST_F (ControlModeComboBoxTest, ListsTheFourOfferedModesByNumber)
{
    ControlModeComboBox modes;

    EXPECT_EQ (modes.getName(), "");
    EXPECT_EQ (getItemTexts (modes), juce::StringArray ({ "1) MCP", "2) Logic", "3) HUI", "4) User Defined (MCP)" }));

    for (int index = 0; index < 4; ++index)
        EXPECT_EQ (modes.getItemId (index), index + 1);
}

TEST_F (ControlModeComboBoxTest, OpensOnTheCurrentModeWithoutTellingAnyone)
{
    struct OpeningCase { int mode; const char* text; };

    for (const auto& c : { OpeningCase { ControlMode::mackie, "1) MCP" },
                           OpeningCase { ControlMode::proTools, "3) HUI" },
                           OpeningCase { ControlMode::userDefined, "4) User Defined (MCP)" } })
    {
        setMode (c.mode);
        ControlModeComboBox modes;
        CountingListener listener;
        modes.addListener (&listener);
        runMessageLoopBriefly();

        EXPECT_EQ (modes.getText(), c.text);
        EXPECT_EQ ((int) modes.getSelectedMode(), c.mode);
        EXPECT_EQ (listener.changes, 0) << c.text;
    }
}

TEST_F (ControlModeComboBoxTest, ReportsTheModeOfTheUsersPick)
{
    ControlModeComboBox modes;
    CountingListener listener;
    modes.addListener (&listener);

    modes.setSelectedId (3, juce::sendNotificationSync);
    EXPECT_EQ (listener.changes, 1);
    EXPECT_EQ ((int) modes.getSelectedMode(), ControlMode::proTools);

    // With id 0 nothing is selected, and the reported mode is -1.
    modes.setSelectedId (0, juce::dontSendNotification);
    EXPECT_EQ ((int) modes.getSelectedMode(), -1);
}
