/*
 * Keeps the upgrader's dialog open while a step runs by routing the close button and Escape
 * through one check.
 */
#include "firmware/FirmwareUpgradeDialog.h"

namespace brenmark
{
    FirmwareUpgradeDialog::FirmwareUpgradeDialog (std::unique_ptr<FirmwareUpgradeComponent> content,
                                                  juce::Component* componentToCentreAround)
        : NativeDialogWindow ("Firmware Upgrade", std::move (content), componentToCentreAround)
    {
    }

    void FirmwareUpgradeDialog::closeButtonPressed()
    {
        auto* upgrader = dynamic_cast<FirmwareUpgradeComponent*> (getContentComponent());

        // When the content is not the upgrader, the dialog closes as usual.
        if (upgrader == nullptr || ! upgrader->isRunningStep())
            NativeDialogWindow::closeButtonPressed();
    }

    bool FirmwareUpgradeDialog::escapeKeyPressed()
    {
        // Escape is always reported as handled.
        closeButtonPressed();
        return true;
    }
}
