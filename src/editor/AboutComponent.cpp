#include "editor/AboutComponent.h"
#include "editor/ApplicationInfo.h"
#include "ui/MakerInfo.h"

namespace
{
    std::unique_ptr<juce::Label> makeLabel (juce::Component& parent, const juce::String& componentName,
                                            const juce::String& text, const juce::Font& font,
                                            juce::Justification justification)
    {
        auto label = std::make_unique<juce::Label> (componentName, text);
        parent.addAndMakeVisible (*label);
        label->setFont (font);
        label->setJustificationType (justification);
        label->setEditable (false, false, false);
        label->setColour (juce::Label::textColourId, juce::Colour (0xffeeeeee));
        label->setColour (juce::TextEditor::textColourId, juce::Colour (0xffeeeeee));
        label->setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00000000));
        return label;
    }

    juce::Font regularFont (float height)
    {
        return juce::Font (height, juce::Font::plain).withTypefaceStyle ("Regular");
    }
}

AboutComponent::AboutComponent()
{
    setLookAndFeel (&lookAndFeel.get());

    titleLabel = makeLabel (*this, "new label", TRANS (ApplicationInfo::name),
                            juce::Font (50.0f, juce::Font::plain).withTypefaceStyle ("Bold"),
                            juce::Justification::centred);

    noticeLabel = makeLabel (*this, {}, TRANS (MakerInfo::notice), regularFont (15.0f),
                             juce::Justification::centredLeft);

    link = std::make_unique<juce::HyperlinkButton> (TRANS ("About Us"), juce::URL (MakerInfo::webAddress));
    addAndMakeVisible (*link);
    link->setTooltip (TRANS (MakerInfo::webAddress));
    link->setColour (juce::HyperlinkButton::textColourId, juce::Colour (0xffff0000));

    versionLabel = makeLabel (*this, "VersionLabel",
                              juce::String ("v") + ApplicationInfo::version + "  Build " + ApplicationInfo::buildNumber,
                              regularFont (18.0f), juce::Justification::centred);

    setSize (500, 278);
}

AboutComponent::~AboutComponent()
{
    titleLabel = nullptr;
    noticeLabel = nullptr;
    link = nullptr;
    versionLabel = nullptr;
    setLookAndFeel (nullptr);
}

void AboutComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff222222));
}

void AboutComponent::resized()
{
    const auto noticeWidth = (int) ((float) noticeTextLength * 15.0f * 0.33333334f);

    titleLabel->setBounds (getWidth() / 2 - 240, 72, 480, 56);
    noticeLabel->setBounds (13, 243, noticeWidth, 24);
    link->setBounds (393, getHeight() - 36, 94, 24);
    versionLabel->setBounds (getWidth() / 2 - 234, 128, 150, 24);
}
