/*
 * Tests MappingTree, the ValueTree holding a mode, its name and one entry per control, together
 * with the shared message maps that building or resetting a tree rewrites. Trees are built for
 * each mode and checked against the default tables, edited and then reset with
 * resetToModeDefaults, wrapped around hand-made ValueTrees, and queried by index, by id and by
 * kind. userMessageMap and mcpMessageMap are globals, and edits made through findUserMapRow are
 * not undone at the end of a test, so each test on the maps sets the rows it checks itself.
 */
#include "model/ControlIds.h"
#include "model/ControlValues.h"
#include "model/MappingIds.h"
#include "model/MappingTree.h"
#include "model/MessageMaps.h"
#include "model/MessageType.h"
#include <gtest/gtest.h>

namespace
{
    struct Entry { juce::String kind, type; int chan, value; };

    // The var conversions mean a chan or value stored as a string still compares as its number.
    Entry readEntry (const juce::ValueTree& entry)
    {
        return { entry[MappingIds::kind].toString(), entry[MappingIds::type].toString(),
                 (int) entry[MappingIds::chan], (int) entry[MappingIds::value] };
    }

    void expectEntry (const MappingTree& mapping, int id, const Entry& expected)
    {
        // Names the mode and id in every failure message, since one test checks many entries.
        SCOPED_TRACE (getControlMode (mapping).toString() + " " + juce::String (id));
        const auto actual = readEntry (mapping.getControlById (id));
        EXPECT_EQ (actual.kind, expected.kind);
        EXPECT_EQ (actual.type, expected.type);
        EXPECT_EQ (actual.chan, expected.chan);
        EXPECT_EQ (actual.value, expected.value);
    }

    // Names come in the order the tree holds them, so the comparisons below also check that order.
    juce::StringArray propertyNames (const juce::ValueTree& tree)
    {
        juce::StringArray names;

        for (int i = 0; i < tree.getNumProperties(); ++i)
            names.add (tree.getPropertyName (i).toString());

        return names;
    }

    juce::ValueTree controlsOf (const MappingTree& mapping)
    {
        // Gives an invalid ValueTree when the mapping has no controls child.
        return juce::ValueTree (mapping).getChildWithName (MappingIds::controls);
    }
}

TEST (MappingTree, DefaultMappingIsMackieWithEntriesInIdOrder)
{
    const MappingTree mapping;
    const juce::ValueTree tree (mapping);

    EXPECT_EQ (tree.getType(), MappingIds::map);
    EXPECT_EQ (propertyNames (tree), juce::StringArray ({ "mode", "name" }));
    EXPECT_EQ (tree[MappingIds::mode].toString(), "mackie");
    EXPECT_EQ (tree[MappingIds::name].toString(), "MCP");
    ASSERT_EQ (tree.getNumChildren(), 1);

    const auto controls = controlsOf (mapping);
    EXPECT_EQ (controls.getNumProperties(), 0);
    ASSERT_EQ (controls.getNumChildren(), 108);
    EXPECT_EQ (MappingTree::getNumControls(), 108);

    // The 108 entries are children of controls in id order, entry i having id i + 1. Each holds
    // the five properties in a fixed order, with id, chan and value stored as ints.
    for (int index = 0; index < 108; ++index)
    {
        const auto entry = controls.getChild (index);
        EXPECT_EQ (entry.getType().toString(), "control");
        EXPECT_EQ (propertyNames (entry), juce::StringArray ({ "id", "kind", "type", "chan", "value" }));
        EXPECT_EQ (getControlId (entry), index + 1);
        EXPECT_TRUE (entry[MappingIds::id].isInt());
        EXPECT_TRUE (entry[MappingIds::chan].isInt());
        EXPECT_TRUE (entry[MappingIds::value].isInt());
    }
}

TEST (MappingTree, DefaultMappingOfEachMode)
{
    const struct { int mode; const char* key; const char* name; } modes[]
    {
        { ControlMode::mackie, "mackie", "MCP" }, { ControlMode::logic, "logic", "Logic" },
        { ControlMode::proTools, "pro-tools", "HUI" }, { ControlMode::userDefined, "user-defined", "User Defined (MCP)" },
    };

    for (const auto& m : modes)
    {
        SCOPED_TRACE (m.key);
        const MappingTree mapping { ControlMode (m.mode) };
        const juce::ValueTree tree (mapping);

        EXPECT_EQ (propertyNames (tree), juce::StringArray ({ "mode", "name" }));
        EXPECT_EQ (tree[MappingIds::mode].toString(), m.key);
        EXPECT_EQ (tree[MappingIds::name].toString(), m.name);
        EXPECT_EQ ((int) getControlMode (tree), m.mode);

        for (int id = 1; id <= numControls; ++id)
        {
            SCOPED_TRACE (id);
            const auto entry = readEntry (mapping.getControlById (id));
            const auto hui = (m.mode == ControlMode::proTools);

            // Outside Pro Tools, ids 1 to 90 are notes, 91 to 99 CCs and 100 to 108 pitch bend on
            // channel id - 99, so fader 100 is on channel 1 and the master fader, 108, on channel
            // 9. Pro Tools uses notes up to 54 and CCs after, all on channel 1.
            const char* type = id <= 90 ? "note" : (id <= 99 ? "cc" : "pitch");
            int chan = id >= 100 ? id - 99 : 1;

            if (hui)
            {
                type = id <= 54 ? "note" : "cc";
                chan = 1;
            }

            EXPECT_EQ (entry.kind, getKindOfId (id).toString());
            EXPECT_EQ (entry.type, type);
            EXPECT_EQ (entry.chan, chan);
            EXPECT_EQ (entry.value, getDefaultValue (m.mode, id));
        }
    }
}

TEST (MappingTree, EntryExamplesOfEachMode)
{
    const struct { int mode, id; Entry entry; } cases[]
    {
        { ControlMode::mackie,      1,   { "button", "note", 1, 0 } },
        { ControlMode::mackie,      91,  { "knob", "cc", 1, 16 } },
        { ControlMode::mackie,      99,  { "jog-wheel", "cc", 1, 60 } },
        { ControlMode::mackie,      100, { "fader", "pitch", 1, 0 } },
        { ControlMode::mackie,      108, { "master-fader", "pitch", 9, 0 } },
        { ControlMode::logic,       49,  { "button", "note", 1, 0x47 } },
        { ControlMode::logic,       61,  { "button", "note", 1, 0x28 } },
        { ControlMode::logic,       103, { "fader", "pitch", 4, 0 } },
        { ControlMode::proTools,    1,   { "button", "note", 1, 19 } },
        { ControlMode::proTools,    54,  { "button", "note", 1, 72 } },
        { ControlMode::proTools,    55,  { "button", "cc", 1, 73 } },
        { ControlMode::proTools,    89,  { "button", "cc", 1, 112 } },
        { ControlMode::proTools,    91,  { "knob", "cc", 1, 9 } },
        { ControlMode::proTools,    99,  { "jog-wheel", "cc", 1, 17 } },
        { ControlMode::proTools,    104, { "fader", "cc", 1, 4 } },
        { ControlMode::proTools,    108, { "master-fader", "cc", 1, 8 } },
        { ControlMode::userDefined, 75,  { "button", "note", 1, 0x53 } },
        { ControlMode::userDefined, 107, { "fader", "pitch", 8, 0 } },
    };

    for (const auto& c : cases)
        expectEntry (MappingTree { ControlMode (c.mode) }, c.id, c.entry);
}

//==============================================================================
TEST (MappingTree, TheUserDefinedMappingsDefaultsResetBothWritableMaps)
{
    // Edits the shared user map so that it differs from its defaults before any tree is built.
    findUserMapRow (3)->setChannel (5);
    findUserMapRow (60)->setType (MessageType::controlChange);
    ASSERT_FALSE (userMessageMap == userMessageMapDefaults);

    // Building a user-defined tree restores userMessageMap and sets mcpMessageMap to the same
    // defaults; resetToModeDefaults restores userMessageMap again.
    MappingTree mapping { ControlMode (ControlMode::userDefined) };
    EXPECT_TRUE (userMessageMap == userMessageMapDefaults);
    EXPECT_TRUE (mcpMessageMap == userMessageMapDefaults);

    findUserMapRow (3)->setChannel (5);
    mapping.resetToModeDefaults();
    EXPECT_TRUE (userMessageMap == userMessageMapDefaults);
}

TEST (MappingTree, OtherMcuFamilyDefaultsKeepTheUserDefinedTypesAndChannels)
{
    // Mackie, Logic and Bitwig trees set mcpMessageMap to the user defaults but keep the edits in
    // userMessageMap, and their entry 3 keeps channel 1 rather than the edited 5. The edits are
    // redone each round, so every mode starts from a map that differs from its defaults.
    for (int mode : { ControlMode::mackie, ControlMode::logic, ControlMode::bitwig })
    {
        findUserMapRow (3)->setChannel (5);
        findUserMapRow (60)->setType (MessageType::controlChange);
        const auto edited = userMessageMap;
        ASSERT_FALSE (edited == userMessageMapDefaults);

        MappingTree mapping { ControlMode (mode) };
        mapping.resetToModeDefaults();

        EXPECT_TRUE (userMessageMap == edited) << mode;
        EXPECT_TRUE (mcpMessageMap == userMessageMapDefaults) << mode;
        EXPECT_EQ (mapping.getControlById (3)[MappingIds::chan], juce::var (1)) << mode;
    }
}

TEST (MappingTree, ProToolsMappingLeavesTheWritableMapsAlone)
{
    findUserMapRow (3)->setChannel (5);
    // A Pro Tools tree touches neither map when built, so the channel 5 edit survives.
    const MappingTree mapping { ControlMode (ControlMode::proTools) };

    EXPECT_EQ (getMapChannel (ControlMode::userDefined, 3), 5);
    EXPECT_TRUE (mcpMessageMap == userMessageMapDefaults);

    // mapping is const, so the reset goes through a temporary copy, which shares its tree.
    MappingTree (mapping).resetToModeDefaults();
    EXPECT_EQ (getMapChannel (ControlMode::userDefined, 3), 5);
}

TEST (MappingTree, ResettingMackieKeepsTheUserMapEditsAndTheUserMapping)
{
    // Both trees and the user map are edited after being built; resetting the Mackie tree must
    // reach neither the user-defined tree's entry nor the map.
    MappingTree mackie;
    MappingTree userDefined { ControlMode (ControlMode::userDefined) };

    findUserMapRow (7)->setChannel (3);
    userDefined.getControlById (7).setProperty (MappingIds::chan, 3, nullptr);

    mackie.resetToModeDefaults();

    EXPECT_EQ (getMapChannel (ControlMode::userDefined, 7), 3);
    EXPECT_EQ ((int) userDefined.getControlById (7)[MappingIds::chan], 3);
}

TEST (MappingTree, ResetRestoresEditedEntriesAndKeepsWhatItDoesNotOwn)
{
    MappingTree mapping { ControlMode (ControlMode::logic) };
    auto entry = mapping.getControlById (50);
    // The comment property is not one the tree sets, so the reset must leave it, while type, chan
    // and value return to Logic's defaults for id 50: note, channel 1, 0x33.
    entry.setProperty (MappingIds::type, "cc", nullptr)
         .setProperty (MappingIds::chan, 12, nullptr)
         .setProperty (MappingIds::value, 126, nullptr)
         .setProperty ("comment", "kept", nullptr);

    mapping.resetToModeDefaults();

    expectEntry (mapping, 50, { "button", "note", 1, 0x33 });
    // entry still refers to the node inside the mapping, so finding the comment on it shows the
    // reset edited the node in place.
    EXPECT_EQ (entry["comment"].toString(), "kept");
    EXPECT_EQ (juce::ValueTree (mapping)[MappingIds::name].toString(), "Logic");
}

TEST (MappingTree, ResetOfALoadedMappingTouchesOnlyEntriesWithARow)
{
    // A hand-built Pro Tools tree with no name, whose entries carry string values that the reset
    // must either replace or leave.
    juce::ValueTree tree (MappingIds::map);
    tree.setProperty (MappingIds::mode, "pro-tools", nullptr);
    juce::ValueTree controls (MappingIds::controls);
    tree.appendChild (controls, nullptr);

    const auto addEntry = [&] (const juce::var& id)
    {
        juce::ValueTree entry (MappingIds::control);
        entry.setProperty (MappingIds::id, id, nullptr)
             .setProperty (MappingIds::type, "pitch", nullptr)
             .setProperty (MappingIds::chan, "16", nullptr)
             .setProperty (MappingIds::value, "5", nullptr);
        controls.appendChild (entry, nullptr);
        return entry;
    };

    // Only the string id "5" maps to a row. Ids 0, 200 and -1 lie outside 1 to 108, "abc" is no
    // number, and the last entry has no properties at all.
    const auto valid = addEntry ("5");
    const juce::ValueTree untouched[] { addEntry (0), addEntry (200), addEntry (-1), addEntry ("abc"),
                                        juce::ValueTree (MappingIds::control) };
    // The bare fifth entry is appended here, making six children in all.
    controls.appendChild (untouched[4], nullptr);

    MappingTree mapping (tree);
    mapping.resetToModeDefaults();

    // The id-5 entry takes Pro Tools' defaults for id 5: a note on channel 1 with value 23, now
    // stored as ints.
    EXPECT_EQ (valid[MappingIds::type].toString(), "note");
    EXPECT_EQ ((int) valid[MappingIds::chan], 1);
    EXPECT_EQ ((int) valid[MappingIds::value], 23);

    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (untouched[i][MappingIds::type].toString(), "pitch") << i;
        EXPECT_EQ (untouched[i][MappingIds::chan].toString(), "16") << i;
        EXPECT_EQ (untouched[i][MappingIds::value].toString(), "5") << i;
    }

    // The reset adds no properties to an entry without an id, and it neither adds nor removes
    // entries.
    EXPECT_EQ (untouched[4].getNumProperties(), 0);

    EXPECT_EQ (controls.getNumChildren(), 6);
}

TEST (MappingTree, ResetOfAMappingWithoutControlsOnlyResetsTheMaps)
{
    juce::ValueTree tree (MappingIds::map);
    // With no controls child, the reset only restores userMessageMap and creates no controls, so
    // both lookups give invalid trees.
    tree.setProperty (MappingIds::mode, "user-defined", nullptr);
    findUserMapRow (1)->setChannel (9);

    MappingTree mapping (tree);
    mapping.resetToModeDefaults();

    EXPECT_EQ (tree.getNumChildren(), 0);
    EXPECT_TRUE (userMessageMap == userMessageMapDefaults);
    EXPECT_FALSE (mapping.getControl (0).isValid());
    EXPECT_FALSE (mapping.getControlById (1).isValid());
}

TEST (MappingTree, MappingOfAModeWithoutAMapTakesTheMackieDefaults)
{
    // A Pro Tools tree relabelled as cubase: the reset gives every entry the Mackie defaults,
    // replacing the HUI types and values.
    juce::ValueTree tree = MappingTree { ControlMode (ControlMode::proTools) };
    tree.setProperty (MappingIds::mode, "cubase", nullptr);

    MappingTree mapping (tree);
    mapping.resetToModeDefaults();
    const MappingTree mackie;

    for (int id = 1; id <= numControls; ++id)
        EXPECT_TRUE (mapping.getControlById (id).isEquivalentTo (mackie.getControlById (id))) << id;
}

//==============================================================================
TEST (MappingTree, LookupsByIndexAndById)
{
    const MappingTree mapping;

    // getControl counts child positions from 0, and getControlById matches ids 1 to 108; both give
    // an invalid tree outside those ranges.
    EXPECT_EQ (getControlId (mapping.getControl (0)), 1);
    EXPECT_EQ (getControlId (mapping.getControl (107)), 108);
    EXPECT_FALSE (mapping.getControl (108).isValid());
    EXPECT_FALSE (mapping.getControl (-1).isValid());

    EXPECT_EQ (getControlId (mapping.getControlById (57)), 57);

    for (int id : { 0, 109, -1 })
        EXPECT_FALSE (mapping.getControlById (id).isValid()) << id;

    // Writing through a const mapping works because the entry returned is a handle into the shared
    // tree. An id stored as the string "7" still matches, but "07" does not, so the match is
    // stricter than reading the id as a number.
    mapping.getControlById (7).setProperty (MappingIds::id, "7", nullptr);
    EXPECT_TRUE (mapping.getControlById (7).isValid());

    mapping.getControlById (7).setProperty (MappingIds::id, "07", nullptr);
    EXPECT_FALSE (mapping.getControlById (7).isValid());
}

TEST (MappingTree, CopiesShareOneTree)
{
    // Copies hold the same ValueTree, so a write through one is seen by the other; wrapping a
    // mapping's ValueTree gives a mapping over that same tree.
    const MappingTree original;
    const MappingTree copy (original);

    copy.getControlById (3).setProperty (MappingIds::value, 77, nullptr);
    EXPECT_EQ ((int) original.getControlById (3)[MappingIds::value], 77);

    const MappingTree wrapped { juce::ValueTree (original) };
    EXPECT_EQ (juce::ValueTree (wrapped), juce::ValueTree (original));
    EXPECT_EQ ((int) wrapped.getControlById (3)[MappingIds::value], 77);
}

TEST (MappingTree, ControlsByKindAreSortedById)
{
    const MappingTree mapping;
    auto controls = controlsOf (mapping);

    // Shuffle the entries, give one an unknown kind and one no kind at all.
    juce::Random random (1234);

    // 300 random moves with a fixed seed put the children out of id order, the same way on every
    // run.
    for (int i = 0; i < 300; ++i)
        controls.moveChild (random.nextInt (108), random.nextInt (108), nullptr);

    // Knob 95 gets a kind the sorter does not know, and the master fader loses its kind. Both end
    // up in the first list with the buttons, giving 90 + 2 = 92 buttons, 7 knobs, 1 jog wheel, 8
    // faders and no master fader.
    mapping.getControlById (95).setProperty (MappingIds::kind, "slider", nullptr);
    mapping.getControlById (108).removeProperty (MappingIds::kind, nullptr);

    juce::Array<juce::ValueTree> lists[5];
    mapping.getControlsByKind (lists[0], lists[1], lists[2], lists[3], lists[4]);

    const std::vector<int> sizes { lists[0].size(), lists[1].size(), lists[2].size(), lists[3].size(), lists[4].size() };
    EXPECT_EQ (sizes, (std::vector<int> { 92, 7, 1, 8, 0 }));

    // Each list comes back sorted by id whatever the children's order, so 108 is the last button.
    for (const auto& list : lists)
        for (int i = 1; i < list.size(); ++i)
            EXPECT_LT (getControlId (list[i - 1]), getControlId (list[i]));

    EXPECT_EQ (getControlId (lists[0].getLast()), 108);
    EXPECT_TRUE (lists[0].contains (mapping.getControlById (95)));
}

TEST (MappingTree, DefaultControlsByKind)
{
    juce::Array<juce::ValueTree> buttons, knobs, jogWheels, faders, masterFaders;
    MappingTree().getControlsByKind (buttons, knobs, jogWheels, faders, masterFaders);

    // The defaults are 90 buttons, 8 knobs from 91 to 98, the jog wheel at 99, 8 faders from 100
    // to 107 and the master fader at 108.
    EXPECT_EQ (buttons.size(), 90);
    EXPECT_EQ (knobs.size(), 8);
    EXPECT_EQ (jogWheels.size(), 1);
    EXPECT_EQ (faders.size(), 8);
    EXPECT_EQ (masterFaders.size(), 1);
    EXPECT_EQ (getControlId (knobs.getFirst()), 91);
    EXPECT_EQ (getControlId (faders.getLast()), 107);
}

TEST (MappingTree, CompareControlsById)
{
    const auto entryWithId = [] (const juce::var& id)
    {
        return juce::ValueTree (MappingIds::control).setProperty (MappingIds::id, id, nullptr);
    };

    // The result is the difference of the ids, so 5 - 3 = 2. A string id compares as its number,
    // and an entry without an id counts as 0, giving 0 - 4 = -4.
    EXPECT_EQ (compareControlsById (entryWithId (5), entryWithId (3)), 2);
    EXPECT_EQ (compareControlsById (entryWithId (3), entryWithId (5)), -2);
    EXPECT_EQ (compareControlsById (entryWithId ("7"), entryWithId (7)), 0);
    EXPECT_EQ (compareControlsById (juce::ValueTree (MappingIds::control), entryWithId (4)), -4);

    // At the int extremes a plain difference would overflow, yet the sign must still show which id
    // is lower.
    const auto lowest = entryWithId (std::numeric_limits<int>::min());
    const auto highest = entryWithId (std::numeric_limits<int>::max());
    EXPECT_LT (compareControlsById (lowest, highest), 0);
    EXPECT_GT (compareControlsById (highest, lowest), 0);
}
