#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/*  The look of the tool's captions: the text of a button or label that does not fit its area is
    drawn in a smaller font, on one line or on two where that gives the larger font, never squeezed
    narrower than the font and never cut short with an ellipsis. Texts that fit look as before.
*/
class FittedTextLookAndFeel : public juce::LookAndFeel_V4
{
public:
    FittedTextLookAndFeel() = default;
    ~FittedTextLookAndFeel() override = default;

    void drawButtonText (juce::Graphics&, juce::TextButton&, bool isHighlighted, bool isDown) override;
    void drawLabel (juce::Graphics&, juce::Label&) override;

    // Lays the text out whole inside the area at the largest height up to the font's at which it
    // fits: on one line, or split at a blank into two lines where that fits a larger height; a
    // text with line breaks keeps its own lines.
    static juce::GlyphArrangement layOutFitted (const juce::String& text, const juce::Font&,
                                                juce::Rectangle<float> area, juce::Justification);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FittedTextLookAndFeel)
};
