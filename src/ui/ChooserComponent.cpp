/*
 * Implements the chooser content. The constructor builds the list and the two buttons and wires
 * them to this component, resized places them, and buttonClicked routes each click to the virtual
 * confirm or cancel hook. Those hooks act on whatever dialog window encloses the component at the
 * moment of the click.
 */
#include "ui/ChooserComponent.h"

ChooserComponent::ChooserComponent (const juce::String& name, const juce::String& confirmText)
    : juce::Component (name)
{
    addAndMakeVisible (confirmButton);
    confirmButton.setButtonText (confirmText);
    addAndMakeVisible (cancelButton);
    cancelButton.setButtonText ("Cancel");
    addAndMakeVisible (list);

    confirmButton.addListener (this);
    cancelButton.addListener (this);
    list.addListener (this);

    setSize (300, 200);
}

ChooserComponent::~ChooserComponent() = default;

void ChooserComponent::paint (juce::Graphics&) {}

// The list across the middle, ending at half the height; the buttons side by side, 10 px in from
// the right and the bottom, Cancel rightmost.
void ChooserComponent::resized()
{
    // For the default 300 x 200 size, the list lands at (8, 76, 284, 24). The bottom 30 px strip
    // is shifted 10 px up and left to (-10, 160, 300, 30), which puts Cancel at (190, 160, 100,
    // 30) and the confirming button at (90, 160, 100, 30).
    auto bounds = getLocalBounds();
    list.setBounds (8, bounds.getHeight() / 2 - 24, bounds.getWidth() - 16, 24);

    auto buttonStrip = bounds.removeFromBottom (30).translated (-10, -10);
    cancelButton.setBounds (buttonStrip.removeFromRight (100));
    confirmButton.setBounds (buttonStrip.removeFromRight (100));
}

void ChooserComponent::buttonClicked (juce::Button* button)
{
    // Clicks from any other button are ignored. Subclasses change behaviour by overriding the two
    // hooks, not this dispatch.
    if (button == &confirmButton)
        confirmClicked();
    else if (button == &cancelButton)
        cancelClicked();
}

void ChooserComponent::comboBoxChanged (juce::ComboBox*) {}

juce::DialogWindow* ChooserComponent::findDialog() const
{
    return findParentComponentOfClass<juce::DialogWindow>();
}

void ChooserComponent::confirmClicked()
{
    if (auto* dialog = findDialog())
        dialog->exitModalState (1);
}

void ChooserComponent::cancelClicked()
{
    // What happens next depends on the dialog's own override; NativeDialogWindow hides itself.
    if (auto* dialog = findDialog())
        dialog->closeButtonPressed();
}
