#pragma once

#include "model/ProductTable.h"
#include "ui/ChooserComponent.h"

namespace brenmark
{
    /*  The content of the upgrader's "Choose Your Brenmark Device" dialog: lists every MIDI
        input by name, keeps the one shown and tells its product. Select ends the enclosing
        dialog with 1; Cancel closes it (0) after a short pause.
    */
    class DeviceSelectComponent  : public ChooserComponent
    {
    public:
        DeviceSelectComponent();
        ~DeviceSelectComponent() override;

        // The name of the input shown in the list; empty when there is none.
        const juce::String& getSelectedName() const noexcept    { return selectedName; }

        // The product whose port-name pattern the selected name matches.
        ProductId getProductId() const;

    private:
        void comboBoxChanged (juce::ComboBox*) override;
        void cancelClicked() override;

        juce::String selectedName;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSelectComponent)
    };
}
