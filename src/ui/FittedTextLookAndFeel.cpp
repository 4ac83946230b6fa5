#include "ui/FittedTextLookAndFeel.h"

namespace
{
    // Where a text button's caption goes: its face, clear of the rounded corners.
    juce::Rectangle<float> getButtonTextArea (const juce::TextButton& button)
    {
        return button.getLocalBounds().reduced (4, 2).toFloat();
    }

    // The ways to set a text: its own lines where it has line breaks; otherwise whole on one line,
    // or in two lines split at one of its blanks.
    std::vector<juce::StringArray> getLineChoices (const juce::String& text)
    {
        if (text.containsAnyOf ("\r\n"))
            return { juce::StringArray::fromLines (text) };

        std::vector<juce::StringArray> choices { juce::StringArray (text) };

        for (auto blank = text.indexOfAnyOf (" \t"); blank > 0; blank = text.indexOfAnyOf (" \t", blank + 1))
            choices.push_back (juce::StringArray (text.substring (0, blank).trimEnd(), text.substring (blank).trimStart()));

        return choices;
    }

    // The largest height up to the font's at which the lines, stacked, fit the area. Text widths
    // grow in proportion to the height; the result is rounded down so that no line ends past the area.
    float getFittingHeight (const juce::StringArray& lines, const juce::Font& font, juce::Rectangle<float> area)
    {
        auto height = juce::jmin (font.getHeight(), area.getHeight() / (float) lines.size());

        for (const auto& line : lines)
        {
            const auto width = font.getStringWidthFloat (line);

            if (width > area.getWidth())
                height = juce::jmin (height, font.getHeight() * area.getWidth() / width);
        }

        return std::floor (height * 100.0f) / 100.0f;
    }
}

juce::GlyphArrangement FittedTextLookAndFeel::layOutFitted (const juce::String& text, const juce::Font& font,
                                                            juce::Rectangle<float> area, juce::Justification justification)
{
    juce::GlyphArrangement glyphs;
    juce::StringArray lines;
    auto height = 0.0f;

    for (const auto& choice : getLineChoices (text.trim()))
    {
        if (const auto fittingHeight = getFittingHeight (choice, font, area); fittingHeight > height)
        {
            height = fittingHeight;
            lines = choice;
        }
    }

    if (lines.isEmpty() || lines[0].isEmpty())
        return glyphs;

    const auto fittedFont = font.withHeight (height);
    const auto block = justification.appliedToRectangle (juce::Rectangle<float> (area.getWidth(), height * (float) lines.size()), area);
    const auto lineJustification = juce::Justification (justification.getOnlyHorizontalFlags() | juce::Justification::verticallyCentred);

    for (int i = 0; i < lines.size(); ++i)
    {
        const auto firstGlyph = glyphs.getNumGlyphs();
        glyphs.addLineOfText (fittedFont, lines[i], 0.0f, 0.0f);
        glyphs.justifyGlyphs (firstGlyph, glyphs.getNumGlyphs() - firstGlyph, block.getX(), block.getY() + height * (float) i,
                              block.getWidth(), height, lineJustification);
    }

    return glyphs;
}

void FittedTextLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto colourId = button.getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId;
    g.setColour (button.findColour (colourId).withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));

    layOutFitted (button.getButtonText(), getTextButtonFont (button, button.getHeight()),
                  getButtonTextArea (button), juce::Justification::centred).draw (g);
}

void FittedTextLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (label.findColour (juce::Label::backgroundColourId));

    const auto alpha = label.isEnabled() ? 1.0f : 0.5f;

    if (! label.isBeingEdited())
    {
        const auto textArea = getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());

        g.setColour (label.findColour (juce::Label::textColourId).withMultipliedAlpha (alpha));
        layOutFitted (label.getText(), getLabelFont (label), textArea.toFloat(), label.getJustificationType()).draw (g);

        g.setColour (label.findColour (juce::Label::outlineColourId).withMultipliedAlpha (alpha));
    }
    else if (label.isEnabled())
    {
        g.setColour (label.findColour (juce::Label::outlineColourId));
    }

    g.drawRect (label.getLocalBounds());
}
