#pragma once

#include "firmware/FirmwareUpgradeComponent.h"
#include "ui/NativeDialogWindow.h"

namespace brenmark
{
    /*  The dialog window the firmware upgrader runs in, titled "Firmware Upgrade" and owning its
        FirmwareUpgradeComponent. Escape and the close button hide it, ending its modal loop, but
        not while a step is running: the step waits in nested message loops and may be talking to
        the device, so the window stays until the step is done.
    */
    class FirmwareUpgradeDialog  : public NativeDialogWindow
    {
    public:
        FirmwareUpgradeDialog (std::unique_ptr<FirmwareUpgradeComponent> content,
                               juce::Component* componentToCentreAround);

        void closeButtonPressed() override;
        bool escapeKeyPressed() override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FirmwareUpgradeDialog)
    };
}
