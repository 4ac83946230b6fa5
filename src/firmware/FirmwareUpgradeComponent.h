#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <array>
#include "firmware/ProductTable.h"

// The operating system's version as the upgrader's launch sets it: 7 or more from Windows 10 on,
// 512 on Linux. The transfer throttles its sends from 7 up.
extern int windowsVersionIndex;

// The value windowsVersionIndex takes on the running system.
int currentWindowsVersionIndex();

// The hidden test mode (the T key): Connect then takes an unrecognised device for the product the
// upgrader was launched for, and Activate takes any port. Off at every launch.
extern bool testModeEnabled;

// Set while the firmware is being selected or loaded, so that a click arriving meanwhile does not
// start that step a second time.
extern bool selectingFirmware;

// The number of steps the upgrader leads through.
constexpr int numUpgradeSteps = 5;

// The name of the MIDI ports a device shows up under in firmware-upgrade mode.
constexpr const char* upgradeModePortName = "Brenmark firmware upgrade";

// The text of a step's button: "Connect", "Erase", "Activate", "Select Version" or "Load File",
// "Upgrade"; "Invalid Step" for a step outside 0 to 4.
juce::String getStepName (int step, bool serverMode);

// The instruction shown in a step's row; empty for a step outside 0 to 4.
juce::String getStepInstruction (int step, bool serverMode);

// With checkName set, whether the name contains upgradeModePortName (exact case); otherwise true.
bool isUpgradeModePortName (const juce::String& portName, bool checkName);

namespace brenmark
{

/*  The firmware upgrader's window: leads the user through five steps, one button each (Connect,
    Erase, Activate, Select Version or Load File, Upgrade), that bring new firmware onto a device,
    and shows the transfer's phase and progress. When it goes, it sends the reset command to
    every MIDI output in firmware-upgrade mode.
*/
class FirmwareUpgradeComponent : public juce::Component,
                                 public juce::Button::Listener
{
public:
    FirmwareUpgradeComponent (int productId, bool serverMode);
    ~FirmwareUpgradeComponent() override;

    void paint (juce::Graphics&) override;

    // The hidden keys: M switches between the server and a file, T the test mode, F1 shows the
    // about box. They do nothing while a step runs.
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;

    // Records the last step done (-1 for none), moves the progress bar to it and enables the
    // buttons up to the next step.
    void setStep (int step);

    // Enables the buttons of the steps done and of the next one, and disables the rest.
    void updateStepButtons();

    // Disables every step button while busy, enables them all afterwards.
    void setStepButtonsBusy (bool busy);

    // Titles the enclosing window "Firmware Upgrade", followed by ": " and the suffix if any.
    void setTitleSuffix (const juce::String& suffix);

    // Whether a firmware file suits a product; fileName is the file's name without folder and
    // extension, lower-cased and trimmed.
    static bool isMatchingFirmwareFile (juce::String fileName, int productId);

    // Shows the transfer's current phase in the status line.
    void setStatusText (const juce::String&);

    // Moves the progress bar through its last fifth as the transfer goes on.
    void setTransferProgress (int done, int total);

    // The F1 box: the upgrader's name, version and build, and the maker's rights.
    void showAboutBox();

    juce::String getStatusText() const      { return statusLabel.getText(); }
    double getProgress() const              { return progress; }
    int getCurrentStep() const              { return currentStep; }

    // True while a step handler runs; the window must not go meanwhile.
    bool isRunningStep() const              { return runningStep; }

    class MidiInputHandler;

private:
    void handleHiddenKey (int upperCaseKeyCode);
    void runStep (int step);
    void connectStep();
    void eraseStep();
    void activateStep();
    void selectFirmwareStep();
    void upgradeStep();

    void downloadSelectedFirmware();
    void chooseFirmwareFile();
    void loadFirmware();
    void setWindowTitle (const juce::String&);
    void setStepButtonEnabled (int step, bool enabled);
    void disableConnectAndErase();
    void createHandlerIfNeeded();
    void sendResetToUpgradeModePorts();

    bool serverMode;
    bool initialServerMode;
    juce::TooltipWindow tooltipWindow { nullptr, 700 };
    int productId;
    std::array<juce::Label, numUpgradeSteps> stepLabels;
    std::array<juce::Label, numUpgradeSteps> rowLabels;
    std::array<juce::Label, numUpgradeSteps> instructionLabels;
    std::array<juce::TextButton, numUpgradeSteps> stepButtons;
    juce::Label noteLabel;
    juce::Label noteText;
    juce::Label statusLabel;
    juce::CriticalSection stepLock;
    int currentStep = -1;
    double progress = 0.0;
    juce::ProgressBar progressBar { progress };
    juce::String chosenDeviceName;
    juce::String upgradePortName;
    juce::File firmwareFile;
    int launchProductId;
    juce::ValueTree firmwares;
    std::unique_ptr<MidiInputHandler> handler;
    ProductId detectedProduct;
    bool runningStep = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FirmwareUpgradeComponent)
};

} // namespace brenmark
