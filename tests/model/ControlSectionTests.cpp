#include "model/ControlOptions.h"
#include "model/ControlValues.h"
#include "model/MessageMaps.h"
#include "model/NameTables.h"
#include "support/ControlSectionRows.h"
#include <gtest/gtest.h>

// Every row of the control section: the data byte of each mode's map, the default value of each
// mode and the function name the editor shows for it.
TEST (ControlSection, DataDefaultsAndNamesOfEveryMode)
{
    for (const auto& row : controlSectionRows)
    {
        SCOPED_TRACE (row.id);
        const auto position = row.id - 1;

        for (int mode : { ControlMode::mackie, ControlMode::userDefined })
        {
            EXPECT_EQ (getMapData1 (mode, row.id), row.mcuData1);
            EXPECT_EQ (getDefaultValue (mode, row.id), row.mcuData1);
            EXPECT_EQ (getButtonFunctionName (mode, row.mcuData1), row.mcuName);
        }

        EXPECT_EQ (getMapData1 (ControlMode::logic, row.id), row.logicData1);
        EXPECT_EQ (getDefaultValue (ControlMode::logic, row.id), row.logicData1);
        EXPECT_EQ (getButtonFunctionName (ControlMode::logic, row.logicData1), row.logicName);

        EXPECT_EQ (getDefaultValue (ControlMode::proTools, row.id), row.huiDefault);
        EXPECT_EQ (huiButtonDefaults[position - 40], row.huiDefault);
        EXPECT_EQ (getNameRow (huiFunctionNames, row.huiDefault), row.huiName);
    }
}

// The HUI defaults of ids 89 and 90 lie beyond the editor's 90-entry message list, though they
// are HUI button values.
TEST (ControlSection, HuiDefaultsOfTheLastTwoButtonsAreNoMessageOptions)
{
    EXPECT_EQ (getDefaultValue (ControlMode::proTools, 89), 112);
    EXPECT_EQ (getDefaultValue (ControlMode::proTools, 90), 111);

    EXPECT_EQ (indexOfMessageOption (ControlMode::proTools, ControlKind::button, 112), -1);
    EXPECT_EQ (indexOfMessageOption (ControlMode::proTools, ControlKind::button, 111), -1);
    EXPECT_EQ (indexOfControlOption (ControlMode::proTools, ControlKind::button, 112), 94);
    EXPECT_EQ (indexOfControlOption (ControlMode::proTools, ControlKind::button, 111), 93);
    EXPECT_EQ (getOptionName (ControlMode::proTools, ControlKind::button, 94), "Right?");
    EXPECT_EQ (getOptionName (ControlMode::proTools, ControlKind::button, 93), "Down?");

    EXPECT_EQ (indexOfMessageOption (ControlMode::proTools, ControlKind::button, 106), 88);
}
