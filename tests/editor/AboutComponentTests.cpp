/*
 * Checks the about box through its child components, found by index in a fixed order, and also
 * checks the maker texts. The tests cover the label texts and link, fonts and justification,
 * colours and read-only state, layout at two sizes, and the notice width derived from its byte
 * length.
 */
#include "editor/AboutComponent.h"
#include "support/DrawnText.h"
#include "ui/MakerInfo.h"
#include <gtest/gtest.h>

namespace
{
    // Mirrors the child order the component must create; every lookup below depends on it.
    enum ChildIndex { titleChild, noticeChild, linkChild, versionChild };

    template <typename Type>
    Type& child (const juce::Component& parent, int index)
    {
        // The dynamic_cast yields null when the index is out of range or the child is of another
        // type, and the failure message names the index.
        auto* c = dynamic_cast<Type*> (parent.getChildComponent (index));
        EXPECT_NE (nullptr, c) << "child " << index;
        return *c;
    }

    juce::Label& label (const AboutComponent& about, ChildIndex index)
    {
        return child<juce::Label> (about, index);
    }
}

TEST (AboutComponent, ShowsTheNameVersionNoticeAndLinkInChildOrder)
{
    AboutComponent about;

    // ASSERT ends the test here, before any lookup by index, when the count differs.
    ASSERT_EQ (4, about.getNumChildComponents());

    EXPECT_EQ (juce::String ("new label"), label (about, titleChild).getName());
    EXPECT_EQ (juce::String ("SorvikLumetra/SorvikLumetraSide Vexa"), label (about, titleChild).getText());

    EXPECT_EQ (juce::String (MakerInfo::notice), label (about, noticeChild).getText());
    EXPECT_TRUE (label (about, noticeChild).getText().contains ("Brenmark"));

    EXPECT_EQ (juce::String ("VersionLabel"), label (about, versionChild).getName());
    EXPECT_EQ (juce::String ("v1.14  Build 25"), label (about, versionChild).getText());

    auto& hyperlink = child<juce::HyperlinkButton> (about, linkChild);
    EXPECT_EQ (juce::String ("About Us"), hyperlink.getButtonText());
    EXPECT_EQ (juce::String ("https://www.brenmark.example/"), hyperlink.getURL().toString (false));
    EXPECT_EQ (juce::String ("https://www.brenmark.example/"), hyperlink.getTooltip());
    EXPECT_EQ (juce::Colour (0xffff0000), hyperlink.findColour (juce::HyperlinkButton::textColourId));
}

TEST (AboutComponent, LabelsHaveTheirFontsAndJustification)
{
    struct Expected { ChildIndex child; float height; const char* style; int justification; };

    // One row per label; the link is left out because its font is not checked.
    const Expected table[] =
    {
        { titleChild,   50.0f, "Bold",    juce::Justification::centred },
        { noticeChild,  15.0f, "Regular", juce::Justification::centredLeft },
        { versionChild, 18.0f, "Regular", juce::Justification::centred },
    };

    AboutComponent about;

    for (const auto& e : table)
    {
        SCOPED_TRACE (e.child);
        const auto& l = label (about, e.child);
        const auto font = l.getFont();

        // EXPECT_FLOAT_EQ allows a few units of rounding, so the height need not match bit for
        // bit.
        EXPECT_FLOAT_EQ (e.height, font.getHeight());
        EXPECT_EQ (juce::String (e.style), font.getTypefaceStyle());
        EXPECT_EQ (juce::Font::getDefaultSansSerifFontName(), font.getTypefaceName());
        EXPECT_FALSE (font.isUnderlined());
        EXPECT_FALSE (font.isItalic());
        // The raw flags are compared, so a justification with any extra flag set fails.
        EXPECT_EQ (e.justification, l.getJustificationType().getFlags());
    }
}

TEST (AboutComponent, LabelsAreLightReadOnlyTextOnTheDarkPanel)
{
    AboutComponent about;

    for (auto index : { titleChild, noticeChild, versionChild })
    {
        SCOPED_TRACE (index);
        const auto& l = label (about, index);

        EXPECT_EQ (juce::Colour (0xffeeeeee), l.findColour (juce::Label::textColourId));
        EXPECT_EQ (juce::Colour (0xffeeeeee), l.findColour (juce::TextEditor::textColourId));
        // The text editor colours take effect only if the label is put into editing.
        EXPECT_EQ (juce::Colour (0x00000000), l.findColour (juce::TextEditor::backgroundColourId));
        EXPECT_FALSE (l.isEditableOnSingleClick());
        EXPECT_FALSE (l.isEditableOnDoubleClick());
        EXPECT_FALSE (l.doesLossOfFocusDiscardChanges());
    }

    // Both points lie where no child sits at the default 500 x 278 size, so they must show the
    // panel colour.
    const auto snapshot = about.createComponentSnapshot (about.getLocalBounds());
    EXPECT_EQ (juce::Colour (0xff222222), snapshot.getPixelAt (2, 2));
    EXPECT_EQ (juce::Colour (0xff222222), snapshot.getPixelAt (250, 200));
}

TEST (AboutComponent, LaysOutItsChildrenFromItsSize)
{
    struct Expected { int width, height; juce::Rectangle<int> title, version, link; };

    // The title keeps a width of 480 and is centred: (500 - 480) / 2 = 10 and (640 - 480) / 2 =
    // 80. The version sits 6 px right of the title's left edge. The link keeps x 393 at both
    // widths, while its y follows the height: 278 - 36 = 242 and 300 - 36 = 264.
    const Expected table[] =
    {
        { 500, 278, { 10, 72, 480, 56 }, { 16, 128, 150, 24 }, { 393, 242, 94, 24 } },
        { 640, 300, { 80, 72, 480, 56 }, { 86, 128, 150, 24 }, { 393, 264, 94, 24 } },
    };

    AboutComponent about;
    // The component starts at its own default size before the table resizes it.
    EXPECT_EQ (juce::Rectangle<int> (0, 0, 500, 278), about.getBounds());

    for (const auto& e : table)
    {
        about.setSize (e.width, e.height);
        SCOPED_TRACE (e.width);

        EXPECT_EQ (e.title,   label (about, titleChild).getBounds());
        EXPECT_EQ (e.version, label (about, versionChild).getBounds());
        EXPECT_EQ (e.link,    child<juce::HyperlinkButton> (about, linkChild).getBounds());
        // The notice bounds are the same in both rows, so they depend on neither width nor height.
        EXPECT_EQ (juce::Rectangle<int> (13, 243, 5 * noticeTextLength, 24), label (about, noticeChild).getBounds());
    }
}

TEST (AboutComponent, NoticeIsFivePixelsWidePerByteAndItsTextFits)
{
    // This ties the load-time constant to the string's run-time length.
    EXPECT_EQ ((int) std::strlen (MakerInfo::notice), noticeTextLength);

    AboutComponent about;
    auto& noticeLabel = label (about, noticeChild);
    EXPECT_EQ (5 * noticeTextLength, noticeLabel.getWidth());

    EXPECT_TRUE (drawsWholeText (noticeLabel));
}

TEST (MakerInfo, NamesTheMakerAndAReservedWebAddress)
{
    EXPECT_TRUE (juce::String (MakerInfo::notice).contains ("Brenmark"));
    EXPECT_FALSE (juce::String (MakerInfo::notice).containsChar ('\n'));
    EXPECT_TRUE (juce::String (MakerInfo::rightsNotice).contains ("Brenmark"));
    EXPECT_TRUE (juce::String (MakerInfo::webAddress).startsWith ("https://"));
    // The domain must end in .example, a top-level name reserved for examples that never resolves
    // to a real site.
    EXPECT_TRUE (juce::URL (MakerInfo::webAddress).getDomain().endsWith (".example"));
}
