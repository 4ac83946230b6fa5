#pragma once

#include <gtest/gtest.h>

#include "firmware/FirmwareUpgradeComponent.h"
#include "firmware/FirmwareUpgradeDialog.h"
#include "firmware/UpgraderSwitches.h"
#include "platform/VirtualMidiPorts.h"
#include "support/ScopedMidiPortsReplacement.h"
#include "support/ScriptedFileChoosers.h"
#include "support/ScriptedModals.h"
#include "support/SimulatedSurface.h"
#include "support/StringArrayPrinter.h"
#include "support/TemporaryFolder.h"

/*  A fixture for driving the upgrader window step by step: the window in its dialog, on the
    screen but not modal, on virtual MIDI ports; its modal dialogs and message boxes answered by
    a script and its file dialog by scripted files.
*/
class UpgraderWindowTest : public testing::Test
{
protected:
    UpgraderWindowTest();
    ~UpgraderWindowTest() override;

    void openWindow (int productId, bool serverMode);

    // A click on the step button with this index, as the user makes it: it reaches the window
    // only when the button is enabled. Returns once the step has run.
    bool clickStep (int step);

    // The texts of the enabled step buttons, in order.
    juce::StringArray getEnabledSteps() const;

    juce::String getTitle() const               { return dialog->getName(); }

    // A device of this name with an input and an output, the output's messages recorded.
    void addDevice (const juce::String& name);
    juce::Array<juce::MidiMessage> getMessagesSentTo (const juce::String& name) const;

    // A Sorvik Lumetra on the ports.
    SimulatedSurface& plugInSurface();

    // Puts the surface into upgrade mode, as Erase would, without Erase's wait.
    void switchSurfaceToUpgradeMode();

    // A file of this name and size in the test's folder.
    juce::File makeFirmwareFile (const juce::String& fileName, size_t numBytes = 1024) const;

    // Answers Connect's device dialog with this device, and runs Connect.
    void connectTo (const juce::String& deviceName);

    VirtualMidiPorts ports;
    ScopedMidiPortsReplacement replacement { ports };
    std::unique_ptr<SimulatedSurface> surface;
    TemporaryFolder folder;
    ScriptedModals modals;
    ScriptedFileChoosers fileChoosers;
    std::unique_ptr<brenmark::FirmwareUpgradeDialog> dialog;
    brenmark::FirmwareUpgradeComponent* window = nullptr;

private:
    juce::CriticalSection sentLock;
    std::map<juce::String, juce::Array<juce::MidiMessage>> sent;
};
