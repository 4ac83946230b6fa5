#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/*  Draws a progress bar as the framework does, but with its text in black or white part by part,
    whichever reads on the colour beneath: over the upgrader's sky blue bar black, over the dark
    empty track white. So "0%" reads as well as "100%", and a text across the bar's end in both
    halves.
*/
class ProgressBarLookAndFeel : public juce::LookAndFeel_V4
{
public:
    ProgressBarLookAndFeel() = default;

    void drawProgressBar (juce::Graphics&, juce::ProgressBar&, int width, int height,
                          double progress, const juce::String& textToShow) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProgressBarLookAndFeel)
};
