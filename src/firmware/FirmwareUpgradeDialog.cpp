#include "firmware/FirmwareUpgradeDialog.h"

namespace brenmark
{
    FirmwareUpgradeDialog::FirmwareUpgradeDialog (std::unique_ptr<FirmwareUpgradeComponent> content,
                                                  juce::Component* componentToCentreAround)
        : juce::DialogWindow ("Firmware Upgrade", juce::Colours::lightgrey, true, true,
                              componentToCentreAround != nullptr
                                  ? juce::Component::getApproximateScaleFactorForComponent (componentToCentreAround)
                                  : 1.0f)
    {
        // The native title bar first, so that the window takes the content's size as it is.
        setUsingNativeTitleBar (true);
        setContentOwned (content.release(), true);
        centreAroundComponent (componentToCentreAround, getWidth(), getHeight());
        setResizable (false, false);
    }

    void FirmwareUpgradeDialog::closeButtonPressed()
    {
        auto* upgrader = dynamic_cast<FirmwareUpgradeComponent*> (getContentComponent());

        if (upgrader == nullptr || ! upgrader->isRunningStep())
            setVisible (false);
    }

    bool FirmwareUpgradeDialog::escapeKeyPressed()
    {
        closeButtonPressed();
        return true;
    }
}
