/*
 * The upgrader window's step flow. Each step button runs a member through the stepDescriptions
 * table while runningStep is held true; the member works on the message thread with blocking
 * sleeps and modal dialogs, then calls setStep with the last step done, which moves the progress
 * bar and enables the buttons up to the next step. Connect and Activate pick MIDI ports by name,
 * and Erase sends the enter-upgrade-mode SysEx on the device's normal output. Select Version
 * fetches a catalogue from the server or asks for a file, and Upgrade hands the loaded file to the
 * MidiInputHandler that Activate or a later step creates on first need. The destructor sends the
 * reset command to outputs whose names mark upgrade mode.
 */
#include "firmware/FirmwareUpgradeComponent.h"
#include "firmware/FirmwareCatalogue.h"
#include "firmware/FirmwareDownload.h"
#include "firmware/FirmwareSelectComponent.h"
#include "firmware/MidiDeviceNames.h"
#include "firmware/MidiInputHandler.h"
#include "firmware/UpgraderDeviceSelectComponent.h"
#include "firmware/UpgraderSwitches.h"
#include "firmware/UpgradeProtocol.h"
#include "platform/FileChoosers.h"
#include "platform/MidiPorts.h"
#include "platform/ScreenFlush.h"
#include "ui/MakerInfo.h"
#include "ui/NativeDialogWindow.h"

// Any int is accepted because findStepDescription checks the range; for example, step 5 gives
// "Invalid Step".
juce::String getStepName (int step, bool serverMode)
{
    const auto* description = brenmark::FirmwareUpgradeComponent::findStepDescription (step);
    return description != nullptr ? description->getName (serverMode) : "Invalid Step";
}

// An out-of-range step gives an empty string rather than a placeholder text.
juce::String getStepInstruction (int step, bool serverMode)
{
    const auto* description = brenmark::FirmwareUpgradeComponent::findStepDescription (step);
    return description != nullptr ? description->getInstruction (serverMode) : juce::String();
}

// This is a case-sensitive substring test, so the name need not stand as a whole word; with
// checkName false, every port passes.
bool isUpgradeModePortName (const juce::String& portName, bool checkName)
{
    return ! checkName || portName.contains (upgradeModePortName);
}

namespace brenmark
{

namespace
{
    // This is the base of every title set through setTitleSuffix and the hidden keys, and it is
    // the status text after an upgrade.
    const juce::String windowTitle ("Firmware Upgrade");

    // Each step column is this wide and the columns are centred; with 5 columns they span 480
    // pixels, starting at x 17 in the 514-wide window.
    constexpr int stepColumnWidth = 96;
    // The first instruction row starts below the step buttons, which end at y 112.
    constexpr int firstRowY = 130;
    // Each row's text is 50 high, so rows sit 6 pixels apart.
    constexpr int rowSpacing = 56;

    // Whether the port name holds the upgrade-mode name as a whole word, in any case.
    bool namesUpgradeModePort (const juce::String& portName)
    {
        // Connect uses this to explain an unknown device, and Activate uses it to accept the
        // chosen port.
        return portName.containsWholeWordIgnoreCase (upgradeModePortName);
    }

    // The key's code with letters in upper case: letter keys give it whether shift is down or
    // not, as they do on Windows.
    int getUpperCaseKeyCode (const juce::KeyPress& key)
    {
        const auto keyCode = key.getKeyCode();
        // For example, 'm' becomes 'M', so both toggle the same mode; keys outside 'a' to 'z',
        // such as F1, pass unchanged.
        return keyCode >= 'a' && keyCode <= 'z' ? keyCode - 'a' + 'A' : keyCode;
    }
}

//==============================================================================
const FirmwareUpgradeComponent::StepDescription FirmwareUpgradeComponent::stepDescriptions[] =
{
    { "Connect", nullptr,
      "Please connect your Brenmark device and click {name} button to create the connection.", nullptr,
      &FirmwareUpgradeComponent::connectStep },
    { "Erase", nullptr,
      "Click {name} button to enter into \"Firmware upgrade mode\".", nullptr,
      &FirmwareUpgradeComponent::eraseStep },
    { "Activate", nullptr,
      "Click {name} button to activate the \"Firmware upgrade mode\".", nullptr,
      &FirmwareUpgradeComponent::activateStep },
    { "Select Version", "Load File",
      "Click {name}, the process will automatically search for the most up to date firmware for your device at our website.",
      "Download the latest firmware on \"{website}\", then click the {name} button to browse the firmware file.",
      &FirmwareUpgradeComponent::selectFirmwareStep },
    { "Upgrade", nullptr,
      "Click {name} to start the file upload process.", nullptr,
      &FirmwareUpgradeComponent::upgradeStep },
};

juce::String FirmwareUpgradeComponent::StepDescription::getName (bool serverMode) const
{
    // Manual mode uses the row's manualName when it has one; for example, step 3 reads "Load File"
    // in manual mode and "Select Version" in server mode.
    return serverMode || manualName == nullptr ? name : manualName;
}

juce::String FirmwareUpgradeComponent::StepDescription::getInstruction (bool serverMode) const
{
    const auto* text = serverMode || manualInstruction == nullptr ? instruction : manualInstruction;

    // {name} becomes the quoted button text, so Erase's row reads: Click "Erase" button...; only
    // the manual Load File text holds {website}.
    return juce::String (text).replace ("{name}", "\"" + getName (serverMode) + "\"")
                              .replace ("{website}", MakerInfo::webAddress);
}

const FirmwareUpgradeComponent::StepDescription* FirmwareUpgradeComponent::findStepDescription (int step)
{
    // Adding a step without a table row, or reordering the enum so Upgrade is not last, fails to
    // compile.
    static_assert (std::size (stepDescriptions) == (size_t) numUpgradeSteps
                       && indexOf (Step::upgrade) == (size_t) numUpgradeSteps - 1,
                   "one row per step, in the order of the enum");

    // The index is checked against 0 to numUpgradeSteps - 1 before the table is read.
    return step >= 0 && step < numUpgradeSteps ? &stepDescriptions[(size_t) step] : nullptr;
}

//==============================================================================
FirmwareUpgradeComponent::FirmwareUpgradeComponent (int productIdToUpgrade, bool useServer)
    : serverMode (useServer),
      initialServerMode (useServer),
      productId (productIdToUpgrade),
      launchProductId (productIdToUpgrade),
      detectedProduct (productIdToUpgrade)
{
    // Tooltips appear without delay.
    tooltipWindow.setMillisecondsBeforeTipAppears (0);

    // In server mode the catalogue tree starts empty; selectFirmwareStep replaces it before each
    // fetch.
    if (serverMode)
        firmwares = juce::ValueTree ("firmwares");

    statusLabel.setText ("Upgrade Progress", juce::dontSendNotification);
    noteLabel.setText ("Note:", juce::dontSendNotification);
    noteText.setText ("If your connected Brenmark product model name does not appear on the pull-down menu, "
                      "select \"USB Audio Device\" as the MIDI In/Out device", juce::dontSendNotification);

    addAndMakeVisible (statusLabel);
    addAndMakeVisible (progressBar);

    for (int i = 0; i < numUpgradeSteps; ++i)
    {
        // Steps are numbered from 1 for display, while the arrays use 0-based indexes.
        const auto number = juce::String (i + 1);
        stepLabels[(size_t) i].setText ("Step " + number, juce::dontSendNotification);
        rowLabels[(size_t) i].setText ("Step " + number + ":", juce::dontSendNotification);
        instructionLabels[(size_t) i].setText (getStepInstruction (i, serverMode), juce::dontSendNotification);
        // The text is never squeezed sideways, so long instructions wrap into the 50-pixel row
        // height.
        instructionLabels[(size_t) i].setMinimumHorizontalScale (1.0f);

        addAndMakeVisible (stepLabels[(size_t) i]);
        addAndMakeVisible (rowLabels[(size_t) i]);
        addAndMakeVisible (instructionLabels[(size_t) i]);
    }

    addAndMakeVisible (noteLabel);
    addAndMakeVisible (noteText);

    for (int i = 0; i < numUpgradeSteps; ++i)
    {
        auto& button = stepButtons[(size_t) i];
        button.setButtonText (getStepName (i, serverMode));
        button.addListener (this);
        addAndMakeVisible (button);
    }

    // This runs after every label has been added, so the status, step, row, instruction and note
    // labels all get black text.
    for (auto* child : getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            label->setColour (juce::Label::textColourId, juce::Colour (0xff000000));

    statusLabel.setJustificationType (juce::Justification::centred);

    for (auto& label : stepLabels)
        label.setJustificationType (juce::Justification::centred);

    for (auto& label : rowLabels)
        label.setJustificationType (juce::Justification::topLeft);

    for (auto& label : instructionLabels)
        label.setJustificationType (juce::Justification::topLeft);

    noteLabel.setJustificationType (juce::Justification::topLeft);
    noteText.setJustificationType (juce::Justification::topLeft);

    progressBar.setColour (juce::ProgressBar::foregroundColourId, juce::Colour (0xff87ceeb));
    progressBar.setLookAndFeel (&progressBarLookAndFeel);
    // The component needs keyboard focus for the hidden keys to reach keyPressed.
    setWantsKeyboardFocus (true);

    // currentStep starts at -1, so only Connect is enabled.
    updateStepButtons();
    setSize (514, 464);
}

FirmwareUpgradeComponent::~FirmwareUpgradeComponent()
{
    // This runs even when no step was taken, and it reaches every output named as an upgrade-mode
    // port, not only ports this window opened.
    sendResetToUpgradeModePorts();
}

void FirmwareUpgradeComponent::paint (juce::Graphics&) {}

void FirmwareUpgradeComponent::resized()
{
    const auto w = getWidth();
    statusLabel.setBounds (0, 10, w, 20);
    // The progress bar is inset 40 pixels on each side.
    progressBar.setBounds (40, 36, w - 80, 24);

    // For example, 514 / 2 - 480 / 2 = 17.
    const auto x0 = w / 2 - (stepColumnWidth * numUpgradeSteps) / 2;

    for (int j = 0; j < numUpgradeSteps; ++j)
    {
        const auto x = x0 + stepColumnWidth * j;
        stepLabels[(size_t) j].setBounds (x, 66, 90, 20);
        stepButtons[(size_t) j].setBounds (x, 92, 90, 20);
    }

    auto y = firstRowY;

    const auto placeRow = [&] (juce::Label& label, juce::Label& text)
    {
        label.setBounds (x0, y, 70, 20);
        // With w 514 and x0 17, the text starts at 93 and is 407 wide, ending at 500.
        text.setBounds (x0 + 76, y, w - (x0 + 70) - 20, 50);
        y += rowSpacing;
    };

    // Rows fall at y 130 (Connect), 186 (note), 242, 298, 354 and 410, so the last row ends at 460
    // inside the 464-high window.
    for (size_t i = 0; i < rowLabels.size(); ++i)
    {
        placeRow (rowLabels[i], instructionLabels[i]);

        // The note on the device's name goes with the choice of the device.
        if (i == indexOf (Step::connect))
            placeRow (noteLabel, noteText);
    }
}

bool FirmwareUpgradeComponent::keyPressed (const juce::KeyPress& key)
{
    // A step's waits dispatch events: the about box would hold up a transfer, and the modes
    // must not change under a step that reads them.
    if (! runningStep)
        handleHiddenKey (getUpperCaseKeyCode (key));

    // The base class returns false, so the key still travels on to parent components.
    return juce::Component::keyPressed (key);
}

void FirmwareUpgradeComponent::handleHiddenKey (int keyCode)
{
    if (keyCode == 'M')
    {
        // An M toggle lasts only until the next Connect, which restores initialServerMode.
        serverMode = ! serverMode;
        setWindowTitle (windowTitle + (testModeEnabled ? "." : "") + (serverMode ? "" : " [M]"));
    }
    else if (keyCode == 'T')
    {
        // testModeEnabled lives outside this window and launchFirmwareUpgrader clears it on each
        // launch; while it is on, Connect accepts unknown devices and Activate accepts any port
        // name.
        testModeEnabled = ! testModeEnabled;
        setWindowTitle (windowTitle + (testModeEnabled ? "." : ""));
    }
    else if (keyCode == juce::KeyPress::F1Key)
    {
        showAboutBox();
    }
}

void FirmwareUpgradeComponent::buttonClicked (juce::Button* button)
{
    for (size_t i = 0; i < stepButtons.size(); ++i)
    {
        if (button == &stepButtons[i])
        {
            // The setter holds runningStep true through the whole step, including its nested modal
            // loops, and restores the old value on every return path; keyPressed and the dialog's
            // close handling read this flag.
            const juce::ScopedValueSetter<bool> running (runningStep, true);
            runStep (static_cast<Step> (i));
            return;
        }
    }
}

void FirmwareUpgradeComponent::runStep (Step step)
{
    (this->*stepDescriptions[indexOf (step)].run)();
}

//==============================================================================
void FirmwareUpgradeComponent::setStep (int step)
{
    // Any negative step resets the window: progress goes to 0 and only Connect is enabled.
    if (step < 0)
    {
        currentStep = -1;
        progress = 0.0;
        updateStepButtons();
        return;
    }

    const juce::ScopedLock sl (stepLock);
    // For example, step 2 (Activate done) gives 3 / 5 = 0.6.
    progress = progressAfter (step);
    currentStep = step;
    updateStepButtons();
}

void FirmwareUpgradeComponent::setStep (Step step)
{
    setStep ((int) indexOf (step));
}

void FirmwareUpgradeComponent::resetSteps()
{
    setStep (-1);
}

void FirmwareUpgradeComponent::updateStepButtons()
{
    // With no step done, only Connect is enabled; after step k, k + 2 buttons are enabled, so
    // after Erase (1) the first three are; Upgrade (4) gives 6, enabling all five; a step of 5 or
    // more enables none.
    const auto numEnabled = currentStep < 0 ? 1
                          : currentStep < numUpgradeSteps ? currentStep + 2
                          : 0;

    for (size_t i = 0; i < stepButtons.size(); ++i)
        stepButtons[i].setEnabled ((int) i < numEnabled);
}

void FirmwareUpgradeComponent::setStepButtonsBusy (bool busy)
{
    // Ending busy enables every button whatever currentStep is, so upgradeStep follows this with
    // resetSteps.
    for (auto& button : stepButtons)
        button.setEnabled (! busy);
}

void FirmwareUpgradeComponent::setTitleSuffix (const juce::String& suffix)
{
    // For example, during Connect's retries the title reads "Firmware Upgrade: (3)".
    setWindowTitle (suffix.isEmpty() ? windowTitle : windowTitle + ": " + suffix);
}

void FirmwareUpgradeComponent::setWindowTitle (const juce::String& title)
{
    // A DialogWindow parent is preferred and a DocumentWindow is tried next; with neither, the
    // title is dropped silently.
    juce::Component* window = findParentComponentOfClass<juce::DialogWindow>();

    if (window == nullptr)
        window = findParentComponentOfClass<juce::DocumentWindow>();

    if (window == nullptr)
        return;

    // The steps keep the message thread asleep; the new title goes out now, not after the wait.
    window->setName (title);
    flushToScreen (*window);
}

void FirmwareUpgradeComponent::setStepButtonEnabled (Step step, bool enabled)
{
    stepButtons[indexOf (step)].setEnabled (enabled);
}

void FirmwareUpgradeComponent::disableConnectAndErase()
{
    // Steps from Activate on call this after setStep, which would otherwise enable these buttons
    // again.
    setStepButtonEnabled (Step::connect, false);
    setStepButtonEnabled (Step::erase, false);
}

//==============================================================================
bool FirmwareUpgradeComponent::isMatchingFirmwareFile (juce::String fileName, int productIdToMatch)
{
    // The file rule belongs to the product model; chooseFirmwareFile passes the handler's product
    // id.
    return getProductModel (productIdToMatch).firmwareFiles.accepts (fileName);
}

void FirmwareUpgradeComponent::setStatusText (const juce::String& text)
{
    statusLabel.setText (text, juce::dontSendNotification);
}

void FirmwareUpgradeComponent::setTransferProgress (int done, int total)
{
    // The transfer fills the Upgrade step's share of the bar, from where the step before it ends.
    const auto stepShare = 1.0 / (double) numUpgradeSteps;
    // For example, progressAfter(3) is 0.8; with 50 of 200 done the bar shows 0.8 + 0.2 * 0.25 =
    // 0.85, and at done == total it reaches 1.0, the same as progressAfter(4).
    progress = progressAfter ((int) indexOf (Step::upgrade) - 1) + stepShare * (double) done / (double) total;
}

void FirmwareUpgradeComponent::showAboutBox()
{
    // The box is modal and blocks; it can only open while no step runs.
    juce::AlertWindow::showMessageBox (juce::MessageBoxIconType::NoIcon,
                                       "\n \nBrenmark Firmware Upgrader\n\nV1.19  Build 57",
                                       MakerInfo::rightsNotice);
}

//==============================================================================
void FirmwareUpgradeComponent::connectStep()
{
    // Connect restores the launch mode, clears the previous device and resets every step before
    // anything else.
    serverMode = initialServerMode;
    chosenDeviceName = {};
    resetSteps();

    // The loop waits at most 5 seconds, one second per attempt, for any MIDI device, showing "(1)"
    // to "(5)" in the title; the chooser opens either way.
    for (int attempt = 1; attempt <= 5 && getMidiDeviceNames (false).isEmpty(); ++attempt)
    {
        juce::Thread::sleep (1000);
        setTitleSuffix ("(" + juce::String (attempt) + ")");
    }

    DeviceSelectComponent chooser;

    // Any result but 1 counts as a cancel: the title suffix is cleared and no step is recorded.
    if (NativeDialogWindow::runModal ("Choose Your Brenmark Device", chooser, this) != 1)
    {
        setTitleSuffix ({});
        return;
    }

    chosenDeviceName = chooser.getSelectedName();
    detectedProduct = chooser.getProductId();
    productId = detectedProduct.getValue();

    // In test mode an unknown device falls back to the product the window was launched for.
    if (detectedProduct.isUnknown() && testModeEnabled)
    {
        productId = launchProductId;
        detectedProduct = ProductId (productId);
    }
    else if (detectedProduct.isUnknown())
    {
        // The chosen port's name decides which explanation appears.
        juce::AlertWindow::showMessageBox (juce::MessageBoxIconType::InfoIcon, windowTitle,
                                           namesUpgradeModePort (chosenDeviceName)
                                               ? "It looks like your device is already in firmware upgrade mode. \n"
                                                 "Please turn off and turn on the device and try again."
                                               : "This device is not able to be upgraded by this software.");
        // No step is recorded, so only Connect stays enabled.
        return;
    }

    // A window may serve one device after another: the file rule and the erase argument
    // follow the device connected last.
    if (handler != nullptr)
        handler->setProductId (productId);

    // After success the title shows the product's name and the bar stands at 0.2, with Erase
    // enabled.
    setTitleSuffix (productDisplayName (productId));
    setStep (Step::connect);
}

void FirmwareUpgradeComponent::eraseStep()
{
    // This rewinds to Connect done even when later steps had been completed.
    setStep (Step::connect);

    // The device's normal output is expected to bear the name of the input chosen at Connect.
    auto& ports = MidiPorts::current();
    // The output is found by exact name; when it is missing or fails to open, nothing is sent, no
    // message appears and the step stays at Connect.
    const auto outputIndex = ports.getOutputNames().indexOf (chosenDeviceName);
    const auto output = outputIndex >= 0 ? ports.openOutput (outputIndex) : nullptr;

    if (output == nullptr)
        return;

    // The long message goes out twice, and models that ask for it also get the short form after
    // each one.
    for (int repeat = 0; repeat < 2; ++repeat)
    {
        output->sendMessageNow (makeEnterUpgradeModeSysEx (productId));

        if (getProductModel (productId).sendsShortUpgradeModeMessage)
            output->sendMessageNow (makeEnterUpgradeModeSysExShort (productId, 8));
    }

    setStep (Step::erase);
    // The message thread is held for 1.3 seconds before the next click is handled.
    juce::Thread::sleep (1300);
}

void FirmwareUpgradeComponent::activateStep()
{
    // This rewinds to Erase done, then pauses 0.5 seconds before the port choice.
    setStep (Step::erase);
    juce::Thread::sleep (500);
    // The handler is built here with the product id that Connect chose.
    createHandlerIfNeeded();
    disableConnectAndErase();

    DeviceSelectComponent chooser;

    // A cancel leaves Erase done with Connect enabled.
    if (NativeDialogWindow::runModal ("Choose Your Brenmark Device", chooser, this) != 1)
    {
        setStep (Step::erase);
        setStepButtonEnabled (Step::connect, true);
        return;
    }

    upgradePortName = chooser.getSelectedName();

    if (testModeEnabled || namesUpgradeModePort (upgradePortName))
    {
        handler->openPorts (upgradePortName);

        if (handler->arePortsOpen())
        {
            // On success Activate is done (0.6) and Connect is disabled, while Erase and Select
            // stay enabled.
            setStep (Step::activate);
            setStepButtonEnabled (Step::connect, false);
            return;
        }

        juce::AlertWindow::showMessageBox (juce::MessageBoxIconType::InfoIcon, "Midi Device",
                                           "Could not open the selected MIDI input device: " + upgradePortName);
    }
    else
    {
        juce::AlertWindow::showMessageBox (juce::MessageBoxIconType::WarningIcon, "Step 3",
                                           "Please select the unit \"Brenmark firmware upgrade\"");
    }

    // Every failure path ends here, back at Erase done.
    setStep (Step::erase);
    setStepButtonEnabled (Step::connect, true);
}

void FirmwareUpgradeComponent::selectFirmwareStep()
{
    // A second call while one is selecting returns at once; the setter below sets the flag and
    // clears it on any return.
    if (selectingFirmware)
        return;

    setStep (Step::activate);
    disableConnectAndErase();
    createHandlerIfNeeded();

    const juce::ScopedValueSetter<bool> selecting (selectingFirmware, true);

    if (! serverMode)
    {
        chooseFirmwareFile();
        return;
    }

    // A fresh tree is used so entries from an earlier fetch do not linger.
    firmwares = juce::ValueTree ("firmwares");
    const auto fetched = fetchFirmwareCatalogue (detectedProduct.getValue(), firmwares);

    if (firmwares.getNumChildren() == 0)
    {
        // The user learns why the server gave nothing before being asked for a file instead.
        juce::AlertWindow::showMessageBox (juce::MessageBoxIconType::NoIcon, windowTitle, fetched.getErrorMessage());
        chooseFirmwareFile();
        return;
    }

    downloadSelectedFirmware();
}

void FirmwareUpgradeComponent::downloadSelectedFirmware()
{
    // A cancel leaves the step at Activate.
    FirmwareSelectComponent chooser (firmwares);

    if (NativeDialogWindow::runModal ("Firmware Version", chooser, this) != 1)
        return;

    // The download and its load both happen inside this function; juce deletes the temporary file
    // when it goes out of scope.
    const juce::TemporaryFile download;
    firmwareFile = download.getFile();

    if (! downloadFirmware (chooser.getSelectedFirmwareUrl(), firmwareFile))
    {
        juce::AlertWindow::showMessageBox (juce::MessageBoxIconType::WarningIcon, "Firmware Donwload",
                                           "Could not download firmware file");
        return;
    }

    loadFirmware();
}

void FirmwareUpgradeComponent::chooseFirmwareFile()
{
    // The dialog starts from the last chosen file and filters on *.bin; a cancel changes nothing.
    const auto chosen = FileChoosers::current().chooseFileToOpen ("Choose The Firmware File", firmwareFile, "*.bin");

    if (! chosen.has_value())
        return;

    firmwareFile = *chosen;

    // The name is normalised the way isMatchingFirmwareFile expects; the product comes from the
    // handler, which Connect keeps current.
    if (! isMatchingFirmwareFile (firmwareFile.getFileNameWithoutExtension().toLowerCase().trim(),
                                  handler->getProductId()))
    {
        juce::AlertWindow::showMessageBox (juce::MessageBoxIconType::WarningIcon, "Load File",
                                           "Not the matching firmware!");
        return;
    }

    loadFirmware();
}

void FirmwareUpgradeComponent::loadFirmware()
{
    // The handler reads the file, and its error text is shown as it stands.
    if (const auto loaded = handler->loadFirmwareFile (firmwareFile); loaded.failed())
    {
        juce::AlertWindow::showMessageBox (juce::MessageBoxIconType::WarningIcon, "Load File", loaded.getErrorMessage());
        return;
    }

    // Select is done (0.8), which enables Upgrade.
    setStep (Step::selectFirmware);
    disableConnectAndErase();
}

void FirmwareUpgradeComponent::upgradeStep()
{
    setStep (Step::selectFirmware);
    disableConnectAndErase();
    createHandlerIfNeeded();

    // All buttons stay disabled through the blocking transfer, which reports through setStatusText
    // and setTransferProgress.
    setStepButtonsBusy (true);
    const auto result = handler->upgradeFirmware();

    // The ports close whatever the outcome.
    handler->closePorts();
    juce::Thread::sleep (800);
    setStatusText (windowTitle);

    if (result.wasOk())
    {
        juce::AlertWindow::showMessageBox (juce::MessageBoxIconType::InfoIcon, "Firmware Upgrade Success",
                                           "Your firmware has been upgraded!");
        juce::Thread::sleep (600);
        // The full bar shows for about 0.9 seconds, the two sleeps below, before resetSteps
        // empties it.
        setStep (Step::upgrade);
    }
    else
    {
        juce::AlertWindow::showMessageBox (juce::MessageBoxIconType::WarningIcon, "Firmware Upgrade Error",
                                           result.getErrorMessage());
    }

    juce::Thread::sleep (300);
    setStepButtonsBusy (false);
    // Whatever the outcome, the window returns to no step done with both port names cleared, so
    // the next upgrade starts at Connect.
    resetSteps();
    juce::Thread::sleep (600);
    chosenDeviceName = {};
    upgradePortName = {};
    setStatusText (windowTitle);
}

void FirmwareUpgradeComponent::createHandlerIfNeeded()
{
    // Made once: it takes the product id the window holds now.
    if (handler == nullptr)
        handler = std::make_unique<MidiInputHandler> (*this);
}

//==============================================================================
void FirmwareUpgradeComponent::sendResetToUpgradeModePorts()
{
    auto& ports = MidiPorts::current();
    const auto names = ports.getOutputNames();

    for (int i = 0; i < names.size(); ++i)
        if (isUpgradeModePortName (names[i], true))
            if (auto output = ports.openOutput (i))
            {
                // Each output whose name contains the upgrade-mode name, matched case-sensitively,
                // gets the reset block.
                MidiInputHandler::sendCommandBlock (*output, makeUpgradeCommandBlock (UpgradeCommand::reset), 2, 0);
                // A 10 ms pause separates ports.
                juce::Thread::sleep (10);
            }
}

} // namespace brenmark
