/*
 * Draws the framework's progress bar without its text, then draws the text twice, clipped once to
 * the filled part and once to the empty track, each time in black or white contrasting with that
 * part's colour.
 */
#include "firmware/ProgressBarLookAndFeel.h"

namespace
{
    // Draws the text centred in the area, clipped to a part of it, in black or white, whichever
    // reads on the part's colour.
    void drawTextOver (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area,
                       juce::Rectangle<int> part, juce::Colour partColour)
    {
        if (part.isEmpty())
            return;

        // Restores the clip afterwards, so the second call is not limited to the first call's
        // part.
        const juce::Graphics::ScopedSaveState savedState (g);
        g.reduceClipRegion (part);
        g.setColour (partColour.contrasting (1.0f));
        g.setFont ((float) area.getHeight() * 0.6f);
        g.drawText (text, area, juce::Justification::centred, false);
    }
}

void ProgressBarLookAndFeel::drawProgressBar (juce::Graphics& g, juce::ProgressBar& progressBar,
                                              int width, int height, double progress,
                                              const juce::String& textToShow)
{
    juce::LookAndFeel_V4::drawProgressBar (g, progressBar, width, height, progress, {});

    const juce::Rectangle<int> area (width, height);
    const auto isDeterminate = progress >= 0.0 && progress <= 1.0;
    auto track = area;
    // Width 200 at progress 0.25 gives a 50-pixel filled part and a 150-pixel track; progress
    // outside 0 to 1 puts the whole text over the track.
    const auto filled = track.removeFromLeft (isDeterminate ? juce::roundToInt (width * progress) : 0);

    drawTextOver (g, textToShow, area, filled, progressBar.findColour (juce::ProgressBar::foregroundColourId));
    drawTextOver (g, textToShow, area, track, progressBar.findColour (juce::ProgressBar::backgroundColourId));
}
