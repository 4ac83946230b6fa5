#pragma once

#include "editor/MappableButton.h"
#include "model/MappingTree.h"
#include <gtest/gtest.h>

// Checks shared by the tests of the editor's two surface sections.

// Expects the caption labels' look: 15 pt plain "Regular", centred, black text, not editable.
void expectCaptionLabelStyle (const juce::Label&);

// Expects no two children of the component to overlap.
void expectChildrenApart (const juce::Component&);

// What a section shows: every child's name, text and bounds, and a button's toggle state.
juce::StringArray describeChildren (const juce::Component&);

// Clicks every button among the component's children and runs the message loop until the
// clicks have been delivered.
void clickEveryButton (juce::Component&);

// The children of the component that are mappable buttons, in child order.
juce::Array<MappableButton*> getMappableButtons (const juce::Component&);

// Takes the entry of a control out of a mapping, as a mapping file without that control leaves
// it, and puts it back at its place when it goes.
class ScopedMissingControl
{
public:
    ScopedMissingControl (const MappingTree&, int controlId);
    ~ScopedMissingControl();

private:
    juce::ValueTree controls, entry;
    int index;

    JUCE_DECLARE_NON_COPYABLE (ScopedMissingControl)
};
