/*
 * Feeds out-of-range modes, ids, kinds, option numbers and message types to every lookup. Each
 * must fall back to a neutral result: no row, zero, channel 1, an empty name or the Mackie map.
 * The arrays below hold the bad inputs, and allModes mixes them with modes 0 to 3, so the
 * fallbacks are also checked under those modes.
 */
#include "model/ControlOptions.h"
#include "model/ControlValues.h"
#include "model/MessageMaps.h"
#include "model/MessageType.h"
#include "model/NameTables.h"
#include <gtest/gtest.h>

// A loaded mapping file can carry any mode, id, value or type; no lookup may read outside a table.
namespace
{
    // 0 and 109 lie just outside the 108 ids, and the int limits test index arithmetic at its
    // extremes.
    constexpr int hostileIds[]      { 0, 109, -1, 100000, std::numeric_limits<int>::min(), std::numeric_limits<int>::max() };
    constexpr int hostileModes[]    { -1, 4, 10, 11, std::numeric_limits<int>::min() };
    constexpr int hostileNumbers[]  { 128, -1, 1000, std::numeric_limits<int>::min() };
    constexpr int allModes[]        { 0, 1, 2, 3, -1, 4, 10, 11 };
}

TEST (HostileInput, IdsWithoutARowReadAsNoMessage)
{
    for (int mode : allModes)
    {
        for (int id : hostileIds)
        {
            SCOPED_TRACE (juce::String (mode) + " " + juce::String (id));
            // An id without a row reads as type 0 on channel 1 with data 0 and default 0, in every
            // mode.
            EXPECT_EQ (findMapRow (mode, id), nullptr);
            EXPECT_EQ (getMapMessageType (mode, id), 0);
            EXPECT_EQ (getMapChannel (mode, id), 1);
            EXPECT_EQ (getMapData1 (mode, id), 0);
            EXPECT_EQ (getDefaultValue (mode, id), 0);
        }
    }
}

TEST (HostileInput, ModesWithoutAMapReadAsMackie)
{
    for (int mode : hostileModes)
    {
        for (int id = 1; id <= numControls; ++id)
        {
            SCOPED_TRACE (juce::String (mode) + " " + juce::String (id));
            // Each mode without a map must match Mackie on every id, including the zero-based
            // button position id - 1.
            EXPECT_EQ (getMapMessageType (mode, id), getMapMessageType (ControlMode::mackie, id));
            EXPECT_EQ (getMapChannel (mode, id), getMapChannel (ControlMode::mackie, id));
            EXPECT_EQ (getMapData1 (mode, id), getMapData1 (ControlMode::mackie, id));
            EXPECT_EQ (getDefaultValue (mode, id), getDefaultValue (ControlMode::mackie, id));
            EXPECT_EQ (getButtonData1 (mode, id - 1), getButtonData1 (ControlMode::mackie, id - 1));
        }

        EXPECT_EQ (getButtonFunctionName (mode, 94), "Play");
        EXPECT_EQ (getOptionName (mode, ControlKind::knob, 0), "Pan.1");
    }
}

TEST (HostileInput, ButtonPositionsOutsideTheMapGiveZero)
{
    // Button positions are zero-based, so 108 is the first one past the end.
    for (int mode : allModes)
        for (int position : { -1, 108, 1000, std::numeric_limits<int>::min(), std::numeric_limits<int>::max() })
            EXPECT_EQ (getButtonData1 (mode, position), 0) << mode << " " << position;
}

TEST (HostileInput, NumbersOutsideATableHaveNoNameAndNoValue)
{
    for (int mode : allModes)
    {
        // The kind range includes -1 and numKinds, which both lie outside the kinds.
        for (int kind = -1; kind <= ControlKind::numKinds; ++kind)
        {
            for (int number : hostileNumbers)
            {
                SCOPED_TRACE (juce::String (mode) + " " + juce::String (kind) + " " + juce::String (number));

                for (int type : { 0, 9, 11, 12, 14, -1 })
                    EXPECT_EQ (getMessageOptionText (mode, kind, number, type), "");

                EXPECT_EQ (getMessageOptionValue (mode, kind, number), 0);
                EXPECT_EQ (getOptionValue (mode, kind, number), 0);
                EXPECT_EQ (getHuiValue (mode, kind, number), 0);
                EXPECT_EQ (getHuiName (mode, kind, number), "");

                // The MCU jog wheel keeps its name for any option number, so jog names are checked
                // only in HUI mode.
                if (kind != ControlKind::jogWheel || ControlMode (mode).isHui())
                {
                    EXPECT_EQ (getOptionName (mode, kind, number), "");
                }
            }
        }

        for (int note : hostileNumbers)
            EXPECT_EQ (getButtonFunctionName (mode, note), "") << note;
    }
}

TEST (HostileInput, OptionNumbersBeyondAKindsCountGiveZeroAndNoName)
{
    const struct { int mode, kind, option; } cases[]
    {
        { ControlMode::mackie,   ControlKind::knob,        8 },
        { ControlMode::mackie,   ControlKind::jogWheel,    1 },
        { ControlMode::mackie,   ControlKind::fader,       16 },
        { ControlMode::mackie,   ControlKind::masterFader, 2 },
        { ControlMode::proTools, ControlKind::button,      101 },
        { ControlMode::proTools, ControlKind::knob,        8 },
        { ControlMode::proTools, ControlKind::jogWheel,    1 },
        { ControlMode::proTools, ControlKind::fader,       16 },
        { ControlMode::proTools, ControlKind::masterFader, 2 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.mode) + " " + juce::String (c.kind) + " " + juce::String (c.option));
        EXPECT_EQ (getOptionValue (c.mode, c.kind, c.option), 0);

        // Same jog-wheel rule as above: its name is checked only for Pro Tools.
        if (c.kind != ControlKind::jogWheel || c.mode == ControlMode::proTools)
        {
            EXPECT_EQ (getOptionName (c.mode, c.kind, c.option), "");
        }
    }

    // The HUI message list of buttons stops after 90 values although the control options go on.
    EXPECT_EQ (getMessageOptionValue (ControlMode::proTools, ControlKind::button, 90), 0);
    // Option 90 is the first one past the HUI button message list. As a control option it still
    // has a value: 18 + 90 = 108.
    EXPECT_EQ (getMessageOptionText (ControlMode::proTools, ControlKind::button, 90, 9), "");
    EXPECT_EQ (getOptionValue (ControlMode::proTools, ControlKind::button, 90), 108);
}
