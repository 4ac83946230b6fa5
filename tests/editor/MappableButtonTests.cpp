/*
 * Tests how a mappable button binds to a control entry of the current mapping, turns it into a
 * caption and writes edits back. In the mackie and logic modes the caption comes from the mode's
 * message map. In proTools mode, buttons read their entry's value, while other kinds still read
 * the map. In userDefined mode the setters also rewrite the user message map row. The fixture
 * model supplies the mapping, the mode and the message maps. Tests compare the maps with their
 * defaults to show when no row was written.
 */
#include "editor/MappableButton.h"
#include "model/ControlIds.h"
#include "model/MappingIds.h"
#include "model/MessageMaps.h"
#include "support/ControlSectionRows.h"
#include "support/DefaultDeviceModel.h"

namespace
{
    struct CaptionCase
    {
        int id;
        const char* caption;
    };

    struct MapRow
    {
        int type, status, data1;
    };

    // Ids start at 1 while the map is indexed from 0, so id 94 reads element 93. Every field is
    // compared as int, whatever the row's field types.
    void expectUserMapRow (int id, MapRow expected)
    {
        const auto& row = userMessageMap[(size_t) (id - 1)];
        EXPECT_EQ ((int) row.type, expected.type) << "id " << id;
        EXPECT_EQ ((int) row.status, expected.status) << "id " << id;
        EXPECT_EQ ((int) row.data1, expected.data1) << "id " << id;
    }

    // Builds a single-click event for the component at the origin, with no modifiers and no drag.
    // It is enough to call mouseEnter and mouseExit directly without a real mouse.
    juce::MouseEvent makeMouseEvent (juce::Component& component)
    {
        const auto now = juce::Time::getCurrentTime();
        return { juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                 &component, &component, now, {}, now, 1, false };
    }
}

// A button bound like the sections bind them: to the entry of its id in the current mapping,
// with the kind of that id.
class MappableButtonTest : public DefaultDeviceModel
{
protected:
    // Returns the same fixture button every time, so each call rebinds it and drops the previous
    // binding.
    MappableButton& bind (int id)
    {
        button.setKind (getKindOfId (id));
        button.setControl (getMapping().getControlById (id));
        return button;
    }

    // Reads the property from the live mapping rather than from the button, so tests see what the
    // setters wrote into the entry.
    juce::var entryProperty (int id, const juce::Identifier& property) const
    {
        return getMapping().getControlById (id)[property];
    }

    void expectCaptions (std::initializer_list<CaptionCase> cases)
    {
        for (const auto& c : cases)
            EXPECT_EQ (bind (c.id).getButtonText(), c.caption) << "id " << c.id;
    }

    // The constructor argument becomes both the component name and the first face text.
    MappableButton button { "new button" };
};

TEST_F (MappableButtonTest, StartsUnboundWithItsNameOnTheFaceAndItsColours)
{
    EXPECT_EQ (button.getName(), "new button");
    EXPECT_EQ (button.getButtonText(), "new button");
    // -1 marks a button with no bound entry.
    EXPECT_EQ (button.getControlId(), -1);
    EXPECT_EQ ((int) button.getKind(), ControlKind::button);
    EXPECT_EQ (button.getValue(), 0);
    EXPECT_EQ (button.getDescription(), "");
    EXPECT_FALSE (button.getClickingTogglesState());
    EXPECT_EQ (button.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff222222));
    EXPECT_EQ (button.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0x804455a8));
}

TEST_F (MappableButtonTest, MackieCaptionsNameNotesControllersAndPitchBendChannels)
{
    // Natural note names carry a leading space to the width of sharps. The octave is note / 12 -
    // 1, e.g. note 4 gives " E(-1)".
    expectCaptions ({ { 1, " C(-1)" }, { 8, " G(-1)" }, { 33, "G#(1)" }, { 40, "D#(2)" },
                      { 41, " C(-1)" }, { 42, " D(3)" }, { 83, "A#(6)" }, { 85, " F(7)" },
                      { 91, "CC16" }, { 98, "CC23" }, { 99, "CC60" },
                      { 100, "PB.1" }, { 107, "PB.8" }, { 108, "PB.9" } });

    for (int strip = 0; strip < 8; ++strip)
    {
        // Knob ids 91 to 98 run through controllers 16 to 23, and fader ids 100 to 107 through
        // pitch bend channels 1 to 8. Id 99 breaks the controller run with CC60.
        EXPECT_EQ (bind (91 + strip).getButtonText(), "CC" + juce::String (16 + strip));
        EXPECT_EQ (bind (100 + strip).getButtonText(), "PB." + juce::String (1 + strip));
    }
}

TEST_F (MappableButtonTest, UserDefinedDefaultsReadAsMackie)
{
    juce::StringArray mackieCaptions;

    // Captions are collected in mackie mode first, so each id in userDefined mode can be held to
    // the same caption.
    for (int id = 1; id <= numControls; ++id)
        mackieCaptions.add (bind (id).getButtonText());

    setMode (ControlMode::userDefined);

    for (int id = 1; id <= numControls; ++id)
        EXPECT_EQ (bind (id).getButtonText(), mackieCaptions[id - 1]) << "id " << id;

    expectCaptions ({ { 83, "A#(6)" }, { 91, "CC16" }, { 99, "CC60" }, { 108, "PB.9" } });
}

TEST_F (MappableButtonTest, LogicButtonsReadLogicFunctionNames)
{
    setMode (ControlMode::logic);

    expectCaptions ({ { 1, "REC.1" }, { 9, "SOLO.1" }, { 24, "MUTE.8" }, { 25, "SEL.1" }, { 40, "Mon8" },
                      { 91, "CC16" }, { 98, "CC23" }, { 99, "CC60" },
                      { 100, "PB.1" }, { 107, "PB.8" }, { 108, "PB.9" } });

    // controlSectionRows lists the expected logic and HUI name for each section id, so every
    // listed row is checked, not only the sample above.
    for (const auto& row : controlSectionRows)
        EXPECT_EQ (bind (row.id).getButtonText(), row.logicName) << "id " << row.id;
}

TEST_F (MappableButtonTest, HuiCaptionsNameTheHuiFunctions)
{
    setMode (ControlMode::proTools);

    expectCaptions ({ { 1, "REC.1" }, { 8, "REC.8" }, { 9, "SOLO.1" }, { 17, "MUTE.1" }, { 25, "SEL.1" },
                      { 40, "Mon8" }, { 99, "Tape Tspt?" }, { 108, "Vol.M?" } });

    for (int strip = 0; strip < 8; ++strip)
    {
        EXPECT_EQ (bind (91 + strip).getButtonText(), "Pan." + juce::String (1 + strip));
        EXPECT_EQ (bind (100 + strip).getButtonText(), "Vol." + juce::String (1 + strip));
    }

    for (const auto& row : controlSectionRows)
        EXPECT_EQ (bind (row.id).getButtonText(), row.huiName) << "id " << row.id;
}

TEST_F (MappableButtonTest, HuiCaptionFollowsTheValueOfButtonsOnly)
{
    setMode (ControlMode::proTools);

    // None of these ids reads its caption from the value. Value 19 lands in the entry while the
    // caption stays the one taken from the map.
    for (const CaptionCase c : { CaptionCase { 94, "Pan.4" }, { 99, "Tape Tspt?" }, { 103, "Vol.4" }, { 108, "Vol.M?" } })
    {
        bind (c.id).setValue (19);
        EXPECT_EQ (entryProperty (c.id, MappingIds::value), juce::var (19));
        EXPECT_EQ (button.getButtonText(), c.caption) << "id " << c.id;
    }

    bind (42).setValue (19);
    EXPECT_EQ (button.getButtonText(), "REC.1");

    // A value loaded from a file arrives as a string. The caption still resolves it as the number
    // 112.
    getMapping().getControlById (42).setProperty (MappingIds::value, "112", nullptr);   // as read from a file
    button.refresh();
    EXPECT_EQ (button.getButtonText(), "Right?");
}

TEST_F (MappableButtonTest, OutsideHuiTheCaptionReadsTheMapNotTheEntry)
{
    // In these modes the caption ignores the entry's value, type and channel, even after refresh.
    for (int mode : { ControlMode::mackie, ControlMode::logic })
    {
        setMode (mode);
        auto& knob = bind (94);
        const auto caption = knob.getButtonText();

        auto entry = getMapping().getControlById (94);
        entry.setProperty (MappingIds::value, 40, nullptr);
        entry.setProperty (MappingIds::type, "pitch", nullptr);
        entry.setProperty (MappingIds::chan, 7, nullptr);
        knob.refresh();

        EXPECT_EQ (knob.getButtonText(), caption) << ControlMode (mode).toString();
    }
}

TEST_F (MappableButtonTest, UserDefinedSettersWriteTheMapRowTheEntryAndTheCaption)
{
    setMode (ControlMode::userDefined);
    auto& knob = bind (94);
    // The row fields are type code, status byte and data1. The status is the type code in the high
    // nibble and the channel minus one in the low nibble, e.g. type 11 on channel 4 gives 0xb0 + 3
    // = 0xb3.
    expectUserMapRow (94, { 11, 0xb0, 0x13 });

    knob.setChannel (4);
    expectUserMapRow (94, { 11, 0xb3, 0x13 });
    EXPECT_EQ (entryProperty (94, MappingIds::chan), juce::var (4));
    EXPECT_EQ (knob.getButtonText(), "CC19");

    // Changing the type keeps the channel nibble: type 14 on channel 4 gives 0xe3. A pitch bend
    // caption names the channel (PB.4), not data1.
    knob.setMessageType (14);
    expectUserMapRow (94, { 14, 0xe3, 0x13 });
    EXPECT_EQ (entryProperty (94, MappingIds::type), juce::var ("pitch"));
    EXPECT_EQ (knob.getButtonText(), "PB.4");

    knob.setValue (60);
    expectUserMapRow (94, { 14, 0xe3, 60 });
    EXPECT_EQ (entryProperty (94, MappingIds::value), juce::var (60));
    EXPECT_EQ (knob.getButtonText(), "PB.4");

    // Switching back to a controller shows the data1 written by setValue, so the value survives
    // the type round trip.
    knob.setMessageType (11);
    expectUserMapRow (94, { 11, 0xb3, 60 });
    EXPECT_EQ (entryProperty (94, MappingIds::type), juce::var ("cc"));
    EXPECT_EQ (knob.getButtonText(), "CC60");

    // Channel 16 is the top of the range: low nibble 15, status 0xbf.
    knob.setChannel (16);
    expectUserMapRow (94, { 11, 0xbf, 60 });
    EXPECT_EQ (entryProperty (94, MappingIds::chan), juce::var (16));
}

TEST_F (MappableButtonTest, UserDefinedTypeSetterStoresTheTypeWordOfEveryCode)
{
    setMode (ControlMode::userDefined);
    auto& rec5 = bind (5);
    rec5.setChannel (3);

    struct TypeCase { int code; const char* word; MapRow row; const char* caption; };

    // Codes 10 and 0 store an empty type word. With code 0 the status is just the channel nibble,
    // 0x02 for channel 3.
    for (const auto& c : { TypeCase { 12, "program", { 12, 0xc2, 4 }, "PC4" },
                           TypeCase { 11, "cc",      { 11, 0xb2, 4 }, "CC4" },
                           TypeCase { 14, "pitch",   { 14, 0xe2, 4 }, "PB.3" },
                           TypeCase {  9, "note",    {  9, 0x92, 4 }, " E(-1)" },
                           TypeCase { 10, "",        { 10, 0xa2, 4 }, "eMidiType" },
                           TypeCase {  0, "",        {  0, 0x02, 4 }, "eMidiType" } })
    {
        rec5.setMessageType (c.code);
        expectUserMapRow (5, c.row);
        EXPECT_EQ (entryProperty (5, MappingIds::type), juce::var (c.word)) << "code " << c.code;
        EXPECT_EQ (rec5.getButtonText(), c.caption) << "code " << c.code;
    }
}

TEST_F (MappableButtonTest, UserDefinedValueSetterKeepsTheLowByteInTheMap)
{
    setMode (ControlMode::userDefined);
    auto& rec5 = bind (5);

    struct ValueCase { int value, data1; const char* caption; };

    // Only the low byte of the value reaches data1, e.g. 300 & 0xff = 44. That shows as G#(2),
    // since 44 / 12 - 1 = 2 and 44 % 12 = 8, while the entry keeps 300.
    for (const auto& c : { ValueCase { 60, 60, " C(4)" }, ValueCase { 126, 126, "F#(9)" },
                           ValueCase { 127, 127, " G(9)" }, ValueCase { 300, 44, "G#(2)" } })
    {
        rec5.setValue (c.value);
        expectUserMapRow (5, { 9, 0x90, c.data1 });
        EXPECT_EQ (entryProperty (5, MappingIds::value), juce::var (c.value));
        EXPECT_EQ (rec5.getButtonText(), c.caption) << "value " << c.value;
    }
}

TEST_F (MappableButtonTest, SettersInOtherModesWriteTheEntryOnly)
{
    // In every mode but userDefined the setters touch only the entry. Both message maps are
    // compared with the user defaults to show that no row was written.
    for (int mode : { ControlMode::mackie, ControlMode::logic, ControlMode::proTools })
    {
        SCOPED_TRACE (ControlMode (mode).toString());
        setMode (mode);

        for (int id : { 5, 94, 100 })
        {
            auto& control = bind (id);
            const auto caption = control.getButtonText();

            control.setChannel (16);
            control.setMessageType (12);
            control.setValue (19);

            EXPECT_EQ (entryProperty (id, MappingIds::chan), juce::var (16));
            EXPECT_EQ (entryProperty (id, MappingIds::type), juce::var ("program"));
            EXPECT_EQ (entryProperty (id, MappingIds::value), juce::var (19));

            // Only in proTools mode, and only for a button, does the caption follow the new value
            // 19, which reads as REC.1.
            const auto captionIsTheValue = mode == ControlMode::proTools && isButtonId (id);
            EXPECT_EQ (control.getButtonText(), captionIsTheValue ? juce::String ("REC.1") : caption) << "id " << id;
        }

        EXPECT_EQ (userMessageMap, userMessageMapDefaults);
        EXPECT_EQ (mcpMessageMap, userMessageMapDefaults);
    }
}

TEST_F (MappableButtonTest, RebindingFollowsTheNewEntry)
{
    setMode (ControlMode::userDefined);
    bind (5);
    bind (6).setValue (70);

    EXPECT_EQ (button.getControlId(), 6);
    // The first binding's entry and row keep their defaults (value 4, data1 4), so writes reach
    // only the entry bound last.
    EXPECT_EQ (entryProperty (5, MappingIds::value), juce::var (4));
    EXPECT_EQ (entryProperty (6, MappingIds::value), juce::var (70));
    expectUserMapRow (5, { 9, 0x90, 4 });
    expectUserMapRow (6, { 9, 0x90, 70 });
    EXPECT_EQ (button.getValue(), 70);
}

TEST_F (MappableButtonTest, AnInvalidEntryLeavesTheButtonUnboundAndWritesNothing)
{
    setMode (ControlMode::userDefined);
    bind (5);
    // A deep copy is needed: a plain ValueTree copy shares its data and would change along with
    // the mapping.
    const auto mappingBefore = juce::ValueTree (getMapping()).createCopy();

    button.setControl ({});
    EXPECT_EQ (button.getControlId(), -1);
    EXPECT_EQ (button.getButtonText(), "");
    EXPECT_EQ (button.getDescription(), "");

    // Setters on an unbound button must write neither the message map nor the mapping.
    button.setValue (60);
    button.setMessageType (14);
    button.setChannel (9);

    EXPECT_EQ (button.getButtonText(), "");
    EXPECT_EQ (userMessageMap, userMessageMapDefaults);
    EXPECT_TRUE (juce::ValueTree (getMapping()).isEquivalentTo (mappingBefore));
}

TEST_F (MappableButtonTest, AnEntryWithoutAMapRowHasNoCaptionAndWritesNoRow)
{
    setMode (ControlMode::userDefined);

    // These ids fall outside the ids that have map rows. The entry still takes every write, but
    // the caption stays empty and the user map stays at its defaults.
    for (int id : { 0, 109, 200, -3 })
    {
        juce::ValueTree entry ("control");
        entry.setProperty (MappingIds::id, id, nullptr);
        entry.setProperty (MappingIds::value, 3, nullptr);

        button.setControl (entry);
        EXPECT_EQ (button.getControlId(), id);
        EXPECT_EQ (button.getButtonText(), "") << "id " << id;

        button.setValue (60);
        button.setMessageType (12);
        button.setChannel (2);

        EXPECT_EQ (entry[MappingIds::value], juce::var (60));
        EXPECT_EQ (entry[MappingIds::type], juce::var ("program"));
        EXPECT_EQ (entry[MappingIds::chan], juce::var (2));
        EXPECT_EQ (button.getButtonText(), "") << "id " << id;
    }

    EXPECT_EQ (userMessageMap, userMessageMapDefaults);
}

TEST_F (MappableButtonTest, AHuiButtonValueThatIsNoHuiOptionReadsAsTheNumber)
{
    setMode (ControlMode::proTools);
    auto& flip = bind (42);

    struct ValueCase { int value; const char* caption; };

    // Values the HUI options cover show their text, and 118 is expected to read as empty text.
    // Anything else, including -1 and 255, reads as the plain number.
    for (const auto& c : { ValueCase { 0, "0" }, { 5, "5" }, { 17, "17" }, { 18, "(nil)" }, { 112, "Right?" },
                           { 118, "" }, { 119, "119" }, { 255, "255" }, { -1, "-1" } })
    {
        flip.setValue (c.value);
        EXPECT_EQ (flip.getButtonText(), c.caption) << "value " << c.value;
    }

    // A non-numeric value converts to 0 through the var, so it reads as the number 0.
    getMapping().getControlById (42).setProperty (MappingIds::value, "none", nullptr);
    flip.refresh();
    EXPECT_EQ (flip.getButtonText(), "0");
}

TEST_F (MappableButtonTest, ANoteRowAboveTheNoteNamesReadsAsTheNumber)
{
    setMode (ControlMode::userDefined);
    auto& rec5 = bind (5);

    // Note numbers of 128 and above have no note name, so the caption falls back to the decimal
    // number.
    for (int data1 : { 128, 200, 255 })
    {
        findUserMapRow (5)->setData1 (data1);   // as a loaded mapping file can leave it
        rec5.refresh();
        EXPECT_EQ (rec5.getButtonText(), juce::String (data1));
    }

    // A program change shows data1 with its prefix whatever its size, e.g. PC255.
    findUserMapRow (5)->setType (12);
    rec5.refresh();
    EXPECT_EQ (rec5.getButtonText(), "PC255");
}

TEST_F (MappableButtonTest, ALabelledButtonKeepsItsFaceText)
{
    // Once a label is attached, the caption goes to the label and the face keeps the text it was
    // given, here empty.
    juce::Label label;
    button.setButtonText ("");
    button.setLabel (&label);
    bind (91);

    EXPECT_EQ (label.getText(), "CC16");
    EXPECT_EQ (button.getButtonText(), "");

    // refresh rebuilds the caption for the new mode without rebinding.
    setMode (ControlMode::proTools);
    button.refresh();
    EXPECT_EQ (label.getText(), "Pan.1");
    EXPECT_EQ (button.getButtonText(), "");
}

TEST_F (MappableButtonTest, OnlyTheSelectedButtonShowsItsCaptionAsTooltip)
{
    // In the default mode, id 99's caption is CC60.
    bind (99);
    button.setVisible (true);

    button.setTooltip ("earlier");
    button.mouseEnter (makeMouseEvent (button));
    EXPECT_EQ (button.getTooltip(), "earlier") << "not selected";

    button.mouseExit (makeMouseEvent (button));
    EXPECT_EQ (button.getTooltip(), "");

    // The toggle state marks the selected button. Only then does entering replace the tooltip with
    // the caption.
    button.setToggleState (true, juce::dontSendNotification);
    button.mouseEnter (makeMouseEvent (button));
    EXPECT_EQ (button.getTooltip(), "CC60");

    button.mouseExit (makeMouseEvent (button));
    EXPECT_EQ (button.getTooltip(), "") << "selected or not";
}

TEST_F (MappableButtonTest, EnteringAndLeavingLeaveTheDrawingStateAlone)
{
    juce::TextButton plain;

    // A plain TextButton shows the framework's behaviour on enter, so the different state below
    // comes from the mappable button's own handling.
    for (juce::Component* b : { static_cast<juce::Component*> (&button), static_cast<juce::Component*> (&plain) })
    {
        b->setVisible (true);
        b->mouseEnter (makeMouseEvent (*b));
    }

    EXPECT_EQ (plain.getState(), juce::Button::buttonOver) << "the framework's own handling";
    EXPECT_EQ (button.getState(), juce::Button::buttonNormal);

    button.mouseExit (makeMouseEvent (button));
    EXPECT_EQ (button.getState(), juce::Button::buttonNormal);
}

TEST_F (MappableButtonTest, AClickDoesNotSelectTheButton)
{
    bind (5);
    bool clicked = false;
    button.onClick = [&clicked] { clicked = true; };

    // JUCE's triggerClick posts the click asynchronously, so the dispatch loop must run before
    // onClick fires. The 50 ms limits the wait.
    button.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);

    EXPECT_TRUE (clicked);
    EXPECT_FALSE (button.getToggleState());
}
