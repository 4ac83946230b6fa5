#pragma once

#include "ui/FittedTextLookAndFeel.h"
#include <juce_gui_basics/juce_gui_basics.h>

// The content of the about box: the application's name, its version and build, the maker's
// notice and a link to the maker's web site, on a dark panel.
class AboutComponent : public juce::Component
{
public:
    AboutComponent();
    ~AboutComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    juce::SharedResourcePointer<FittedTextLookAndFeel> lookAndFeel;
    std::unique_ptr<juce::Label> titleLabel;
    std::unique_ptr<juce::Label> noticeLabel;
    std::unique_ptr<juce::HyperlinkButton> link;
    std::unique_ptr<juce::Label> versionLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutComponent)
};
