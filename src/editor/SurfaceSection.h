#pragma once

#include "editor/MappableButton.h"

// What the editor's two pictures of the surface share: they own their children, give every
// child fixed bounds, paint nothing of their own and leave every click to the editor view.
class SurfaceSection : public juce::Component,
                       public juce::Button::Listener
{
public:
    ~SurfaceSection() override = default;

    void buttonClicked (juce::Button*) override {}

protected:
    SurfaceSection() = default;

    // Creates a button into the slot, adds it on top of the children and listens to it. A
    // button whose caption goes into a label gets an empty face.
    void addButton (std::unique_ptr<MappableButton>& slot, const juce::String& name, bool captionInLabel);

    // Creates a caption label into the slot and adds it on top of the children.
    void addLabel (std::unique_ptr<juce::Label>& slot, const juce::String& name, const juce::String& text);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SurfaceSection)
};
