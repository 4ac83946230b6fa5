/*
 * Fills the chooser's list with the MIDI input names, shows the first, and tracks the shown name
 * so the product can be found from it.
 */
#include "firmware/UpgraderDeviceSelectComponent.h"
#include "firmware/MidiDeviceNames.h"

namespace brenmark
{
    DeviceSelectComponent::DeviceSelectComponent()
        : ChooserComponent ("DeviceSelectComponent", "Select")
    {
        // Item ids start at 1, so list index i has id i + 1.
        getList().addItemList (getMidiDeviceNames (false), 1);
        // Selecting without notification skips comboBoxChanged, so the name is read directly
        // below; an empty list gives an empty name.
        getList().setSelectedItemIndex (0, juce::dontSendNotification);
        selectedName = getList().getText();
    }

    DeviceSelectComponent::~DeviceSelectComponent() = default;

    ProductId DeviceSelectComponent::getProductId() const
    {
        return productIdFromDeviceName (selectedName);
    }

    void DeviceSelectComponent::comboBoxChanged (juce::ComboBox* combo)
    {
        selectedName = combo->getText();
    }

    void DeviceSelectComponent::cancelClicked()
    {
        if (findDialog() == nullptr)
            return;

        juce::Thread::sleep (300);
        ChooserComponent::cancelClicked();
    }
}
