#pragma once

#include "ui/ChooserComponent.h"

// The content of the dialog in which the user picks the surface's MIDI output. Connect records
// the choice in selectedDeviceName and ends the dialog with 1; Cancel ends it with 0.
class DeviceSelectComponent : public ChooserComponent
{
public:
    DeviceSelectComponent();
    ~DeviceSelectComponent() override = default;

    // The name the chooser holds: the chosen device once the dialog has ended with 1.
    const juce::String& getSelectedName() const   { return selectedName; }

    // The index of the first listed name equal to this one (case-sensitive), or 0.
    int indexOfDevice (const juce::String& name) const;

    void comboBoxChanged (juce::ComboBox*) override;

private:
    // Records the listed name, and ends the dialog with 1 when the name is the surface's.
    void confirmClicked() override;

    juce::String selectedName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSelectComponent)
};
