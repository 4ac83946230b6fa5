/*
 * Creates the child buttons and caption labels that the sections place. Each is stored in a slot
 * the caller owns and is shown at once, and each button reports its clicks to this section as
 * listener.
 */
#include "editor/SurfaceSection.h"

void SurfaceSection::addButton (std::unique_ptr<MappableButton>& slot, const juce::String& name,
                                bool captionInLabel)
{
    slot = std::make_unique<MappableButton> (name);
    addAndMakeVisible (*slot);

    // The face is cleared after construction, so the button shows nothing while its label carries
    // the caption.
    if (captionInLabel)
        slot->setButtonText ({});

    slot->addListener (this);
}

void SurfaceSection::addLabel (std::unique_ptr<juce::Label>& slot, const juce::String& name,
                               const juce::String& text)
{
    slot = std::make_unique<juce::Label> (name, text);
    addAndMakeVisible (*slot);

    slot->setFont (juce::Font (15.0f, juce::Font::plain).withTypefaceStyle ("Regular"));
    slot->setJustificationType (juce::Justification::centred);
    // Not editable on a single click, on a double click or on losing focus, so captions stay
    // read-only.
    slot->setEditable (false, false, false);
    slot->setColour (juce::Label::textColourId, juce::Colours::black);
    slot->setColour (juce::TextEditor::textColourId, juce::Colours::black);
    slot->setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00000000));
}
