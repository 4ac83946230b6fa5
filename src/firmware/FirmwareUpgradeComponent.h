#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <array>
#include "model/ProductTable.h"

// The number of steps the upgrader leads through.
constexpr int numUpgradeSteps = 5;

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

    // Moves the progress bar through the Upgrade step's share as the transfer goes on.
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
    // The steps, in the order of their buttons.
    enum class Step { connect, erase, activate, selectFirmware, upgrade };

    // A step's button text, the instruction in its row and the member that runs it, with the
    // manual mode's texts where they differ (nullptr where they do not). In an instruction,
    // {name} stands for the quoted button text and {website} for the maker's web address.
    struct StepDescription
    {
        const char* name;
        const char* manualName;
        const char* instruction;
        const char* manualInstruction;
        void (FirmwareUpgradeComponent::* run)();

        juce::String getName (bool serverMode) const;
        juce::String getInstruction (bool serverMode) const;
    };

    // One row per step, in the order of the enum.
    static const StepDescription stepDescriptions[];

    // The row of a step given by its index, or nullptr outside 0 to 4.
    static const StepDescription* findStepDescription (int step);

    friend juce::String (::getStepName) (int, bool);
    friend juce::String (::getStepInstruction) (int, bool);

    static constexpr size_t indexOf (Step step)     { return (size_t) step; }
    static double progressAfter (int step)          { return (double) (step + 1) / (double) numUpgradeSteps; }

    void runStep (Step);
    void setStep (Step lastStepDone);
    void resetSteps();      // no step done: progress 0, Connect alone enabled
    void setStepButtonEnabled (Step, bool enabled);
    void handleHiddenKey (int upperCaseKeyCode);
    void connectStep();
    void eraseStep();
    void activateStep();
    void selectFirmwareStep();
    void upgradeStep();

    void downloadSelectedFirmware();
    void chooseFirmwareFile();
    void loadFirmware();
    void setWindowTitle (const juce::String&);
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
