#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <gtest/gtest.h>

// What a component's own painting draws as text, glyph by glyph: the component paints itself into
// an image through a renderer that notes every glyph with its font and where its ink lies.
struct DrawnGlyph
{
    int glyphNumber;
    juce::Font font;
    juce::Rectangle<float> ink;     // in the component's coordinates
};

std::vector<DrawnGlyph> paintAndRecordGlyphs (juce::Component&);

// The text a button or label shows (a combo box shows its text through a label child); empty for
// any other component.
juce::String getShownText (const juce::Component&);

// Succeeds when the component's painting draws its whole shown text: the glyphs of all of its
// characters in order and nothing more (no ellipsis), none squeezed narrower than its font, and
// the ink of every glyph inside the area (the component's bounds by default).
testing::AssertionResult drawsWholeText (juce::Component&);
testing::AssertionResult drawsWholeText (juce::Component&, const juce::String& text, juce::Rectangle<float> area);

// Calls the visitor for every visible component in the tree below the root that shows a text.
void forEachShownText (juce::Component& root, const std::function<void (juce::Component&)>&);
