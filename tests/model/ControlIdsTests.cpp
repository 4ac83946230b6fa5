/*
 * Checks the control ID scheme and the two small enumerations that go with it. IDs 1 to 108 fall
 * into five contiguous groups: buttons, knobs, one jog wheel, faders and one master fader. The
 * tests pin each group's edges, the mapping from an ID to its position in the group and to a
 * zero-based index, and how IDs and modes are read from mapping trees. Kind and mode keys are
 * parsed from text, and unknown text falls back to the first value.
 */
#include "model/ControlIds.h"
#include "model/ControlMode.h"
#include "model/MappingIds.h"
#include <gtest/gtest.h>

namespace
{
    // kind, position and index are the expected results for id, with −1 marking an ID outside
    // every group.
    struct IdCase { int id; int kind; int position; int index; };

    // Valid IDs give index = id − 1 (100 → 99) and a position counted from the group's first ID
    // (100 → fader 0, 107 → fader 7); IDs outside 1–108 report kind button with position and index
    // −1.
    constexpr IdCase idCases[]
    {
        { 1,   ControlKind::button,      0,  0 },
        { 8,   ControlKind::button,      7,  7 },
        { 40,  ControlKind::button,      39, 39 },
        { 41,  ControlKind::button,      40, 40 },
        { 90,  ControlKind::button,      89, 89 },
        { 91,  ControlKind::knob,        0,  90 },
        { 98,  ControlKind::knob,        7,  97 },
        { 99,  ControlKind::jogWheel,    0,  98 },
        { 100, ControlKind::fader,       0,  99 },
        { 107, ControlKind::fader,       7,  106 },
        { 108, ControlKind::masterFader, 0,  107 },
        { 0,   ControlKind::button,      -1, -1 },
        { 109, ControlKind::button,      -1, -1 },
        { -1,  ControlKind::button,      -1, -1 },
        { 100000, ControlKind::button,   -1, -1 },
    };
}

TEST (ControlIds, KindPositionAndRowOfEveryGroupBoundary)
{
    for (const auto& c : idCases)
    {
        SCOPED_TRACE (c.id);
        EXPECT_EQ ((int) getKindOfId (c.id), c.kind);
        EXPECT_EQ (getPositionInKind (c.id), c.position);
        EXPECT_EQ (controlIdToIndex (c.id), c.index);
    }
}

TEST (ControlIds, EveryIdBelongsToExactlyOneGroup)
{
    int counts[5] {};

    // Scans a little beyond both ends, so that −2 to 0 and 109 to 112 must match no group.
    for (int id = -2; id <= 112; ++id)
    {
        const bool predicates[] { isButtonId (id), isKnobId (id), isJogWheelId (id), isFaderId (id), isMasterFaderId (id) };
        const auto numTrue = std::count (std::begin (predicates), std::end (predicates), true);
        EXPECT_EQ (numTrue, isControlId (id) ? 1 : 0) << id;

        for (int kind = 0; kind < 5; ++kind)
            counts[kind] += predicates[kind] ? 1 : 0;
    }

    // The group sizes add up to 108, the number of valid IDs.
    EXPECT_EQ (counts[0], 90);
    EXPECT_EQ (counts[1], 8);
    EXPECT_EQ (counts[2], 1);
    EXPECT_EQ (counts[3], 8);
    EXPECT_EQ (counts[4], 1);
}

TEST (ControlIds, ControlIdOfAnEntryReadsTextLikeAFileDoes)
{
    juce::ValueTree entry (MappingIds::control);
    // An entry without an id reads 0; text is read as a leading number, so "12abc" gives 12 and
    // "abc" gives 0.
    EXPECT_EQ (getControlId (entry), 0);

    entry.setProperty (MappingIds::id, 42, nullptr);
    EXPECT_EQ (getControlId (entry), 42);

    entry.setProperty (MappingIds::id, "7", nullptr);
    EXPECT_EQ (getControlId (entry), 7);

    entry.setProperty (MappingIds::id, "12abc", nullptr);
    EXPECT_EQ (getControlId (entry), 12);

    entry.setProperty (MappingIds::id, "abc", nullptr);
    EXPECT_EQ (getControlId (entry), 0);
}

TEST (ControlIds, SharedPredicatesIncludeBothEnds)
{
    // Both bounds are inclusive, and negative ranges work the same way.
    EXPECT_TRUE (isInRange (5, 5, 5));
    EXPECT_FALSE (isInRange (4, 5, 9));
    EXPECT_TRUE (isInRange (9, 5, 9));
    EXPECT_FALSE (isInRange (10, 5, 9));
    EXPECT_TRUE (isInRange (-3, -5, -1));
    EXPECT_TRUE (isEqual (7, 7));
    EXPECT_FALSE (isEqual (7, -7));
}

//==============================================================================
TEST (ControlKind, KeysParseExactlyAndPrintBack)
{
    // Keys must match exactly; a leading or trailing space, a different case, an empty string or
    // an unknown word all parse as 0, the button kind.
    const struct { const char* key; int kind; } cases[]
    {
        { "button", 0 }, { "knob", 1 }, { "jog-wheel", 2 }, { "fader", 3 }, { "master-fader", 4 },
        { " knob", 0 }, { "knob ", 0 }, { "Knob", 0 }, { "", 0 }, { "slider", 0 }, { "jog wheel", 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ ((int) ControlKind (juce::String (c.key)), c.kind) << c.key;

    // Every kind's key parses back to the same kind.
    for (int kind = 0; kind < ControlKind::numKinds; ++kind)
        EXPECT_EQ ((int) ControlKind (ControlKind (kind).toString()), kind);

    // An out-of-range kind prints as an empty key, yet the integer constructor keeps any value,
    // such as 17, unchanged.
    EXPECT_EQ (ControlKind (5).toString(), "");
    EXPECT_EQ (ControlKind (-1).toString(), "");
    EXPECT_EQ ((int) ControlKind (17), 17);
}

//==============================================================================
namespace
{
    // One row of expectations per mode: its key, display name, protocol number, whether it is
    // offered or user defined, whether it uses function labels, and its SysEx code.
    struct ModeCase
    {
        int mode;
        const char* key;
        const char* displayName;
        int protocol;
        bool offered, userDefined, functionLabels;
        int sysExCode;
    };

    // Only modes 0 to 3 are offered; modes 1 to 3 have SysEx codes 2 to 4 and every other mode has
    // code 1; only pro-tools uses protocol 2. Modes 11 and −1 give empty keys and names.
    constexpr ModeCase modeCases[]
    {
        { 0,  "mackie",       "MCP",                1, true,  false, false, 1 },
        { 1,  "logic",        "Logic",              1, true,  false, true,  2 },
        { 2,  "pro-tools",    "HUI",                2, true,  false, true,  3 },
        { 3,  "user-defined", "User Defined (MCP)", 1, true,  true,  false, 4 },
        { 4,  "cubase",       "Cubase",             1, false, false, false, 1 },
        { 5,  "samplitude",   "Samplitude",         1, false, false, false, 1 },
        { 6,  "ableton-live", "Ableton Live",       1, false, false, false, 1 },
        { 7,  "reaper",       "Reaper",             1, false, false, false, 1 },
        { 8,  "studio-one",   "Studio One",         1, false, false, false, 1 },
        { 9,  "reason",       "Reason",             1, false, false, false, 1 },
        { 10, "bitwig",       "Bitwig",             1, false, false, false, 1 },
        { 11, "",             "",                   1, false, false, false, 1 },
        { -1, "",             "",                   1, false, false, false, 1 },
    };
}

TEST (ControlMode, KeysNamesProtocolsAndCodes)
{
    for (const auto& c : modeCases)
    {
        SCOPED_TRACE (c.mode);
        const ControlMode mode (c.mode);

        EXPECT_EQ (mode.toString(), c.key);
        EXPECT_EQ (mode.getDisplayName(), c.displayName);
        EXPECT_EQ (controlModeDisplayName (c.mode), c.displayName);
        EXPECT_EQ (mode.getProtocol(), c.protocol);
        // isHui and isMcu are checked against the expected protocol number.
        EXPECT_EQ (mode.isHui(), c.protocol == ControlProtocol::hui);
        EXPECT_EQ (mode.isMcu(), c.protocol == ControlProtocol::mcu);
        EXPECT_EQ (mode.isOffered(), c.offered);
        EXPECT_EQ (mode.isUserDefined(), c.userDefined);
        EXPECT_EQ (mode.usesFunctionLabel(), c.functionLabels);
        EXPECT_EQ ((int) mode.getSysExCode(), c.sysExCode);

        // The round trip runs only for modes that have a key, since an empty key would parse as
        // mackie.
        if (juce::String (c.key).isNotEmpty())
        {
            EXPECT_EQ ((int) ControlMode (juce::String (c.key)), c.mode);
        }
    }
}

TEST (ControlMode, KeysAreTrimmedButCaseSensitive)
{
    // Surrounding whitespace, including tabs and line breaks, is trimmed, but case still matters,
    // so "Logic" and any unknown key fall back to mackie.
    const struct { const char* key; int mode; } cases[]
    {
        { "  logic  ", ControlMode::logic }, { "\tpro-tools\r\n", ControlMode::proTools },
        { "Logic", ControlMode::mackie }, { "", ControlMode::mackie }, { "   ", ControlMode::mackie },
        { "user defined", ControlMode::mackie }, { "bitwig", ControlMode::bitwig },
    };

    for (const auto& c : cases)
        EXPECT_EQ ((int) ControlMode (juce::String (c.key)), c.mode) << c.key;
}

TEST (ControlMode, ModeOfAMappingDocument)
{
    juce::ValueTree mapping (MappingIds::map);
    // A map with no mode property reads as mackie.
    EXPECT_EQ ((int) getControlMode (mapping), ControlMode::mackie);

    mapping.setProperty (MappingIds::mode, " user-defined ", nullptr);
    EXPECT_EQ ((int) getControlMode (mapping), ControlMode::userDefined);

    mapping.setProperty (MappingIds::mode, "bitwig", nullptr);
    EXPECT_EQ ((int) getControlMode (mapping), ControlMode::bitwig);

    mapping.setProperty (MappingIds::mode, "PRO-TOOLS", nullptr);
    EXPECT_EQ ((int) getControlMode (mapping), ControlMode::mackie);

    // A numeric property is not taken as a mode number: 2 still reads as mackie.
    mapping.setProperty (MappingIds::mode, 2, nullptr);
    EXPECT_EQ ((int) getControlMode (mapping), ControlMode::mackie);
}
