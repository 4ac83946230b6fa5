/*
 * Tests FittedTextLookAndFeel::layOutFitted, which arranges a caption inside an area. A text that
 * fits keeps its font; one that doesn't is shrunk until it fits whole, possibly on two lines; the
 * result is placed by the justification. readLayout turns the returned glyphs back into lines, a
 * font height and bounds, so each case compares them with plain values. Empty texts and empty
 * areas must give no glyphs.
 */
#include "ui/FittedTextLookAndFeel.h"
#include "support/StringArrayPrinter.h"
#include <gtest/gtest.h>

namespace
{
    // The caption area of a 51 x 25 button of the surface.
    const juce::Rectangle<float> buttonFace (4.0f, 2.0f, 43.0f, 21.0f);

    // Its height of 15 is what a glyph must measure for a case to count as keeping the font.
    const juce::Font captionFont (15.0f);

    struct Layout
    {
        juce::StringArray lines;
        float fontHeight = 0.0f;
        juce::Rectangle<float> bounds;
    };

    // The arrangement read back: its lines (by baseline), its font height (a glyph box is as high as
    // its font) and its bounds.
    Layout readLayout (const juce::GlyphArrangement& glyphs)
    {
        Layout layout;
        // Starting below any real baseline makes the first glyph open the first line.
        auto baseline = std::numeric_limits<float>::lowest();

        for (const auto& glyph : glyphs)
        {
            // A new baseline opens a new line; glyphs on the same baseline are appended in order.
            if (glyph.getBaselineY() != baseline)
            {
                baseline = glyph.getBaselineY();
                layout.lines.add ({});
            }

            layout.lines.getReference (layout.lines.size() - 1) += juce::String::charToString (glyph.getCharacter());
            // Each glyph overwrites this, so the last glyph's height stands for the whole text.
            layout.fontHeight = glyph.getBounds().getHeight();
        }

        // Bounds of all glyphs with whitespace included, so any space glyphs count toward the fit.
        layout.bounds = glyphs.getBoundingBox (0, -1, true);
        return layout;
    }
}

TEST (FittedTextLookAndFeel, KeepsTheFontOfATextThatFitsAndShrinksOneThatDoesNotUntilItFitsWhole)
{
    // The expected lines show that the leading space and the space at a line break carry no glyph.
    struct Case { const char* text; juce::StringArray lines; bool keepsFont; };

    const Case cases[] =
    {
        { " C(4)",             { "C(4)" },             true },
        { "PB.9",              { "PB.9" },             true },
        { "Cmd/Alt",           { "Cmd/Alt" },          false },
        { "FastFwd",           { "FastFwd" },          false },
        { "Name/ Value",       { "Name/", "Value" },   false },
        { "Transport/Locate",  { "Transport/Locate" },  false },
        { "In\nOut",           { "In", "Out" },         false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        const auto layout = readLayout (FittedTextLookAndFeel::layOutFitted (c.text, captionFont, buttonFace,
                                                                             juce::Justification::centred));

        EXPECT_EQ (c.lines, layout.lines);
        EXPECT_EQ (c.keepsFont, layout.fontHeight == captionFont.getHeight()) << layout.fontHeight;
        // Whether kept or shrunk, the text must lie wholly inside the face.
        EXPECT_TRUE (buttonFace.contains (layout.bounds)) << layout.bounds.toString();

        // Shrunk just enough: the text then fills the face's width or its height.
        if (! c.keepsFont)
        {
            // Within half a unit of the face's width or height, so a text shrunk much more than
            // needed fails.
            EXPECT_TRUE (layout.bounds.getWidth() > buttonFace.getWidth() - 0.5f
                           || layout.bounds.getHeight() > buttonFace.getHeight() - 0.5f) << layout.bounds.toString();
        }
    }
}

TEST (FittedTextLookAndFeel, PlacesTheTextByTheJustification)
{
    // An area offset from the origin, so the edges checked are the area's own and not zero.
    const auto area = juce::Rectangle<float> (10.0f, 20.0f, 200.0f, 40.0f);

    const auto left = readLayout (FittedTextLookAndFeel::layOutFitted ("Notice", captionFont, area, juce::Justification::centredLeft));
    EXPECT_FLOAT_EQ (area.getX(), left.bounds.getX());
    EXPECT_FLOAT_EQ (area.getCentreY(), left.bounds.getCentreY());

    const auto topRight = readLayout (FittedTextLookAndFeel::layOutFitted ("Notice", captionFont, area, juce::Justification::topRight));
    EXPECT_FLOAT_EQ (area.getRight(), topRight.bounds.getRight());
    EXPECT_FLOAT_EQ (area.getY(), topRight.bounds.getY());

    const auto centred = readLayout (FittedTextLookAndFeel::layOutFitted ("Name/ Value", captionFont, { 0.0f, 0.0f, 50.0f, 60.0f },
                                                                          juce::Justification::centred));
    EXPECT_EQ (juce::StringArray ("Name/", "Value"), centred.lines);
    // Two lines centred in a 60-high area have their middle at 30.
    EXPECT_FLOAT_EQ (30.0f, centred.bounds.getCentreY());
}

TEST (FittedTextLookAndFeel, LaysOutNothingForAnEmptyTextOrArea)
{
    // An empty text, a text of spaces only, and an empty area each give an arrangement with no
    // glyphs.
    EXPECT_EQ (0, FittedTextLookAndFeel::layOutFitted ({}, captionFont, buttonFace, juce::Justification::centred).getNumGlyphs());
    EXPECT_EQ (0, FittedTextLookAndFeel::layOutFitted ("   ", captionFont, buttonFace, juce::Justification::centred).getNumGlyphs());
    EXPECT_EQ (0, FittedTextLookAndFeel::layOutFitted ("PB.1", captionFont, {}, juce::Justification::centred).getNumGlyphs());
}
