/*
 * Checks ControlSection, made of 52 MappableButtons and a jog label, against two fixed tables.
 * childIds gives the control id at each child index, and functionButtonPlaces gives each function
 * button's fixed position. The fixture builds a section over DefaultDeviceModel and finds buttons
 * by control id through childIds. The tests check that bindControls refreshes captions for the
 * current mode, that edits go into that mode's mapping, and that a control missing from the
 * mapping leaves a blank button.
 */
#include "editor/ControlSection.h"
#include "model/MappingIds.h"
#include "support/ControlSectionRows.h"
#include "support/DefaultDeviceModel.h"
#include "support/SurfaceSectionChecks.h"

namespace
{
    // The jog label sits between the jog wheel (99, index 50) and the master fader (108, index
    // 52).
    constexpr int jogLabelIndex = 51;

    // The bound control id of each child index; 0 for the jog label.
    constexpr int childIds[53]
    {
        // Ids are not in child order: 46, 55, 56, 61, 62, 83, 84 and 90 follow 89, so index 42
        // holds 46.
        41, 42, 43, 44, 45,
        47, 48, 49, 50, 51, 52, 53, 54,
        57, 58, 59, 60,
        63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82,
        85, 86, 87, 88, 89,
        46, 55, 56, 61, 62, 83, 84, 90,
        99, 0, 108
    };

    // Top-left corner of a function button; every one is 51 by 25.
    struct FunctionButtonPlace
    {
        int id, x, y;
    };

    // One entry for each id from 41 to 90, fifty in all.
    constexpr FunctionButtonPlace functionButtonPlaces[]
    {
        { 41, 2, 96 }, { 42, 2, 136 }, { 43, 2, 176 }, { 44, 2, 216 }, { 45, 2, 256 }, { 46, 2, 296 },
        { 47, 136, 40 }, { 48, 200, 40 }, { 49, 264, 40 }, { 50, 328, 40 }, { 51, 392, 40 },
        { 52, 136, 125 },
        { 53, 200, 104 }, { 54, 264, 104 }, { 55, 328, 104 }, { 56, 392, 104 },
        { 57, 200, 144 }, { 58, 264, 144 }, { 59, 328, 144 }, { 60, 392, 144 },
        { 61, 72, 208 }, { 62, 136, 208 }, { 63, 200, 208 }, { 64, 264, 208 }, { 65, 328, 208 }, { 66, 392, 208 },
        { 67, 72, 248 }, { 68, 136, 248 }, { 69, 200, 248 }, { 70, 264, 248 }, { 71, 328, 248 }, { 72, 392, 248 },
        { 73, 72, 312 }, { 74, 136, 312 }, { 75, 200, 312 }, { 76, 264, 312 }, { 77, 328, 312 }, { 78, 392, 312 },
        { 79, 72, 352 }, { 80, 136, 352 }, { 81, 200, 352 }, { 82, 264, 352 }, { 83, 328, 352 }, { 84, 392, 352 },
        { 85, 264, 416 },
        { 86, 136, 416 },
        { 87, 72, 456 }, { 88, 136, 456 }, { 89, 200, 456 },
        { 90, 136, 496 }
    };
}

class ControlSectionTest : public DefaultDeviceModel
{
protected:
    void SetUp() override
    {
        DefaultDeviceModel::SetUp();
        section = std::make_unique<ControlSection>();
    }

    // Looks up the id's position in childIds and casts that child. An id missing from the table
    // gives index 53, where there is no child, and the EXPECT reports it.
    MappableButton& button (int controlId)
    {
        const auto index = (int) (std::find (std::begin (childIds), std::end (childIds), controlId) - std::begin (childIds));
        auto* found = dynamic_cast<MappableButton*> (section->getChildComponent (index));
        EXPECT_NE (found, nullptr) << "id " << controlId;
        return *found;
    }

    juce::Label& jogLabel()
    {
        return *dynamic_cast<juce::Label*> (section->getChildComponent (jogLabelIndex));
    }

    // Every button shows its caption on its face, but the jog wheel, whose caption is in its label.
    void expectCaptionsShown()
    {
        for (auto* control : getMappableButtons (*section))
        {
            if (control->getControlId() == 99)
                EXPECT_EQ (control->getButtonText(), "");
            else
                EXPECT_EQ (control->getButtonText(), control->getDescription()) << "id " << control->getControlId();
        }

        EXPECT_EQ (jogLabel().getText(), button (99).getDescription());
    }

    std::unique_ptr<ControlSection> section;
};

TEST_F (ControlSectionTest, HasItsChildrenInOrderWithTheirNamesIdsAndKinds)
{
    EXPECT_EQ (section->getName(), "ControlSection");
    // The default size is 600 by 400, yet children lie beyond it, such as id 90 at y 496.
    EXPECT_EQ (section->getBounds(), juce::Rectangle<int> (0, 0, 600, 400));
    ASSERT_EQ (section->getNumChildComponents(), 53);
    EXPECT_EQ (getMappableButtons (*section).size(), 52);

    for (int i = 0; i < 53; ++i)
    {
        SCOPED_TRACE ("child " + juce::String (i));
        EXPECT_TRUE (section->getChildComponent (i)->isVisible());

        if (i == jogLabelIndex)
            continue;

        auto* control = dynamic_cast<MappableButton*> (section->getChildComponent (i));
        ASSERT_NE (control, nullptr);
        EXPECT_EQ (control->getControlId(), childIds[i]);
        EXPECT_EQ (control->getName(), "new button");

        // 99 is the jog wheel, 108 the master fader, and every other id a plain button.
        const auto expectedKind = childIds[i] == 99 ? ControlKind::jogWheel
                                : childIds[i] == 108 ? ControlKind::masterFader
                                                     : ControlKind::button;
        EXPECT_EQ ((int) control->getKind(), expectedKind);
    }

    ASSERT_NE (dynamic_cast<juce::Label*> (section->getChildComponent (jogLabelIndex)), nullptr);
    EXPECT_EQ (jogLabel().getName(), "jogLabel");
    expectCaptionLabelStyle (jogLabel());
}

TEST_F (ControlSectionTest, PlacesEveryChildAtItsFixedBoundsWhateverItsSize)
{
    // The sizes are the default, the 450 by 670 slot the view gives the section, zero, and a
    // larger size; the bounds must be the same at all of them.
    for (auto size : { juce::Point<int> (600, 400), { 450, 670 }, { 0, 0 }, { 1200, 900 } })
    {
        section->setSize (size.x, size.y);
        SCOPED_TRACE ("size " + size.toString());

        for (const auto& place : functionButtonPlaces)
            EXPECT_EQ (button (place.id).getBounds(), juce::Rectangle<int> (place.x, place.y, 51, 25)) << "id " << place.id;

        EXPECT_EQ (button (99).getBounds(), juce::Rectangle<int> (343, 429, 96, 96));
        EXPECT_EQ (jogLabel().getBounds(), juce::Rectangle<int> (344, 528, 96, 32));
        EXPECT_EQ (button (108).getBounds(), juce::Rectangle<int> (2, 435, 42, 68));
    }

    expectChildrenApart (*section);
}

TEST_F (ControlSectionTest, ShowsEveryCaptionWithTheJogWheelsInItsLabel)
{
    expectCaptionsShown();
    // Natural notes carry a leading space that sharps such as A#(6) do not.
    EXPECT_EQ (jogLabel().getText(), "CC60");
    EXPECT_EQ (button (108).getButtonText(), "PB.9");
    EXPECT_EQ (button (41).getButtonText(), " C(-1)");
    EXPECT_EQ (button (42).getButtonText(), " D(3)");
    EXPECT_EQ (button (83).getButtonText(), "A#(6)");
}

TEST_F (ControlSectionTest, RebindingAfterAModeChangeShowsTheNewModesCaptions)
{
    // setMode alone does not refresh the captions: button 61 keeps its earlier caption until
    // bindControls runs.
    setMode (ControlMode::logic);
    EXPECT_EQ (button (61).getButtonText(), " E(2)") << "not rebound yet";

    section->bindControls();
    expectCaptionsShown();

    // controlSectionRows holds each id's expected caption under the logic and HUI modes.
    for (const auto& row : controlSectionRows)
        EXPECT_EQ (button (row.id).getButtonText(), row.logicName) << "id " << row.id;

    setMode (ControlMode::proTools);
    section->bindControls();
    expectCaptionsShown();
    EXPECT_EQ (jogLabel().getText(), "Tape Tspt?");
    EXPECT_EQ (button (108).getButtonText(), "Vol.M?");

    for (const auto& row : controlSectionRows)
        EXPECT_EQ (button (row.id).getButtonText(), row.huiName) << "id " << row.id;
}

TEST_F (ControlSectionTest, EditsAfterRebindingWriteIntoTheNewModesMapping)
{
    setMode (ControlMode::userDefined);
    section->bindControls();

    // Under the user-defined mapping, these edits change both the captions and the stored mapping
    // entries.
    button (83).setMessageType (11);
    button (99).setChannel (5);
    button (108).setMessageType (11);

    EXPECT_EQ (button (83).getButtonText(), "CC94");
    EXPECT_EQ (button (108).getButtonText(), "CC0");
    EXPECT_EQ (getMapping().getControlById (83)[MappingIds::type], juce::var ("cc"));
    EXPECT_EQ (getMapping().getControlById (99)[MappingIds::chan], juce::var (5));

    // After switching back to mackie, the mackie values are untouched by the edits, so each mode
    // keeps its own mapping.
    setMode (ControlMode::mackie);
    EXPECT_EQ (getMapping().getControlById (83)[MappingIds::type], juce::var ("note"));
    EXPECT_EQ (getMapping().getControlById (99)[MappingIds::chan], juce::var (1));
    EXPECT_EQ (getMapping().getControlById (108)[MappingIds::type], juce::var ("pitch"));
}

TEST_F (ControlSectionTest, AControlMissingFromTheMappingLeavesItsButtonBlank)
{
    {
        // Ids 83 and 99 are missing from the mapping only inside this block; rebinding after the
        // block restores both captions.
        const ScopedMissingControl missingPlay (getMapping(), 83);
        const ScopedMissingControl missingJogWheel (getMapping(), 99);
        section->bindControls();

        // An unbound button reports control id -1, and a neighbour such as 84 is unaffected.
        EXPECT_EQ (button (83).getControlId(), -1);
        EXPECT_EQ (button (83).getButtonText(), "");
        EXPECT_EQ (jogLabel().getText(), "");
        EXPECT_EQ (button (84).getButtonText(), " A(6)");
    }

    section->bindControls();
    EXPECT_EQ (button (83).getButtonText(), "A#(6)");
    EXPECT_EQ (jogLabel().getText(), "CC60");
}

TEST_F (ControlSectionTest, AClickChangesNothingInTheSection)
{
    // Comparing descriptions of all children before and after clicking every button shows that
    // clicks leave the section unchanged.
    const auto before = describeChildren (*section);
    clickEveryButton (*section);
    EXPECT_EQ (describeChildren (*section), before);
}
