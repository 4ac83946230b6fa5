/*
 * Builds and reads the mapping tree: a map node with a mode and a name, and a controls list of 108
 * control entries. createControls fills a new tree, and applyModeDefaults then sets the mode's
 * types, channels and values and resets message maps for the user-defined and MCU modes. A tree
 * built from an existing ValueTree is taken as it is. The getters read its controls list by index,
 * by id or grouped by kind.
 */
#include "model/MappingTree.h"
#include "model/ControlIds.h"
#include "model/ControlValues.h"
#include "model/MappingIds.h"
#include "model/MessageMaps.h"
#include "model/MessageType.h"

namespace
{
    // Adapts compareControlsById to the compareElements form that juce::Array::sort expects.
    struct ControlIdOrder
    {
        static int compareElements (const juce::ValueTree& first, const juce::ValueTree& second)
        {
            return compareControlsById (first, second);
        }
    };
}

MappingTree::MappingTree()
    : tree (MappingIds::map)
{
    createControls();
    applyModeDefaults();
}

// createControls stores the Mackie mode first; it is overwritten here so that applyModeDefaults
// reads the requested mode.
MappingTree::MappingTree (ControlMode mode)
    : tree (MappingIds::map)
{
    createControls();
    tree.setProperty (MappingIds::mode, mode.toString(), nullptr);
    tree.setProperty (MappingIds::name, mode.getDisplayName(), nullptr);
    applyModeDefaults();
}

MappingTree::MappingTree (const juce::ValueTree& mappingTree)
    : tree (mappingTree)
{
}

juce::ValueTree MappingTree::getControl (int index) const
{
    return getControlList().getChild (index);
}

juce::ValueTree MappingTree::getControlById (int controlId) const
{
    // Gives an invalid tree when no entry has the id.
    return getControlList().getChildWithProperty (MappingIds::id, controlId);
}

void MappingTree::getControlsByKind (juce::Array<juce::ValueTree>& buttons,
                                     juce::Array<juce::ValueTree>& knobs,
                                     juce::Array<juce::ValueTree>& jogWheels,
                                     juce::Array<juce::ValueTree>& faders,
                                     juce::Array<juce::ValueTree>& masterFaders) const
{
    juce::Array<juce::ValueTree>* const listsByKind[ControlKind::numKinds] { &buttons, &knobs, &jogWheels,
                                                                             &faders, &masterFaders };

    for (const auto& entry : getControlList())
        listsByKind[(int) ControlKind (entry[MappingIds::kind].toString())]->add (entry);

    ControlIdOrder order;

    for (auto* list : listsByKind)
        list->sort (order);
}

void MappingTree::resetToModeDefaults()
{
    applyModeDefaults();
}

int MappingTree::getNumControls() noexcept
{
    return numControls;
}

//==============================================================================
void MappingTree::createControls()
{
    const ControlMode mackie (ControlMode::mackie);
    tree.setProperty (MappingIds::mode, mackie.toString(), nullptr);
    tree.setProperty (MappingIds::name, mackie.getDisplayName(), nullptr);

    auto controls = tree.getOrCreateChildWithName (MappingIds::controls, nullptr);
    // Existing entries are removed first, so the list always ends up with exactly 108 fresh
    // entries in id order.
    controls.removeAllChildren (nullptr);

    for (int id = 1; id <= numControls; ++id)
    {
        juce::ValueTree entry (MappingIds::control);
        entry.setProperty (MappingIds::id, id, nullptr)
             .setProperty (MappingIds::kind, getKindOfId (id).toString(), nullptr)
             .setProperty (MappingIds::type, MessageType::toString (0), nullptr)
             .setProperty (MappingIds::chan, 1, nullptr)
             .setProperty (MappingIds::value, 0, nullptr);
        controls.addChild (entry, id - 1, nullptr);
    }
}

void MappingTree::applyModeDefaults()
{
    const auto mode = getControlMode (tree);

    // Only the user-defined mapping's own defaults undo the user's types and channels; every
    // other mode of the Mackie family leaves them to the user-defined mapping they belong to.
    if (mode == ControlMode::userDefined)
        resetWritableMessageMaps();
    else if (mode.isMcu())
        resetMcpMessageMap();

    for (int index = 0; index < numControls; ++index)
    {
        auto entry = getControl (index);
        const auto id = getControlId (entry);

        // Entries whose id is out of range keep their properties.
        if (! isControlId (id))
            continue;

        // The type and channel come from the mode's message map and the value from
        // getDefaultValue; each chained setter returns the entry.
        entry.setProperty (MappingIds::type, getTypeWord (getMapMessageType (mode, id)), nullptr)
             .setProperty (MappingIds::chan, getMapChannel (mode, id), nullptr)
             .setProperty (MappingIds::value, getDefaultValue (mode, id), nullptr);
    }
}

juce::ValueTree MappingTree::getControlList() const
{
    return tree.getChildWithName (MappingIds::controls);
}

//==============================================================================
int compareControlsById (const juce::ValueTree& first, const juce::ValueTree& second)
{
    // The difference is taken in 64 bits and clamped, so its sign stays right even for extreme
    // ids; ids 5 and 3 give 2.
    const auto difference = (juce::int64) getControlId (first) - (juce::int64) getControlId (second);
    return (int) juce::jlimit ((juce::int64) std::numeric_limits<int>::min(),
                               (juce::int64) std::numeric_limits<int>::max(), difference);
}
