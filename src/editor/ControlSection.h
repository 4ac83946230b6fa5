#pragma once

#include "editor/SurfaceSection.h"
#include <array>

// The editor's picture of the main unit's control area: the 50 function buttons (ids 41-90),
// the jog wheel with its caption label and the master fader, each bound to its control in the
// current mapping.
class ControlSection : public SurfaceSection
{
public:
    static constexpr int numFunctionButtons = 50;
    static constexpr int firstFunctionId = 41;

    ControlSection();
    ~ControlSection() override = default;

    // Binds every button to its control in the current mode's mapping, refreshing the captions.
    void bindControls();

    void resized() override;

private:
    MappableButton& getFunctionButton (int controlId) const
    {
        return *functionButtons[(size_t) (controlId - firstFunctionId)];
    }

    std::array<std::unique_ptr<MappableButton>, numFunctionButtons> functionButtons;
    std::unique_ptr<MappableButton> jogWheelButton;
    std::unique_ptr<juce::Label> jogLabel;
    std::unique_ptr<MappableButton> masterFaderButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControlSection)
};
