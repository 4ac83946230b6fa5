#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The content of a chooser dialog: a list, a button that confirms the choice and ends the dialog
// with 1, and Cancel, which closes it (0). Subclasses fill the list and may handle either click.
class ChooserComponent : public juce::Component,
                         public juce::Button::Listener,
                         public juce::ComboBox::Listener
{
public:
    ~ChooserComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;
    void comboBoxChanged (juce::ComboBox*) override;

protected:
    // A chooser with this component name. Adds and shows the confirming button with this text,
    // Cancel and the empty list, in this order, listens to the three in the same order and takes
    // a size of 300 x 200.
    ChooserComponent (const juce::String& name, const juce::String& confirmText);

    juce::ComboBox& getList() noexcept               { return list; }
    const juce::ComboBox& getList() const noexcept   { return list; }

    // The nearest dialog window this chooser is shown in, or nullptr.
    juce::DialogWindow* findDialog() const;

    // A click on the confirming button: ends the enclosing dialog, if any, with 1.
    virtual void confirmClicked();

    // A click on Cancel: the enclosing dialog, if any, takes it as a click on its close button.
    virtual void cancelClicked();

private:
    juce::ComboBox list;
    juce::TextButton cancelButton, confirmButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChooserComponent)
};
