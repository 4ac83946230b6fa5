/*
 * Starts the upgrader. It records the Windows version, shows the warning when asked, clears test
 * mode, then runs the dialog modally and returns its result.
 */
#include "firmware/FirmwareUpgrader.h"
#include "firmware/FirmwareUpgradeDialog.h"
#include "firmware/UpgraderSwitches.h"

int launchFirmwareUpgrader (int productId, juce::Component* componentToCentreAround,
                            bool showWarning, bool serverMode)
{
    // The Windows version index is stored globally before anything else runs.
    windowsVersionIndex = currentWindowsVersionIndex();

    if (showWarning && ! confirmFirmwareUpgradeStart())
        return 0;

    // Each launch starts with test mode off, whatever an earlier window left.
    testModeEnabled = false;

    auto upgrader = std::make_unique<brenmark::FirmwareUpgradeComponent> (productId, serverMode);
    auto* dialog = new brenmark::FirmwareUpgradeDialog (std::move (upgrader), componentToCentreAround);
    // The dialog is asked to delete itself when dismissed, so the function keeps no ownership of
    // it.
    dialog->enterModalState (true, nullptr, true);
    // This blocks until the dialog closes and then returns its modal result.
    return dialog->runModalLoop();
}

bool confirmFirmwareUpgradeStart()
{
    // This blocks until the user answers; only OK returns true.
    return juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::InfoIcon,
                                               "Firmware Upgrader about to start",
                                               "\n* IMPORTANT WARNING! *\n\n"
                                               "FAILURE TO FOLLOW THESE INSTRUCTIONS COULD DAMAGE YOUR DEVICE!!\n\n"
                                               "- Connect ONLY the device you want to update\n"
                                               "- Make sure the power supply is connected (if any)\n"
                                               "- Connect device directly to computer (no hub)\n"
                                               "- Do not touch device during firmware update");
}
