#pragma once

#include "model/ControlMode.h"
#include <juce_data_structures/juce_data_structures.h>

/** A mapping: for one control mode, what each of the surface's 108 controls sends. A light handle
    around a shared value tree of type "map"; copies read and edit the same tree. */
class MappingTree
{
public:
    /** The default mapping of mode mackie. */
    MappingTree();

    /** The default mapping of a mode. */
    explicit MappingTree (ControlMode mode);

    /** Wraps an existing mapping tree (such as one read from a file) without changing it. */
    explicit MappingTree (const juce::ValueTree& mappingTree);

    operator juce::ValueTree() const     { return tree; }

    /** The control entry at a child index of "controls", or an invalid tree when there is none. */
    juce::ValueTree getControl (int index) const;

    /** The first control entry whose "id" equals the id, or an invalid tree when there is none. */
    juce::ValueTree getControlById (int controlId) const;

    /** Appends every control entry to the list of its kind (an unknown kind counts as a button),
        then sorts each list by id. */
    void getControlsByKind (juce::Array<juce::ValueTree>& buttons,
                            juce::Array<juce::ValueTree>& knobs,
                            juce::Array<juce::ValueTree>& jogWheels,
                            juce::Array<juce::ValueTree>& faders,
                            juce::Array<juce::ValueTree>& masterFaders) const;

    /** Sets every control entry back to the defaults of the mapping's mode. */
    void resetToModeDefaults();

    static int getNumControls() noexcept;

private:
    void createControls();
    void applyModeDefaults();
    juce::ValueTree getControlList() const;

    juce::ValueTree tree;
};

/** Orders two control entries by their "id": the first id minus the second. */
int compareControlsById (const juce::ValueTree& first, const juce::ValueTree& second);
