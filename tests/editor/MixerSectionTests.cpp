/*
 * Checks the mixer section's layout and bindings against a hand-written description. childOrder
 * gives each of the 80 children a part letter and a strip, and partRows gives each part its id
 * offset, kind and fixed bounds. Tests find children by index through that order, so the section
 * must add them in exactly this sequence. Other tests switch modes, rebind with bindControls and
 * edit controls to check that captions and writes follow the current mode's mapping.
 */
#include "editor/MixerSection.h"
#include "model/MappingIds.h"
#include "support/DefaultDeviceModel.h"
#include "support/SurfaceSectionChecks.h"

namespace
{
    // The section's children in child order, each as a part letter and its strip: K knob, P push
    // button, R REC, S SOLO, M MUTE, E SEL, F fader; k knob label, p push label, s strip label.
    const auto childOrder = juce::StringArray::fromTokens (
        "K1 P1 R1 F1 k1 p1 k2 k3 k4 k5 k6 k7 p2 p3 p4 p5 p6 p7 s1 s2 s3 s4 s5 s6 s7 F2 F3 F4 F5 F6 F7 "
        "k8 p8 s8 F8 K2 P2 K3 P3 K4 P4 K5 P5 K6 P6 K7 P7 K8 P8 S1 M1 E1 "
        "R2 S2 M2 E2 R3 S3 M3 E3 R4 S4 M4 E4 R5 S5 M5 E5 R6 S6 M6 E6 R7 S7 M7 E7 R8 S8 M8 E8", false);

    // There is one row per part letter. Uppercase parts are mappable buttons; lowercase parts are
    // labels, whose id and kind fields go unused.
    struct PartRow
    {
        juce::juce_wchar part;
        // Added to the strip number, which starts at 1, to give the control id, e.g. K strip 1 is
        // 90 + 1 = 91 and E strip 8 is 24 + 8 = 32.
        int idBeforeFirstStrip;
        int kind;
        int y, width, height;
        // The left edge of each strip's child, indexed by strip minus one.
        int x[8];
    };

    constexpr PartRow partRows[]
    {
        { 'k',  0, 0,  22, 51, 24, { 24, 88, 152, 217, 281, 344, 408, 472 } },
        { 'K', 90, 1,  54, 51, 25, { 24, 88, 152, 216, 280, 344, 408, 472 } },
        { 'P', 32, 0,  80, 51, 25, { 24, 88, 152, 216, 280, 344, 408, 472 } },
        { 'p',  0, 0, 112, 51, 24, { 24, 88, 152, 216, 280, 343, 408, 472 } },
        { 'R',  0, 0, 160, 51, 25, { 24, 88, 152, 216, 280, 344, 408, 472 } },
        { 'S',  8, 0, 200, 51, 25, { 24, 88, 152, 216, 280, 344, 408, 472 } },
        { 'M', 16, 0, 240, 51, 25, { 24, 88, 152, 216, 280, 344, 408, 472 } },
        { 'E', 24, 0, 280, 51, 25, { 24, 88, 152, 216, 280, 344, 408, 472 } },
        { 's',  0, 0, 320, 51, 24, { 24, 85, 151, 216, 280, 344, 408, 471 } },
        { 'F', 99, 3, 391, 42, 68, { 29, 93, 157, 221, 285, 349, 413, 477 } }
    };

    const PartRow& findPartRow (juce::juce_wchar part)
    {
        return *std::find_if (std::begin (partRows), std::end (partRows),
                              [part] (const PartRow& row) { return row.part == part; });
    }

    // The first character is the part letter and the rest is the strip, e.g. F8 gives F and 8.
    juce::juce_wchar partOf (int childIndex)    { return childOrder[childIndex][0]; }
    int stripOf (int childIndex)                { return childOrder[childIndex].substring (1).getIntValue(); }

    int findChildIndex (juce::juce_wchar part, int strip)
    {
        return childOrder.indexOf (juce::String::charToString (part) + juce::String (strip));
    }
}

class MixerSectionTest : public DefaultDeviceModel
{
protected:
    template <typename ChildType>
    ChildType& child (juce::juce_wchar part, int strip)
    {
        // The cast also checks that the child at that index is the expected kind of component.
        auto* found = dynamic_cast<ChildType*> (section->getChildComponent (findChildIndex (part, strip)));
        EXPECT_NE (found, nullptr) << (char) part << strip;
        return *found;
    }

    MappableButton& button (juce::juce_wchar part, int strip)    { return child<MappableButton> (part, strip); }
    juce::Label& label (juce::juce_wchar part, int strip)        { return child<juce::Label> (part, strip); }

    // Every button shows its caption: the knob and the push button in their labels, with an
    // empty face, every other button on its face.
    void expectCaptionsShown()
    {
        for (int strip = 1; strip <= 8; ++strip)
        {
            SCOPED_TRACE ("strip " + juce::String (strip));

            // Knobs and push buttons keep an empty face and show their description in the label of
            // the same strip.
            for (auto [part, labelPart] : { std::pair { 'K', 'k' }, { 'P', 'p' } })
            {
                EXPECT_EQ (button (part, strip).getButtonText(), "");
                EXPECT_EQ (label (labelPart, strip).getText(), button (part, strip).getDescription());
            }

            for (auto part : { 'R', 'S', 'M', 'E', 'F' })
                EXPECT_EQ (button (part, strip).getButtonText(), button (part, strip).getDescription());

            // Strip labels hold fixed text, the strip number in brackets, and do not follow the
            // mapping.
            EXPECT_EQ (label ('s', strip).getText(), "(" + juce::String (strip) + ")");
        }
    }

    void SetUp() override
    {
        DefaultDeviceModel::SetUp();
        // A fresh section for each test, built after the base set-up so it starts bound to the
        // default model.
        section = std::make_unique<MixerSection>();
    }

    std::unique_ptr<MixerSection> section;
};

TEST_F (MixerSectionTest, HasItsChildrenInOrderWithTheirNamesIdsAndKinds)
{
    // 80 children = 8 strips times 10 parts. Seven of the parts are buttons, which gives the 56
    // mappable buttons.
    ASSERT_EQ (section->getNumChildComponents(), 80);
    ASSERT_EQ (childOrder.size(), 80);
    EXPECT_EQ (getMappableButtons (*section).size(), 56);
    EXPECT_EQ (section->getName(), "");
    EXPECT_EQ (section->getBounds(), juce::Rectangle<int> (0, 0, 600, 400));

    for (int i = 0; i < 80; ++i)
    {
        SCOPED_TRACE ("child " + juce::String (i) + " " + childOrder[i]);
        auto* childComponent = section->getChildComponent (i);
        const auto& row = findPartRow (partOf (i));
        const auto strip = stripOf (i);

        EXPECT_TRUE (childComponent->isVisible());

        if (juce::CharacterFunctions::isUpperCase (row.part))
        {
            auto* control = dynamic_cast<MappableButton*> (childComponent);
            ASSERT_NE (control, nullptr);
            EXPECT_EQ (control->getControlId(), row.idBeforeFirstStrip + strip);
            EXPECT_EQ ((int) control->getKind(), row.kind);
            // Only knobs get a per-strip name such as pan1; every other button keeps the default
            // name.
            EXPECT_EQ (control->getName(), row.part == 'K' ? "pan" + juce::String (strip) : "new button");
        }
        else
        {
            auto* label = dynamic_cast<juce::Label*> (childComponent);
            ASSERT_NE (label, nullptr);
            EXPECT_EQ (label->getName(), "new label");
            expectCaptionLabelStyle (*label);
        }
    }

    EXPECT_EQ (button ('K', 1).getControlId(), 91) << "child 0";
    EXPECT_EQ (button ('E', 8).getControlId(), 32) << "child 79";
}

TEST_F (MixerSectionTest, PlacesEveryChildAtItsFixedBoundsWhateverItsSize)
{
    // Sizes both below and above the default 600 by 400 show that the layout does not scale with
    // the section.
    for (auto size : { juce::Point<int> (600, 400), { 540, 500 }, { 50, 30 }, { 1200, 900 } })
    {
        section->setSize (size.x, size.y);

        for (int i = 0; i < 80; ++i)
        {
            const auto& row = findPartRow (partOf (i));
            const auto strip = stripOf (i);
            EXPECT_EQ (section->getChildComponent (i)->getBounds(),
                       juce::Rectangle<int> (row.x[strip - 1], row.y, row.width, row.height))
                << "child " << i << " " << childOrder[i] << " at size " << size.toString();
        }
    }

    expectChildrenApart (*section);
}

TEST_F (MixerSectionTest, ShowsEveryCaptionOnTheFaceOrInTheStripsLabels)
{
    expectCaptionsShown();

    for (int strip = 1; strip <= 8; ++strip)
    {
        // Knob labels run from CC16 to CC23, 15 plus the strip.
        EXPECT_EQ (label ('k', strip).getText(), "CC" + juce::String (15 + strip));
        EXPECT_EQ (button ('F', strip).getButtonText(), "PB." + juce::String (strip));
    }

    struct Shown { juce::String text, expected; };

    for (const auto& shown : { Shown { label ('p', 1).getText(), "G#(1)" }, { label ('p', 8).getText(), "D#(2)" },
                               { button ('R', 1).getButtonText(), " C(-1)" }, { button ('S', 1).getButtonText(), "G#(-1)" },
                               { button ('M', 1).getButtonText(), " E(0)" }, { button ('E', 8).getButtonText(), " G(1)" } })
        EXPECT_EQ (shown.text, shown.expected);
}

TEST_F (MixerSectionTest, RebindingAfterAModeChangeShowsTheNewModesCaptions)
{
    setMode (ControlMode::proTools);
    // setMode alone leaves the old captions in place until bindControls runs.
    EXPECT_EQ (label ('k', 1).getText(), "CC16") << "not rebound yet";

    section->bindControls();
    EXPECT_EQ (label ('k', 1).getText(), "Pan.1");
    EXPECT_EQ (label ('p', 3).getText(), "Mon3");
    EXPECT_EQ (button ('R', 2).getButtonText(), "REC.2");
    EXPECT_EQ (button ('F', 8).getButtonText(), "Vol.8");
    expectCaptionsShown();

    setMode (ControlMode::logic);
    section->bindControls();
    EXPECT_EQ (label ('k', 1).getText(), "CC16");
    EXPECT_EQ (button ('E', 4).getButtonText(), "SEL.4");
    EXPECT_EQ (button ('F', 8).getButtonText(), "PB.8");
    expectCaptionsShown();
}

TEST_F (MixerSectionTest, EditsAfterRebindingWriteIntoTheNewModesMapping)
{
    setMode (ControlMode::userDefined);
    section->bindControls();

    button ('R', 3).setValue (60);
    button ('K', 2).setMessageType (14);

    EXPECT_EQ (button ('R', 3).getButtonText(), " C(4)");
    // Knob 2 is id 92. After the type change its label reads PB.1, because a pitch bend caption
    // names the channel, here the default channel 1.
    EXPECT_EQ (label ('k', 2).getText(), "PB.1");
    EXPECT_EQ (getMapping().getControlById (3)[MappingIds::value], juce::var (60));
    EXPECT_EQ (getMapping().getControlById (92)[MappingIds::type], juce::var ("pitch"));

    // Each mode keeps its own mapping, so the mackie entries still hold their defaults after the
    // userDefined edits.
    setMode (ControlMode::mackie);
    EXPECT_EQ (getMapping().getControlById (3)[MappingIds::value], juce::var (2));
    EXPECT_EQ (getMapping().getControlById (92)[MappingIds::type], juce::var ("cc"));
}

TEST_F (MixerSectionTest, AControlMissingFromTheMappingLeavesItsButtonBlank)
{
    {
        // The controls are missing only inside this block. After it, the rebinding below finds
        // them again.
        const ScopedMissingControl missingRec5 (getMapping(), 5);
        const ScopedMissingControl missingKnob6 (getMapping(), 96);
        section->bindControls();

        EXPECT_EQ (button ('R', 5).getControlId(), -1);
        EXPECT_EQ (button ('R', 5).getButtonText(), "");
        EXPECT_EQ (button ('K', 6).getControlId(), -1);
        EXPECT_EQ (label ('k', 6).getText(), "");
        // Neighbouring strips are unaffected: R4 and k5 still show their captions.
        EXPECT_EQ (button ('R', 4).getButtonText(), "D#(-1)");
        EXPECT_EQ (label ('k', 5).getText(), "CC20");
    }

    section->bindControls();
    EXPECT_EQ (button ('R', 5).getButtonText(), " E(-1)");
    EXPECT_EQ (label ('k', 6).getText(), "CC21");
}

TEST_F (MixerSectionTest, AClickChangesNothingInTheSection)
{
    // A snapshot of every child's state, so any change made by the clicks shows up in the
    // comparison.
    const auto before = describeChildren (*section);
    clickEveryButton (*section);
    EXPECT_EQ (describeChildren (*section), before);
}
