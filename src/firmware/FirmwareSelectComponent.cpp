/*
 * Lists a private copy of the catalogue's entries in a chooser and turns the picked entry's fw
 * path into a download URL on the firmware server.
 */
#include "firmware/FirmwareSelectComponent.h"
#include "firmware/FirmwareServer.h"

namespace brenmark
{
    FirmwareSelectComponent::FirmwareSelectComponent (const juce::ValueTree& firmwareCatalogue)
        : ChooserComponent ("DeviceSelectComponent", "Load"),
          catalogue (firmwareCatalogue.createCopy())
    {
        for (int i = 0; i < catalogue.getNumChildren(); ++i)
        {
            const auto entry = catalogue.getChild (i);
            getList().addItem (entry["name"].toString() + " v" + entry["version"].toString(), i + 1);
        }

        getList().setSelectedItemIndex (0, juce::sendNotificationAsync);
    }

    FirmwareSelectComponent::~FirmwareSelectComponent() = default;

    juce::URL FirmwareSelectComponent::getSelectedFirmwareUrl() const
    {
        // An index of -1, meaning nothing is selected, makes getChild return an invalid tree,
        // whose fw property reads as an empty string.
        const auto firmwarePath = catalogue.getChild (getList().getSelectedItemIndex())["fw"].toString();

        if (firmwarePath.trim().isEmpty())
            return {};

        return juce::URL (firmwareServerBaseUrl() + firmwarePath);
    }
}
