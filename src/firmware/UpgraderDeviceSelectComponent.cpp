#include "firmware/UpgraderDeviceSelectComponent.h"
#include "firmware/MidiDeviceNames.h"
#include "ui/ChooserLayout.h"

namespace brenmark
{
    DeviceSelectComponent::DeviceSelectComponent()
        : juce::Component ("DeviceSelectComponent")
    {
        addAndMakeVisible (selectButton);
        selectButton.setButtonText ("Select");
        addAndMakeVisible (cancelButton);
        cancelButton.setButtonText ("Cancel");
        addAndMakeVisible (deviceCombo);

        deviceCombo.addItemList (getMidiDeviceNames (false), 1);
        deviceCombo.setSelectedItemIndex (0, juce::dontSendNotification);
        selectedName = deviceCombo.getText();

        selectButton.addListener (this);
        cancelButton.addListener (this);
        deviceCombo.addListener (this);
        setSize (300, 200);
    }

    DeviceSelectComponent::~DeviceSelectComponent() = default;

    void DeviceSelectComponent::paint (juce::Graphics&) {}

    void DeviceSelectComponent::resized()
    {
        layOutChooser (getLocalBounds(), deviceCombo, cancelButton, selectButton);
    }

    ProductId DeviceSelectComponent::getProductId() const
    {
        return productIdFromDeviceName (selectedName);
    }

    void DeviceSelectComponent::buttonClicked (juce::Button* button)
    {
        auto* dialog = findParentComponentOfClass<juce::DialogWindow>();

        if (dialog == nullptr)
            return;

        if (button == &cancelButton)
        {
            juce::Thread::sleep (300);
            dialog->closeButtonPressed();
        }
        else if (button == &selectButton)
        {
            dialog->exitModalState (1);
        }
    }

    void DeviceSelectComponent::comboBoxChanged (juce::ComboBox* combo)
    {
        selectedName = combo->getText();
    }
}
