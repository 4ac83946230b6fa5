#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The content of the dialog in which the user picks the surface's MIDI output. Connect records
// the choice in selectedDeviceName and ends the dialog with 1; Cancel ends it with 0.
class DeviceSelectComponent : public juce::Component,
                              public juce::Button::Listener,
                              public juce::ComboBox::Listener
{
public:
    DeviceSelectComponent();
    ~DeviceSelectComponent() override = default;

    // The name the chooser holds: the chosen device once the dialog has ended with 1.
    const juce::String& getSelectedName() const   { return selectedName; }

    // The index of the first listed name equal to this one (case-sensitive), or 0.
    int indexOfDevice (const juce::String& name) const;

    void resized() override;
    void buttonClicked (juce::Button*) override;
    void comboBoxChanged (juce::ComboBox*) override;

private:
    void connect();
    void cancel();

    juce::String selectedName;
    juce::ComboBox deviceList;
    juce::TextButton cancelButton { "Cancel" };
    juce::TextButton connectButton { "Connect" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSelectComponent)
};
