#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/*  Lays out a chooser dialog's content, as the editor's device chooser and the upgrader's two
    choosers have it: the list across the middle, 8 px from either side and 24 px high, ending at
    half the height; the two buttons, 100 x 30 each, side by side at the bottom right, 10 px in
    from the right and the bottom, the dismissing one rightmost.
*/
void layOutChooser (juce::Rectangle<int> bounds, juce::ComboBox& list,
                    juce::Button& dismissButton, juce::Button& confirmButton);
