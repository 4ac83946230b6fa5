/*
 * Pins the raw value tables behind control options and the default value of each control id in
 * each mode. The HUI tables, the MCU option tables, getOptionValue and getHuiValue are compared
 * against literal numbers. Defaults are checked both by example and for every id: ids 41 to 90
 * against the shared control-section rows, every other id against a rule for its id range.
 */
#include "model/ControlIds.h"
#include "model/ControlValues.h"
#include "support/ControlSectionRows.h"
#include <gtest/gtest.h>

namespace
{
    // Copies a fixed-size byte table into ints, so a whole table compares in one EXPECT_EQ and
    // prints as numbers on failure.
    template <size_t n>
    std::vector<int> toVector (const juce::uint8 (&table)[n])     { return { std::begin (table), std::end (table) }; }
}

TEST (ControlValues, HuiValueTables)
{
    // The 101 HUI button values run from 18 to 118 with no gaps.
    for (int i = 0; i < 101; ++i)
        EXPECT_EQ (huiButtonValues[i], 18 + i);

    EXPECT_EQ (toVector (huiKnobValues), (std::vector<int> { 9, 10, 11, 12, 13, 14, 15, 16 }));
    EXPECT_EQ (toVector (huiJogValue), (std::vector<int> { 17 }));
    // HUI fader values skip 8, which the master fader uses together with 17, the jog value.
    EXPECT_EQ (toVector (huiFaderValues), (std::vector<int> { 0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16 }));
    EXPECT_EQ (toVector (huiMasterFaderValues), (std::vector<int> { 8, 17 }));

    // The 50 HUI button defaults, for ids 41 to 90, run 59 to 106 and then end with 112 and 111,
    // out of order.
    for (int i = 0; i < 48; ++i)
        EXPECT_EQ (huiButtonDefaults[i], 59 + i);

    EXPECT_EQ (huiButtonDefaults[48], 112);
    EXPECT_EQ (huiButtonDefaults[49], 111);
}

TEST (ControlValues, McuOptionValueTables)
{
    EXPECT_EQ (toVector (knobOptionValues), (std::vector<int> { 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17 }));
    EXPECT_EQ (toVector (jogOptionValue), (std::vector<int> { 0x3c }));
    // The first eight MCU fader options all carry 0, which is why lookups by value must pick the
    // lowest option.
    EXPECT_EQ (toVector (faderOptionValues), (std::vector<int> { 0, 0, 0, 0, 0, 0, 0, 0,
                                                                 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17 }));
    EXPECT_EQ (toVector (masterFaderOptionValues), (std::vector<int> { 0x00, 0x3c }));
}

TEST (ControlValues, OptionValuesByModeKindAndOption)
{
    const struct { int mode, kind, option, value; } cases[]
    {
        { ControlMode::mackie,   ControlKind::button,      0,   0 },
        { ControlMode::mackie,   ControlKind::button,      127, 127 },
        { ControlMode::logic,    ControlKind::knob,        7,   0x17 },
        { ControlMode::mackie,   ControlKind::jogWheel,    0,   0x3c },
        { ControlMode::mackie,   ControlKind::fader,       7,   0 },
        { ControlMode::mackie,   ControlKind::fader,       8,   0x10 },
        { ControlMode::mackie,   ControlKind::masterFader, 1,   0x3c },
        { ControlMode::proTools, ControlKind::button,      0,   18 },
        { ControlMode::proTools, ControlKind::button,      100, 118 },
        { ControlMode::proTools, ControlKind::knob,        0,   9 },
        { ControlMode::proTools, ControlKind::jogWheel,    0,   17 },
        { ControlMode::proTools, ControlKind::fader,       8,   9 },
        { ControlMode::proTools, ControlKind::masterFader, 1,   17 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (getOptionValue (c.mode, c.kind, c.option), c.value) << c.mode << " " << c.kind << " " << c.option;

    // The mode does not change a HUI value.
    for (int mode : { 0, 1, 2, 3, 10 })
        EXPECT_EQ (getHuiValue (mode, ControlKind::knob, 3), 12);
}

TEST (ControlValues, DefaultValueExamples)
{
    // Spot checks across the id ranges. For example, Pro Tools id 1 is 19 because ids 1 to 40 take
    // id + 18, and id 41 starts the section defaults at 59.
    const struct { int mode, id, value; } cases[]
    {
        { ControlMode::mackie,      41,  0 },
        { ControlMode::logic,       49,  0x47 },
        { ControlMode::proTools,    89,  112 },
        { ControlMode::proTools,    90,  111 },
        { ControlMode::proTools,    1,   19 },
        { ControlMode::proTools,    40,  58 },
        { ControlMode::proTools,    41,  59 },
        { ControlMode::proTools,    104, 4 },
        { ControlMode::proTools,    108, 8 },
        { ControlMode::proTools,    99,  17 },
        { ControlMode::proTools,    91,  9 },
        { ControlMode::mackie,      103, 0 },
        { ControlMode::mackie,      99,  60 },
        { ControlMode::userDefined, 98,  23 },
        { ControlMode::bitwig,      42,  0x32 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (getDefaultValue (c.mode, c.id), c.value) << c.mode << " " << c.id;
}

// The defaults by kind: MCU family and HUI, every id of every offered mode.
TEST (ControlValues, DefaultValuesOfEveryControl)
{
    for (int id = 1; id <= numControls; ++id)
    {
        SCOPED_TRACE (id);
        const auto position = getPositionInKind (id);

        // Ids 41 to 90 take every mode's default from the control-section rows, where Logic has
        // its own column.
        if (isInRange (id, 41, 90))
        {
            const auto& row = controlSectionRows[id - 41];
            EXPECT_EQ (getDefaultValue (ControlMode::mackie, id), row.mcuData1);
            EXPECT_EQ (getDefaultValue (ControlMode::userDefined, id), row.mcuData1);
            EXPECT_EQ (getDefaultValue (ControlMode::logic, id), row.logicData1);
            EXPECT_EQ (getDefaultValue (ControlMode::proTools, id), row.huiDefault);
            continue;
        }

        int mcu = 0, hui = 0;

        // For example, id 91 has position 0 and so gets 0x10 in MCU modes and 9 in Pro Tools; id
        // 104 gets 0 and 4; id 108 gets 0 and 8.
        if (id <= 40)         { mcu = id - 1;           hui = id + 18; }
        else if (id <= 98)    { mcu = 0x10 + position;  hui = 9 + position; }
        else if (id == 99)    { mcu = 0x3c;             hui = 0x11; }
        else if (id <= 107)   { mcu = 0;                hui = position; }
        else                  { mcu = 0;                hui = 8; }

        // Outside the section, Logic shares the Mackie defaults.
        for (int mode : { ControlMode::mackie, ControlMode::logic, ControlMode::userDefined })
            EXPECT_EQ (getDefaultValue (mode, id), mcu) << mode;

        EXPECT_EQ (getDefaultValue (ControlMode::proTools, id), hui);
    }
}
