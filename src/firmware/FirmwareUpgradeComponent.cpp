#include "firmware/FirmwareUpgradeComponent.h"
#include "firmware/ProductTable.h"

int windowsVersionIndex = 0;

int currentWindowsVersionIndex()
{
    return juce::SystemStats::getOperatingSystemType() - juce::SystemStats::Windows;
}

namespace brenmark
{

namespace
{
    bool isPlainRSeriesFirmware (const juce::String& fileName)
    {
        return ! fileName.matchesWildcard ("*kelvra??r?vst?*", true)
            && ! fileName.matchesWildcard ("*kelvra??r?ostrel?iii?*", true)
            && fileName.matchesWildcard ("*kelvra??r?*", true);
    }

    bool isRPlusSeriesFirmware (const juce::String& fileName)
    {
        return fileName.matchesWildcard ("*kelvra??r?vst?*", true)
            || fileName.matchesWildcard ("*kelvra??r?ostrel?iii?*", true);
    }
}

FirmwareUpgradeComponent::FirmwareUpgradeComponent (int productIdToUpgrade, bool useServer)
    : serverMode (useServer),
      productId (productIdToUpgrade)
{
}

bool FirmwareUpgradeComponent::isMatchingFirmwareFile (juce::String fileName, int productIdToMatch)
{
    auto* model = findProductModel (productIdToMatch);

    if (model == nullptr)
        return true;

    switch (model->fileRule)
    {
        case FirmwareFileRule::namePattern:   return fileName.matchesWildcard (model->filePattern, true);
        case FirmwareFileRule::rSeries:       return isPlainRSeriesFirmware (fileName);
        case FirmwareFileRule::rPlusSeries:   return isRPlusSeriesFirmware (fileName);
        case FirmwareFileRule::anyFile:       break;
    }

    return true;
}

void FirmwareUpgradeComponent::setStatusText (const juce::String& text)
{
    statusLabel.setText (text, juce::dontSendNotification);
}

void FirmwareUpgradeComponent::setTransferProgress (int done, int total)
{
    progress = 0.8 + 0.2 * (double) done / (double) total;
}

} // namespace brenmark
