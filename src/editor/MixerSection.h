#pragma once

#include "editor/SurfaceSection.h"
#include <array>

// The editor's picture of the surface's eight channel strips: per strip a knob with its push
// button, REC, SOLO, MUTE, SEL and a fader, each bound to its control in the current mapping,
// with the knob's and the push button's captions in labels above and below them, and the
// strip's number.
class MixerSection : public SurfaceSection
{
public:
    static constexpr int numStrips = 8;

    // The parts of a strip: seven buttons, then three labels.
    enum Part
    {
        knob, pushButton, rec, solo, mute, select, fader,
        knobLabel, pushLabel, stripLabel,
        numParts
    };

    static constexpr int numButtonParts = knobLabel;
    static constexpr int numLabelParts = numParts - knobLabel;

    MixerSection();
    ~MixerSection() override = default;

    // Binds every button to its control in the current mode's mapping, refreshing the captions.
    void bindControls();

    void resized() override;

private:
    void addChild (Part, int strip);
    MappableButton& getButton (Part part, int strip) const    { return *buttons[(size_t) part][(size_t) strip]; }
    juce::Label& getLabel (Part part, int strip) const        { return *labels[(size_t) (part - knobLabel)][(size_t) strip]; }

    std::array<std::array<std::unique_ptr<MappableButton>, numStrips>, numButtonParts> buttons;
    std::array<std::array<std::unique_ptr<juce::Label>, numStrips>, numLabelParts> labels;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MixerSection)
};
