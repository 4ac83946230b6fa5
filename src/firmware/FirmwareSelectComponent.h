#pragma once

#include "ui/ChooserComponent.h"

namespace brenmark
{
    /*  The content of the upgrader's "Firmware Version" dialog: lists the entries of a firmware
        catalogue as "name vversion" and gives the download URL of the one picked. Load ends the
        enclosing dialog with 1, Cancel closes it (0).
    */
    class FirmwareSelectComponent  : public ChooserComponent
    {
    public:
        explicit FirmwareSelectComponent (const juce::ValueTree& firmwareCatalogue);
        ~FirmwareSelectComponent() override;

        // The firmware server's base URL followed by the selected entry's "fw" path; an empty
        // URL when no entry is selected or the entry names no file.
        juce::URL getSelectedFirmwareUrl() const;

    private:
        juce::ValueTree catalogue;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FirmwareSelectComponent)
    };
}
