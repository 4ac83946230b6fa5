#include "editor/DeviceSelectComponent.h"
#include "editor/SelectedDeviceName.h"
#include "editor/SupportedDeviceNames.h"
#include "ui/ChooserLayout.h"

DeviceSelectComponent::DeviceSelectComponent()
    : juce::Component ("DeviceSelectComponent")
{
    addAndMakeVisible (connectButton);
    addAndMakeVisible (cancelButton);
    addAndMakeVisible (deviceList);

    deviceList.addItemList (getSupportedDeviceNames(), 1);
    selectedName = selectedDeviceName;
    deviceList.setSelectedItemIndex (indexOfDevice (selectedDeviceName), juce::dontSendNotification);

    connectButton.addListener (this);
    cancelButton.addListener (this);
    deviceList.addListener (this);

    setSize (300, 200);
}

int DeviceSelectComponent::indexOfDevice (const juce::String& name) const
{
    for (int i = 0; i < deviceList.getNumItems(); ++i)
        if (deviceList.getItemText (i) == name)
            return i;

    return 0;
}

void DeviceSelectComponent::resized()
{
    layOutChooser (getLocalBounds(), deviceList, cancelButton, connectButton);
}

void DeviceSelectComponent::buttonClicked (juce::Button* button)
{
    if (button == &connectButton)
        connect();
    else if (button == &cancelButton)
        cancel();
}

void DeviceSelectComponent::comboBoxChanged (juce::ComboBox*)
{
    selectedName = deviceList.getText();
}

void DeviceSelectComponent::connect()
{
    const auto name = deviceList.getText();
    selectedName = name;
    selectedDeviceName = name;

    if (isSupportedDeviceName (name))
        if (auto* dialog = findParentComponentOfClass<juce::DialogWindow>())
            dialog->exitModalState (1);
}

void DeviceSelectComponent::cancel()
{
    if (auto* dialog = findParentComponentOfClass<juce::DialogWindow>())
        dialog->closeButtonPressed();
}
