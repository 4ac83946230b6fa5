/*
 * Builds the main unit's control area from two tables: one fixes the order in which the function
 * buttons become children, the other their places. The constructor adds every child, sizes the
 * section and then binds, so each button already exists when bindControls ties it to its mapping
 * entry by id. resized places the function buttons row by row from the table, then the jog wheel,
 * its label and the master fader at fixed bounds.
 */
#include "editor/ControlSection.h"
#include "model/SorvikTarsel.h"

namespace
{
    // A run of consecutive control ids.
    struct IdRun
    {
        int firstId, lastId;
    };

    // The order in which the function buttons are created, which is their index among the
    // section's children.
    constexpr IdRun functionButtonOrder[]
    {
        { 41, 45 }, { 47, 54 }, { 57, 60 }, { 63, 82 }, { 85, 89 },
        { 46, 46 }, { 55, 56 }, { 61, 62 }, { 83, 84 }, { 90, 90 }
    };

    // The function buttons' places: the button of id firstId + k sits at (x + k * dx, y + k * dy).
    struct FunctionButtonRow
    {
        IdRun ids;
        int x, y, dx, dy;
    };

    // For example, id 49 falls in the row starting at 47 with step 2, so it sits at (136 + 2 * 64,
    // 40) = (264, 40).
    constexpr FunctionButtonRow functionButtonRows[]
    {
        { { 41, 46 },   2,  96,  0, 40 },
        { { 47, 51 }, 136,  40, 64,  0 },
        { { 52, 52 }, 136, 125,  0,  0 },
        { { 53, 56 }, 200, 104, 64,  0 },
        { { 57, 60 }, 200, 144, 64,  0 },
        { { 61, 66 },  72, 208, 64,  0 },
        { { 67, 72 },  72, 248, 64,  0 },
        { { 73, 78 },  72, 312, 64,  0 },
        { { 79, 84 },  72, 352, 64,  0 },
        { { 85, 85 }, 264, 416,  0,  0 },
        { { 86, 86 }, 136, 416,  0,  0 },
        { { 87, 89 },  72, 456, 64,  0 },
        { { 90, 90 }, 136, 496,  0,  0 }
    };

    constexpr int functionButtonWidth = 51, functionButtonHeight = 25;
    constexpr int jogWheelId = 99, masterFaderId = 108;
}

ControlSection::ControlSection()
{
    setName ("ControlSection");

    // Buttons are stored by id - 41, so the creation order changes only their child index, not
    // their slot; the ten runs cover 41-90 once each: 5 + 8 + 4 + 20 + 5 + 1 + 2 + 2 + 2 + 1 = 50.
    for (const auto& run : functionButtonOrder)
        for (int id = run.firstId; id <= run.lastId; ++id)
            addButton (functionButtons[(size_t) (id - firstFunctionId)], "new button", false);

    // As in the mixer strips, the last argument is true only for the button that has a caption
    // label, here the jog wheel.
    addButton (jogWheelButton, "new button", true);
    addLabel (jogLabel, "jogLabel", {});
    addButton (masterFaderButton, "new button", false);

    setSize (600, 400);
    bindControls();
}

void ControlSection::bindControls()
{
    // The mapping is read once per call; a button whose id has no entry gets an invalid tree and
    // stays unbound.
    const auto mapping = SorvikTarsel::getInstance()->getMapping();

    for (int id = firstFunctionId; id < firstFunctionId + numFunctionButtons; ++id)
        getFunctionButton (id).setControl (mapping.getControlById (id));

    // The label is attached before setControl because setControl refreshes at once, and the
    // caption goes into the label only when one is set.
    jogWheelButton->setLabel (jogLabel.get());
    jogWheelButton->setKind (ControlKind::jogWheel);
    jogWheelButton->setControl (mapping.getControlById (jogWheelId));

    masterFaderButton->setKind (ControlKind::masterFader);
    masterFaderButton->setControl (mapping.getControlById (masterFaderId));
}

void ControlSection::resized()
{
    for (const auto& row : functionButtonRows)
    {
        for (int id = row.ids.firstId; id <= row.ids.lastId; ++id)
        {
            // For a vertical row dx is 0, so only y advances: id 44 in the first row is at (2, 96
            // + 3 * 40) = (2, 216).
            const auto step = id - row.ids.firstId;
            getFunctionButton (id).setBounds (row.x + step * row.dx, row.y + step * row.dy,
                                              functionButtonWidth, functionButtonHeight);
        }
    }

    jogWheelButton->setBounds (343, 429, 96, 96);
    jogLabel->setBounds (344, 528, 96, 32);
    masterFaderButton->setBounds (2, 435, 42, 68);
}
