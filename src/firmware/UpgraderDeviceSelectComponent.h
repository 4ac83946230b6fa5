#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include "model/ProductTable.h"

namespace brenmark
{
    /*  The content of the upgrader's "Choose Your Brenmark Device" dialog: lists every MIDI
        input by name, keeps the one shown and tells its product. Select ends the enclosing
        dialog with 1; Cancel closes it (0) after a short pause.
    */
    class DeviceSelectComponent  : public juce::Component,
                                   private juce::Button::Listener,
                                   private juce::ComboBox::Listener
    {
    public:
        DeviceSelectComponent();
        ~DeviceSelectComponent() override;

        void paint (juce::Graphics&) override;
        void resized() override;

        // The name of the input shown in the list; empty when there is none.
        const juce::String& getSelectedName() const noexcept    { return selectedName; }

        // The product whose port-name pattern the selected name matches.
        ProductId getProductId() const;

    private:
        void buttonClicked (juce::Button*) override;
        void comboBoxChanged (juce::ComboBox*) override;

        juce::String selectedName;
        juce::ComboBox deviceCombo;
        juce::TextButton cancelButton, selectButton;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSelectComponent)
    };
}
