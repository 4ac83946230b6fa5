/*
 * Checks the text a component draws by painting it into an image through GlyphRecordingRenderer.
 * That renderer keeps the transform built up by setOrigin, addTransform and the save/restore
 * stack. For each glyph it records the number, the font, and the ink bounds mapped into the
 * component's coordinates. drawsWholeText compares the drawn glyph numbers with the font's glyphs
 * for the text with whitespace removed. It then checks each glyph's horizontal scale and that its
 * ink lies in the area, and readBack turns a mismatch into readable characters. forEachShownText
 * walks a component tree, visiting each visible component that shows text.
 */
#include "support/DrawnText.h"

namespace
{
    // A software renderer that notes each glyph it draws, with the transform from the painted
    // component's coordinates to the glyph's position.
    class GlyphRecordingRenderer : public juce::LowLevelGraphicsSoftwareRenderer
    {
    public:
        explicit GlyphRecordingRenderer (const juce::Image& image)
            : juce::LowLevelGraphicsSoftwareRenderer (image)
        {
        }

        void setOrigin (juce::Point<int> origin) override
        {
            // The origin shift is applied before the transform already held, so a point in the new
            // drawing coordinates first moves by the origin and then maps to component
            // coordinates.
            transform = juce::AffineTransform::translation (origin).followedBy (transform);
            juce::LowLevelGraphicsSoftwareRenderer::setOrigin (origin);
        }

        void addTransform (const juce::AffineTransform& t) override
        {
            // Same order as for the origin: the new transform acts first, then the accumulated
            // one.
            transform = t.followedBy (transform);
            juce::LowLevelGraphicsSoftwareRenderer::addTransform (t);
        }

        void saveState() override
        {
            // Mirrors the base class's state stack, so restoreState can return the transform to
            // what it was at the matching saveState.
            savedTransforms.push_back (transform);
            juce::LowLevelGraphicsSoftwareRenderer::saveState();
        }

        void restoreState() override
        {
            // A restore with nothing saved leaves the transform unchanged.
            if (! savedTransforms.empty())
            {
                transform = savedTransforms.back();
                savedTransforms.pop_back();
            }

            juce::LowLevelGraphicsSoftwareRenderer::restoreState();
        }

        void drawGlyph (int glyphNumber, const juce::AffineTransform& t) override
        {
            const auto& font = getFont();
            juce::Path outline;
            font.getTypefacePtr()->getOutlineForGlyph (glyphNumber, outline);
            // The typeface outline is normalised to a height of one. It is scaled to the font size
            // first, with the width scaled by the horizontal scale too; a 20 px font at scale 0.8
            // gives x by 16 and y by 20. Then come the glyph's own placement and the accumulated
            // transform.
            outline.applyTransform (juce::AffineTransform::scale (font.getHeight() * font.getHorizontalScale(), font.getHeight())
                                        .followedBy (t)
                                        .followedBy (transform));

            glyphs.push_back ({ glyphNumber, font, outline.getBounds() });
            // The glyph is still drawn, so the image shows what was painted.
            juce::LowLevelGraphicsSoftwareRenderer::drawGlyph (glyphNumber, t);
        }

        std::vector<DrawnGlyph> glyphs;

    private:
        juce::AffineTransform transform;
        std::vector<juce::AffineTransform> savedTransforms;
    };

    juce::Array<int> glyphNumbersOf (const juce::String& text, const juce::Font& font)
    {
        juce::Array<int> numbers;
        juce::Array<float> offsets;
        // Only the glyph numbers are kept; the offsets are not needed.
        font.getGlyphPositions (text, numbers, offsets);
        return numbers;
    }

    // The drawn glyphs read back as the characters of the text (or dots) they stand for.
    juce::String readBack (const juce::Array<int>& drawn, const juce::String& text, const juce::Font& font)
    {
        // A "." is appended so that dots added when text is cut short can be named; any other
        // glyph that is not in the text reads as "?".
        const auto candidates = text + ".";
        const auto numbers = glyphNumbersOf (candidates, font);
        juce::String read;

        for (auto glyph : drawn)
        {
            // indexOf finds the first match, which gives the right character even when a letter
            // appears more than once.
            const auto index = numbers.indexOf (glyph);
            read << (index >= 0 ? candidates.substring (index, index + 1) : juce::String ("?"));
        }

        return read;
    }

    juce::String describe (const juce::Component& component, const juce::String& text)
    {
        const auto* top = component.getTopLevelComponent();
        // The bounds are given in top-level coordinates, so a failure message shows where the
        // component sits in the window.
        return "\"" + text + "\" at " + top->getLocalArea (&component, component.getLocalBounds()).toString();
    }
}

std::vector<DrawnGlyph> paintAndRecordGlyphs (juce::Component& component)
{
    // At least 1 by 1, so a zero-sized component still gets an image to paint into; the image
    // starts cleared.
    juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true);
    GlyphRecordingRenderer renderer (image);

    {
        juce::Graphics g (renderer);
        // Calls only the component's own paint, so children are not drawn; a combo box's text
        // comes from its label child, not from the combo.
        component.paint (g);
    }

    return renderer.glyphs;
}

juce::String getShownText (const juce::Component& component)
{
    if (auto* button = dynamic_cast<const juce::Button*> (&component))
        return button->getButtonText();

    if (auto* label = dynamic_cast<const juce::Label*> (&component))
        return label->getText();

    return {};
}

testing::AssertionResult drawsWholeText (juce::Component& component)
{
    return drawsWholeText (component, getShownText (component), component.getLocalBounds().toFloat());
}

testing::AssertionResult drawsWholeText (juce::Component& component, const juce::String& text,
                                         juce::Rectangle<float> area)
{
    const auto glyphs = paintAndRecordGlyphs (component);
    // Whitespace is removed from the expected text because only drawn glyphs are compared.
    const auto ink = text.removeCharacters (" \t\r\n");

    // Drawing nothing passes only when the text has no visible characters.
    if (glyphs.empty())
        return ink.isEmpty() ? testing::AssertionSuccess()
                             : testing::AssertionFailure() << describe (component, text) << " draws no glyph";

    juce::Array<int> drawn;

    for (const auto& glyph : glyphs)
        drawn.add (glyph.glyphNumber);

    // The whole sequence must match, so missing characters, extra dots or reordered glyphs all
    // fail. The expected numbers use the font of the first drawn glyph.
    if (drawn != glyphNumbersOf (ink, glyphs.front().font))
        return testing::AssertionFailure() << describe (component, text) << " is drawn as \""
                                           << readBack (drawn, text, glyphs.front().font) << "\"";

    for (const auto& glyph : glyphs)
    {
        // A horizontal scale below 1 means the text was narrowed to fit.
        if (glyph.font.getHorizontalScale() < 1.0f)
            return testing::AssertionFailure() << describe (component, text) << " is squeezed to "
                                               << glyph.font.getHorizontalScale() << " of its width";

        if (! area.contains (glyph.ink))
            return testing::AssertionFailure() << describe (component, text) << " has ink at " << glyph.ink.toString()
                                               << ", outside " << area.toString();
    }

    // On success, the message reports the font height used.
    return testing::AssertionSuccess() << describe (component, text) << " at " << glyphs.front().font.getHeight() << " px";
}

void forEachShownText (juce::Component& root, const std::function<void (juce::Component&)>& visit)
{
    for (auto* child : root.getChildren())
    {
        // continue also skips the recursion, so a hidden or empty component hides its whole
        // subtree.
        if (! child->isVisible() || child->getBounds().isEmpty())
            continue;

        // A component is visited before its children.
        if (getShownText (*child).isNotEmpty())
            visit (*child);

        forEachShownText (*child, visit);
    }
}
