#include "firmware/FirmwareSelectComponent.h"
#include "firmware/FirmwareServer.h"
#include "ui/ChooserLayout.h"

namespace brenmark
{
    FirmwareSelectComponent::FirmwareSelectComponent (const juce::ValueTree& firmwareCatalogue)
        : juce::Component ("DeviceSelectComponent"),
          catalogue (firmwareCatalogue.createCopy())
    {
        addAndMakeVisible (loadButton);
        loadButton.setButtonText ("Load");
        addAndMakeVisible (cancelButton);
        cancelButton.setButtonText ("Cancel");
        addAndMakeVisible (versionCombo);

        for (int i = 0; i < catalogue.getNumChildren(); ++i)
        {
            const auto entry = catalogue.getChild (i);
            versionCombo.addItem (entry["name"].toString() + " v" + entry["version"].toString(), i + 1);
        }

        versionCombo.setSelectedItemIndex (0, juce::sendNotificationAsync);

        loadButton.addListener (this);
        cancelButton.addListener (this);
        versionCombo.addListener (this);
        setSize (300, 200);
    }

    FirmwareSelectComponent::~FirmwareSelectComponent() = default;

    void FirmwareSelectComponent::paint (juce::Graphics&) {}

    void FirmwareSelectComponent::resized()
    {
        layOutChooser (getLocalBounds(), versionCombo, cancelButton, loadButton);
    }

    juce::URL FirmwareSelectComponent::getSelectedFirmwareUrl() const
    {
        const auto firmwarePath = catalogue.getChild (versionCombo.getSelectedItemIndex())["fw"].toString();

        if (firmwarePath.trim().isEmpty())
            return {};

        return juce::URL (firmwareServerBaseUrl() + firmwarePath);
    }

    void FirmwareSelectComponent::buttonClicked (juce::Button* button)
    {
        auto* dialog = findParentComponentOfClass<juce::DialogWindow>();

        if (dialog == nullptr)
            return;

        if (button == &cancelButton)
            dialog->closeButtonPressed();
        else if (button == &loadButton)
            dialog->exitModalState (1);
    }

    void FirmwareSelectComponent::comboBoxChanged (juce::ComboBox*) {}
}
