/*
 * Lists the supported device names, preselects the one last recorded in selectedDeviceName, and
 * keeps selectedName in step with the list as the user changes it; Connect stores the text in both
 * names but ends the dialog only for a supported name.
 */
#include "editor/DeviceSelectComponent.h"
#include "editor/SelectedDeviceName.h"
#include "editor/SupportedDeviceNames.h"

DeviceSelectComponent::DeviceSelectComponent()
    : ChooserComponent ("DeviceSelectComponent", "Connect")
{
    getList().addItemList (getSupportedDeviceNames(), 1);
    selectedName = selectedDeviceName;
    getList().setSelectedItemIndex (indexOfDevice (selectedDeviceName), juce::dontSendNotification);
}

int DeviceSelectComponent::indexOfDevice (const juce::String& name) const
{
    const auto& devices = getList();

    for (int i = 0; i < devices.getNumItems(); ++i)
        if (devices.getItemText (i) == name)
            return i;

    // An unknown or empty name falls back to the first item.
    return 0;
}

void DeviceSelectComponent::comboBoxChanged (juce::ComboBox*)
{
    selectedName = getList().getText();
}

void DeviceSelectComponent::confirmClicked()
{
    const auto name = getList().getText();
    selectedName = name;
    selectedDeviceName = name;

    if (isSupportedDeviceName (name))
        ChooserComponent::confirmClicked();
}
