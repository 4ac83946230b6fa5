/*
 * Tests saving and loading mapping files through the fixture's model. It covers round trips for
 * every offered mode, the XML layout that gets written, hand-edited and reordered input, and a
 * table of malformed files. Each malformed file must fail with an exact message, and
 * DeviceModelState must show that nothing changed. Further tests load missing, empty, truncated,
 * non-regular and oversized files under a watchdog. The last tests check that saving replaces a
 * file whole, fails under a file-size limit without touching the old file, and leaves no extra
 * entries in the test folder.
 */
#include <sys/resource.h>
#include <csignal>

#include "model/MappingIds.h"
#include "model/MessageMaps.h"
#include "support/DeviceModelState.h"
#include "support/DeviceModelTest.h"
#include "support/NonRegularFiles.h"
#include "support/Watchdog.h"

namespace
{
    // The four mode keys the model accepts. The round-trip test also uses each key as a file name,
    // so every key must be usable as one.
    const juce::StringArray offeredModeKeys { "mackie", "logic", "pro-tools", "user-defined" };

    // Runs the external xmllint tool with --noout, so nothing is printed and only its exit code
    // counts. The check is false if the tool cannot be started, runs longer than 10 seconds, or
    // exits with anything but 0.
    bool isValidXml (const juce::File& file)
    {
        juce::ChildProcess xmllint;
        return xmllint.start (juce::StringArray { "xmllint", "--noout", file.getFullPathName() })
            && xmllint.waitForProcessToFinish (10000)
            && xmllint.getExitCode() == 0;
    }

    // Makes writing any file larger than a few bytes fail, as a full disk does.
    class ScopedFileSizeLimit
    {
    public:
        // Lowers only the soft limit on file size and keeps the old hard limit. SIGXFSZ is ignored
        // so that a write past the limit fails with an error instead of ending the test process,
        // which is the default action of that signal.
        explicit ScopedFileSizeLimit (rlim_t maxBytes)
        {
            getrlimit (RLIMIT_FSIZE, &oldLimit);
            oldHandler = std::signal (SIGXFSZ, SIG_IGN);
            rlimit limit { maxBytes, oldLimit.rlim_max };
            setrlimit (RLIMIT_FSIZE, &limit);
        }

        // Restores the old limit and signal handler, so later tests can write files of any size
        // again.
        ~ScopedFileSizeLimit()
        {
            setrlimit (RLIMIT_FSIZE, &oldLimit);
            std::signal (SIGXFSZ, oldHandler);
        }

    private:
        // The limit in force before construction, saved so the destructor can put it back.
        rlimit oldLimit {};
        // The SIGXFSZ handler that std::signal returned, reinstalled on destruction.
        void (*oldHandler) (int) = nullptr;
    };
}

using MappingFiles = DeviceModelTest;

// For each mode, the mapping's XML is taken before saving. The model is then switched to some
// other mode and the file is loaded back, so the load itself must restore both the mode and the
// mapping.
TEST_F (MappingFiles, SaveThenLoadGivesTheSameMappingForEveryMode)
{
    for (const auto& key : offeredModeKeys)
    {
        const ControlMode mode (key);
        model->setControlMode (mode);
        const auto saved = juce::ValueTree (model->getMapping()).toXmlString();
        const auto file = files.getChildFile (key + ".vexa");
        ASSERT_TRUE (model->saveMapping (file).wasOk());

        // Mackie is swapped for logic and every other mode for mackie, so the mode before the load
        // always differs from the one in the file.
        model->setControlMode (mode == ControlMode::mackie ? ControlMode::logic : ControlMode::mackie);
        ASSERT_TRUE (model->loadMapping (file).wasOk()) << key;

        EXPECT_EQ (model->getControlMode(), mode);
        EXPECT_EQ (juce::ValueTree (model->getMapping()).toXmlString(), saved) << key;
    }

    // The user-defined file rebuilt the user map with what it already held.
    for (int id = 1; id <= 108; ++id)
    {
        // Ids run from 1 while the map is indexed from 0. Id 1 reads row 0 and id 108 reads row
        // 107.
        const auto& row = userMessageMap[(size_t) id - 1];
        const auto& defaults = userMessageMapDefaults[(size_t) id - 1];
        EXPECT_EQ (row.type, defaults.type) << "id " << id;
        EXPECT_EQ (row.getChannel(), defaults.getChannel()) << "id " << id;
        EXPECT_EQ (row.data1, defaults.data1) << "id " << id;
    }
}

// Pins the file format: the UTF-8 XML declaration, a "map" root carrying mode and display name,
// and 108 control elements under "controls".
TEST_F (MappingFiles, SavedFileIsTheMappingAsXml)
{
    const auto file = files.getChildFile ("mackie.vexa");
    ASSERT_TRUE (model->saveMapping (file).wasOk());

    EXPECT_TRUE (file.loadFileAsString().startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_TRUE (isValidXml (file));

    const auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "map");
    EXPECT_EQ (xml->getStringAttribute ("mode"), "mackie");
    EXPECT_EQ (xml->getStringAttribute ("name"), "MCP");
    EXPECT_EQ (xml->getChildByName ("controls")->getNumChildElements(), 108);

    // Control 108 in mackie mode is the master fader, sent as pitch on channel 9.
    const auto* master = findControlElement (*xml, 108);
    ASSERT_NE (master, nullptr);
    EXPECT_EQ (master->getStringAttribute ("kind"), "master-fader");
    EXPECT_EQ (master->getStringAttribute ("type"), "pitch");
    EXPECT_EQ (master->getStringAttribute ("chan"), "9");
}

TEST_F (MappingFiles, LoadingAMackieFileReplacesTheMackieMappingInPlace)
{
    // The fixture helper returns the saved mapping as an editable XmlElement, which writeMapping
    // turns back into a file.
    auto xml = saveMapping (ControlMode::mackie);
    findControlElement (*xml, 83)->setAttribute ("value", 100);
    // Copies of both message maps are taken, so the checks below can show that loading a mackie
    // mapping rewrites neither of them.
    const auto mapsBefore = std::make_pair (userMessageMap, mcpMessageMap);

    model->setControlMode (ControlMode::proTools);
    ASSERT_TRUE (model->loadMapping (writeMapping (*xml)).wasOk());

    EXPECT_EQ (model->getControlMode(), ControlMode::mackie);
    EXPECT_EQ (model->getMapping().getControlById (83)[MappingIds::value].toString(), "100");
    EXPECT_TRUE (haveSameRows (userMessageMap, mapsBefore.first));
    EXPECT_TRUE (haveSameRows (mcpMessageMap, mapsBefore.second));

    // TearDown is called here so that readStoredModes sees what the fixture leaves stored. There
    // are four stored modes, the first is mackie with the edited value of control 83, and
    // "current" names mackie.
    TearDown();
    const auto stored = readStoredModes();
    EXPECT_EQ (stored.getNumChildren(), 4);
    EXPECT_EQ (stored.getChild (0)[MappingIds::mode].toString(), "mackie");
    EXPECT_EQ (MappingTree (stored.getChild (0)).getControlById (83)[MappingIds::value].toString(), "100");
    EXPECT_EQ (stored["current"].toString(), "mackie");
}

TEST_F (MappingFiles, AFileEditedByHandLoads)
{
    model->setControlMode (ControlMode::userDefined);
    const auto file = files.getChildFile ("hand.vexa");
    ASSERT_TRUE (model->saveMapping (file).wasOk());

    // The way a person edits it: the text of one control's line, leaving the rest as it is.
    const auto text = file.loadFileAsString();
    // The exact text the saver writes for control 83 in user-defined mode. The assertion fails
    // loudly if the saver's layout changes and this replacement no longer applies.
    const auto original = juce::String ("id=\"83\" kind=\"button\" type=\"note\" chan=\"1\" value=\"94\"");
    ASSERT_TRUE (text.contains (original)) << text;
    // The replacement changes type and channel, breaks the element over two lines with extra
    // blanks, and adds an attribute the model does not know, containing an escaped ampersand.
    file.replaceWithText (text.replace (original, "id=\"83\"   kind=\"button\" type=\"cc\" chan=\"5\"\n"
                                                  "           value=\"7\" comment=\"volume &amp; more\""));
    ASSERT_TRUE (isValidXml (file));

    ASSERT_TRUE (model->loadMapping (file).wasOk());

    const auto entry = model->getMapping().getControlById (83);
    EXPECT_EQ (entry[MappingIds::type].toString(), "cc");
    EXPECT_EQ (entry["comment"].toString(), "volume & more");

    // Row 82 holds id 83. A cc on channel 5 gives type 0x0b and status 0xb4, with the type in the
    // high nibble and channel minus one in the low nibble. The value 7 becomes data1.
    const auto& row = userMessageMap[82];
    EXPECT_EQ (row.type, 0x0b);
    EXPECT_EQ (row.status, 0xb4);
    EXPECT_EQ (row.data1, 7);

    // What the file carried beyond the mapping is written again by the next save.
    const auto resaved = files.getChildFile ("resaved.vexa");
    // The unknown "comment" attribute is kept in the mapping tree, so it is written again with its
    // escape.
    ASSERT_TRUE (model->saveMapping (resaved).wasOk());
    EXPECT_TRUE (resaved.loadFileAsString().contains ("comment=\"volume &amp; more\""));
}

TEST_F (MappingFiles, AUserDefinedFileSetsTheUserMessageMap)
{
    auto xml = saveMapping (ControlMode::userDefined);
    auto* five = findControlElement (*xml, 5);
    five->setAttribute ("type", "cc");
    five->setAttribute ("chan", 3);
    five->setAttribute ("value", 20);

    auto* sixty = findControlElement (*xml, 60);
    sixty->setAttribute ("type", "program");
    sixty->setAttribute ("chan", 16);
    sixty->setAttribute ("value", 126);

    findControlElement (*xml, 7)->setAttribute ("type", "");      // an older file's word for program change
    findControlElement (*xml, 91)->setAttribute ("type", "pitch");

    model->setControlMode (ControlMode::mackie);
    ASSERT_TRUE (model->loadMapping (writeMapping (*xml)).wasOk());
    EXPECT_EQ (model->getControlMode(), ControlMode::userDefined);

    struct Row { int id; int type, status, data1; };

    // The status byte joins the type nibble with channel minus one. For example, cc on channel 3
    // gives 0xb2, program on channel 16 gives 0xcf, and value 20 appears as data1 0x14.
    for (const auto& expected : { Row { 5, 0x0b, 0xb2, 0x14 }, Row { 60, 0x0c, 0xcf, 126 },
                                  Row { 7, 0x09, 0x90, 6 }, Row { 91, 0x0e, 0xe0, 0x10 },
                                  Row { 108, 0x0e, 0xe8, 0 } })
    {
        const auto& row = userMessageMap[(size_t) expected.id - 1];
        EXPECT_EQ (row.type, expected.type) << "id " << expected.id;
        EXPECT_EQ (row.status, expected.status) << "id " << expected.id;
        EXPECT_EQ (row.data1, expected.data1) << "id " << expected.id;
    }

    // The edits reach only the user map. mcpMessageMap still has the same rows as
    // userMessageMapDefaults.
    EXPECT_TRUE (haveSameRows (mcpMessageMap, userMessageMapDefaults));
}

TEST_F (MappingFiles, AProgramChangeSurvivesSavingAndLoading)
{
    model->setControlMode (ControlMode::userDefined);
    auto entry = model->getMapping().getControlById (60);
    // The control entry is a reference into the model's mapping tree, so these setProperty calls,
    // made with no undo manager, change what saveMapping writes.
    entry.setProperty (MappingIds::type, "program", nullptr);
    entry.setProperty (MappingIds::value, 5, nullptr);

    const auto file = files.getChildFile ("program.vexa");
    ASSERT_TRUE (model->saveMapping (file).wasOk());
    ASSERT_TRUE (model->loadMapping (file).wasOk());

    EXPECT_EQ (model->getMapping().getControlById (60)[MappingIds::type].toString(), "program");
    // Row 59 holds id 60. Type 12 is 0x0c, the program-change type, and the value 5 is carried as
    // data1.
    EXPECT_EQ (userMessageMap[59].type, 12);
    EXPECT_EQ (userMessageMap[59].data1, 5);
}

TEST_F (MappingFiles, AModeKeyWithBlanksAroundItIsStoredTrimmed)
{
    auto xml = saveMapping (ControlMode::logic);
    // A mode key surrounded by spaces and a tab must load as "logic" and be stored trimmed.
    xml->setAttribute ("mode", "  logic\t");

    model->setControlMode (ControlMode::mackie);
    ASSERT_TRUE (model->loadMapping (writeMapping (*xml)).wasOk());

    EXPECT_EQ (model->getControlMode(), ControlMode::logic);
    const auto mapping = juce::ValueTree (model->getMapping());
    ASSERT_TRUE (mapping.isValid());
    EXPECT_EQ (mapping[MappingIds::mode].toString(), "logic");

    // Switching away and back must bring back the same tree as the one just loaded, which shows
    // the trimmed key was stored under logic. A save afterwards must still succeed.
    model->setControlMode (ControlMode::mackie);
    model->setControlMode (ControlMode::logic);
    EXPECT_EQ (juce::ValueTree (model->getMapping()), mapping);
    EXPECT_TRUE (model->saveMapping (files.getChildFile ("again.vexa")).wasOk());
}

TEST_F (MappingFiles, ControlsMayComeInAnyOrder)
{
    auto xml = saveMapping (ControlMode::mackie);
    // Reverses the order of the control elements so the loader cannot depend on finding them in id
    // order.
    reverseControls (*xml);

    ASSERT_TRUE (model->loadMapping (writeMapping (*xml)).wasOk());
    // getControl(0) follows file order, so after the reversal it is id 108. getControlById finds
    // id 1 wherever it sits.
    EXPECT_EQ (model->getMapping().getControl (0)[MappingIds::id].toString(), "108");
    EXPECT_EQ (model->getMapping().getControlById (1)[MappingIds::kind].toString(), "button");
}

//==============================================================================
struct RefusedFile
{
    // Doubles as the test case name, through caseName and PrintTo.
    const char* name;
    // The mode whose saved mapping is the starting point before edit is applied.
    ControlMode savedMode;
    // Damages the saved XML in one way before it is written to a file.
    std::function<void (juce::XmlElement&)> edit;
    // The exact error message loadMapping must return.
    const char* expectedText;
};

// googletest uses this to print a parameter in failure output, showing the case name instead of a
// dump of raw bytes.
void PrintTo (const RefusedFile& refused, std::ostream* out)
{
    *out << refused.name;
}

class RefusedMappingFiles : public MappingFiles,
                            public ::testing::WithParamInterface<RefusedFile>
{
};

// Each case saves a valid mapping, breaks it in one way and loads it while a different mode and an
// edited user row are in place. The load must fail with the exact message and leave every part of
// the model that DeviceModelState records unchanged.
TEST_P (RefusedMappingFiles, LeaveTheModelAsItWas)
{
    const auto& param = GetParam();

    auto xml = saveMapping (param.savedMode);
    param.edit (*xml);
    const auto file = writeMapping (*xml);

    model->setControlMode (ControlMode::logic);
    findUserMapRow (3)->setChannel (7);   // a user edit that a refused load must keep
    // Snapshots the model after the user edit, so expectUnchanged also shows that a refused load
    // does not reset that edit.
    const DeviceModelState before (*model);

    const auto result = model->loadMapping (file);

    EXPECT_TRUE (result.failed());
    EXPECT_EQ (result.getErrorMessage(), param.expectedText);
    before.expectUnchanged (*model);
}

namespace
{
    void setModeTo (juce::XmlElement& xml, const char* mode)   { xml.setAttribute ("mode", mode); }

    void setControlAttribute (juce::XmlElement& xml, int id, const char* name, const juce::String& value)
    {
        findControlElement (xml, id)->setAttribute (name, value);
    }

    void removeControlAttribute (juce::XmlElement& xml, int id, const char* name)
    {
        findControlElement (xml, id)->removeAttribute (name);
    }

    void removeControl (juce::XmlElement& xml, int id)
    {
        // Passing true makes the element be deleted as it is removed, so nothing leaks.
        xml.getChildByName ("controls")->removeChildElement (findControlElement (xml, id), true);
    }

    void appendCopyOfControl (juce::XmlElement& xml, int id)
    {
        // The copy keeps id 108. The resulting message reports the count of 109, not a repeated
        // id.
        xml.getChildByName ("controls")->addChildElement (new juce::XmlElement (*findControlElement (xml, id)));
    }

    // Each row gives a name, a starting mode, one edit and the expected message. Refused mode keys
    // are matched exactly and with case, so "Logic", " " and the display name "MCP" all fail. Ids
    // must be the plain decimal text 1 to 108, so "07", a missing id and "4294967299" are refused.
    // That last one is 2^32 + 3 and is put on control 3. Channels must be 1 to 16, values 0 to
    // 127, and the message quotes the raw attribute text.
    const RefusedFile refusedFiles[] = {
        { "UnknownMode",        ControlMode::mackie,      [] (auto& x) { setModeTo (x, "fancy"); },         "Could not load mapping data: unknown control mode \"fancy\"" },
        { "ModeInOtherCase",    ControlMode::logic,       [] (auto& x) { setModeTo (x, "Logic"); },         "Could not load mapping data: unknown control mode \"Logic\"" },
        { "EmptyMode",          ControlMode::mackie,      [] (auto& x) { setModeTo (x, " "); },             "Could not load mapping data: unknown control mode \" \"" },
        { "NoMode",             ControlMode::mackie,      [] (auto& x) { x.removeAttribute ("mode"); },     "Could not load mapping data: unknown control mode \"\"" },
        { "DisplayNameAsMode",  ControlMode::mackie,      [] (auto& x) { setModeTo (x, "MCP"); },           "Could not load mapping data: unknown control mode \"MCP\"" },
        { "CubaseMode",         ControlMode::mackie,      [] (auto& x) { setModeTo (x, "cubase"); },        "Could not load mapping data: control mode \"cubase\" is not supported" },
        { "BitwigMode",         ControlMode::mackie,      [] (auto& x) { setModeTo (x, " bitwig "); },      "Could not load mapping data: control mode \" bitwig \" is not supported" },
        { "NoControls",         ControlMode::mackie,      [] (auto& x) { x.deleteAllChildElements(); },     "Could not load mapping data: expected one \"controls\" element, found 0" },
        { "TwoControlLists",    ControlMode::mackie,      [] (auto& x) { x.addChildElement (new juce::XmlElement (*x.getChildByName ("controls"))); },
                                                                                                            "Could not load mapping data: expected one \"controls\" element, found 2" },
        { "MissingControl",     ControlMode::userDefined, [] (auto& x) { removeControl (x, 50); },          "Could not load mapping data: expected 108 controls, found 107" },
        { "ExtraControl",       ControlMode::mackie,      [] (auto& x) { appendCopyOfControl (x, 108); },   "Could not load mapping data: expected 108 controls, found 109" },
        { "RepeatedControl",    ControlMode::mackie,      [] (auto& x) { setControlAttribute (x, 6, "id", "5"); },
                                                                                                            "Could not load mapping data: control 5 appears more than once" },
        { "IdZero",             ControlMode::mackie,      [] (auto& x) { setControlAttribute (x, 1, "id", "0"); },
                                                                                                            "Could not load mapping data: a control has the id \"0\"; ids run from 1 to 108" },
        { "Id109",              ControlMode::mackie,      [] (auto& x) { setControlAttribute (x, 108, "id", "109"); },
                                                                                                            "Could not load mapping data: a control has the id \"109\"; ids run from 1 to 108" },
        { "IdWithLeadingZero",  ControlMode::mackie,      [] (auto& x) { setControlAttribute (x, 7, "id", "07"); },
                                                                                                            "Could not load mapping data: a control has the id \"07\"; ids run from 1 to 108" },
        { "NoId",               ControlMode::mackie,      [] (auto& x) { removeControlAttribute (x, 7, "id"); },
                                                                                                            "Could not load mapping data: a control has the id \"\"; ids run from 1 to 108" },
        { "KnobAsButton",       ControlMode::mackie,      [] (auto& x) { setControlAttribute (x, 91, "kind", "button"); },
                                                                                                            "Could not load mapping data: control 91 has the kind \"button\" instead of \"knob\"" },
        { "ButtonAsKnob",       ControlMode::proTools,    [] (auto& x) { setControlAttribute (x, 1, "kind", "knob"); },
                                                                                                            "Could not load mapping data: control 1 has the kind \"knob\" instead of \"button\"" },
        { "UnknownKind",        ControlMode::mackie,      [] (auto& x) { setControlAttribute (x, 99, "kind", "slider"); },
                                                                                                            "Could not load mapping data: control 99 has the kind \"slider\" instead of \"jog-wheel\"" },
        { "OtherElement",       ControlMode::mackie,      [] (auto& x) { removeControl (x, 40); x.getChildByName ("controls")->addChildElement (new juce::XmlElement ("note")); },
                                                                                                            "Could not load mapping data: unexpected element \"note\" among the controls" },
        { "ChannelZero",        ControlMode::userDefined, [] (auto& x) { setControlAttribute (x, 5, "chan", "0"); },
                                                                                                            "Could not load mapping data: control 5 has the channel \"0\"; channels run from 1 to 16" },
        { "Channel17",          ControlMode::userDefined, [] (auto& x) { setControlAttribute (x, 108, "chan", "17"); },
                                                                                                            "Could not load mapping data: control 108 has the channel \"17\"; channels run from 1 to 16" },
        { "ChannelNotANumber",  ControlMode::mackie,      [] (auto& x) { setControlAttribute (x, 5, "chan", "two"); },
                                                                                                            "Could not load mapping data: control 5 has the channel \"two\"; channels run from 1 to 16" },
        { "ChannelMostNegative", ControlMode::userDefined, [] (auto& x) { setControlAttribute (x, 5, "chan", "-2147483648"); },
                                                                                                            "Could not load mapping data: control 5 has the channel \"-2147483648\"; channels run from 1 to 16" },
        { "IdBeyondAnyInt",     ControlMode::mackie,      [] (auto& x) { setControlAttribute (x, 3, "id", "4294967299"); },
                                                                                                            "Could not load mapping data: a control has the id \"4294967299\"; ids run from 1 to 108" },
        { "NoChannel",          ControlMode::userDefined, [] (auto& x) { removeControlAttribute (x, 12, "chan"); },
                                                                                                            "Could not load mapping data: control 12 has the channel \"\"; channels run from 1 to 16" },
        { "NegativeValue",      ControlMode::userDefined, [] (auto& x) { setControlAttribute (x, 100, "value", "-1"); },
                                                                                                            "Could not load mapping data: control 100 has the value \"-1\"; values run from 0 to 127" },
        { "Value128",           ControlMode::mackie,      [] (auto& x) { setControlAttribute (x, 1, "value", "128"); },
                                                                                                            "Could not load mapping data: control 1 has the value \"128\"; values run from 0 to 127" },
        { "Value300",           ControlMode::proTools,    [] (auto& x) { setControlAttribute (x, 83, "value", "300"); },
                                                                                                            "Could not load mapping data: control 83 has the value \"300\"; values run from 0 to 127" },
        { "ValueWithText",      ControlMode::userDefined, [] (auto& x) { setControlAttribute (x, 83, "value", "94 Play"); },
                                                                                                            "Could not load mapping data: control 83 has the value \"94 Play\"; values run from 0 to 127" },
        { "NoValue",            ControlMode::mackie,      [] (auto& x) { removeControlAttribute (x, 99, "value"); },
                                                                                                            "Could not load mapping data: control 99 has the value \"\"; values run from 0 to 127" },
        // Attributes that juce::ValueTree would decode as binary data: of nearly 2^64 bytes, or as
        // a second property "chan".
        { "BinaryAttributeOfSizeMinusOne", ControlMode::mackie, [] (auto& x) { x.setAttribute ("base64:x", "-1."); },
                                                                                                            "Could not load mapping data" },
        { "BinaryChannelBesideTheChannel", ControlMode::userDefined, [] (auto& x) { setControlAttribute (x, 5, "base64:chan", "4.AAAA"); },
                                                                                                            "Could not load mapping data" },
    };

    // Gives each instantiated test the case's name, so a failure reads as
    // RefusedMappingFiles/LeaveTheModelAsItWas/Content/NoMode and so on.
    std::string caseName (const ::testing::TestParamInfo<RefusedFile>& info)    { return info.param.name; }
}

INSTANTIATE_TEST_SUITE_P (Content, RefusedMappingFiles, ::testing::ValuesIn (refusedFiles), caseName);

TEST_F (MappingFiles, UnreadableFilesAreRefused)
{
    const auto missing = files.getChildFile ("missing.vexa");
    const auto empty = files.getChildFile ("empty.vexa");
    const auto truncated = files.getChildFile ("truncated.vexa");
    const auto folder = files.getChildFile ("folder.vexa");

    ASSERT_TRUE (model->saveMapping (truncated).wasOk());
    const auto whole = truncated.loadFileAsString();
    // Cuts the saved file just before control 50, leaving unclosed XML.
    truncated.replaceWithText (whole.substring (0, whole.indexOf ("id=\"50\"")));
    empty.create();
    folder.createDirectory();

    model->setControlMode (ControlMode::proTools);
    const DeviceModelState before (*model);

    // A missing file, an empty one, a truncated one and a directory all give the bare message
    // without a reason, and none of them touches the model.
    for (const auto& file : { missing, empty, truncated, folder })
    {
        EXPECT_EQ (model->loadMapping (file).getErrorMessage(), "Could not load mapping data") << file.getFileName();
        before.expectUnchanged (*model);
    }
}

TEST_F (MappingFiles, WhatIsNoRegularFileOrTooLargeIsRefusedInTime)
{
    const auto pipe = files.getChildFile ("pipe.vexa");
    const auto socket = files.getChildFile ("socket.vexa");
    const auto large = files.getChildFile ("large.vexa");
    const auto huge = files.getChildFile ("huge.vexa");
    ASSERT_TRUE (makeNamedPipe (pipe));
    ASSERT_TRUE (makeSocketFile (socket));

    // A regular file that reports a size of 0 and reads on for gigabytes.
    const auto pagemap = files.getChildFile ("x.vexa");
    // Linked without a .vexa target, so only the link's own name carries the extension.
    ASSERT_TRUE (juce::File ("/proc/self/pagemap").createSymbolicLink (pagemap, false));

    // A mapping followed by blanks up to one byte more than 1 MB, and a file of a gigabyte.
    ASSERT_TRUE (model->saveMapping (large).wasOk());
    const auto mapping = large.loadFileAsString();
    // Pads the saved mapping with spaces up to numBytes in total. The file stays a valid mapping,
    // so only its size can cause a refusal.
    const auto padTo = [&] (int numBytes)
    {
        return large.replaceWithText (mapping + juce::String::repeatedString (" ", numBytes - mapping.length()));
    };

    // (1 << 20) + 1 is 1048577 bytes, one more than the size the loader accepts.
    ASSERT_TRUE (padTo ((1 << 20) + 1));
    {
        // Seeking to 1 GiB and truncating there makes a sparse file of that size without writing a
        // gigabyte of data.
        juce::FileOutputStream sparse (huge);
        ASSERT_TRUE (sparse.setPosition (1 << 30) && sparse.truncate().wasOk());
    }

    ASSERT_EQ (huge.getSize(), 1 << 30);

    model->setControlMode (ControlMode::logic);
    const DeviceModelState before (*model);

    // Each case pairs a file with the reason text expected after the common prefix. The three size
    // cases show that both the reported size and the amount actually read are limited.
    const struct { juce::File file; const char* reason; } cases[] =
    {
        { pipe,                 "it is a named pipe (FIFO), not a file" },
        { socket,               "it is a socket, not a file" },
        { getEndlessDevice(),   "it is a device, not a file" },
        { large,                "the file is larger than 1.0 MB" },
        { huge,                 "the file is larger than 1.0 MB" },
        { pagemap,              "the file is larger than 1.0 MB" },
    };

    for (const auto& c : cases)
    {
        // A load that blocks, such as opening a pipe or reading an endless device, runs past the
        // 1000 ms given here.
        const Watchdog watchdog ("loading " + c.file.getFullPathName(), 1000);
        EXPECT_EQ (model->loadMapping (c.file).getErrorMessage(), "Could not load mapping data: " + juce::String (c.reason))
            << c.file.getFileName();
        before.expectUnchanged (*model);
    }

    // One byte less loads.
    ASSERT_TRUE (padTo (1 << 20));
    EXPECT_TRUE (model->loadMapping (large).wasOk());
    EXPECT_EQ (model->getControlMode(), ControlMode::mackie);
}

//==============================================================================
TEST_F (MappingFiles, SavingReplacesAnExistingFile)
{
    const auto file = files.getChildFile ("existing.vexa");
    // The old content is longer than no XML at all and shorter than the mapping, so the parse
    // below shows the file was fully replaced.
    file.replaceWithText ("an older file, longer than it needs to be ... ... ... ... ...");

    model->setControlMode (ControlMode::proTools);
    ASSERT_TRUE (model->saveMapping (file).wasOk());

    const auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("mode"), "pro-tools");
    // The folder holds only this file, so saving left no temporary or backup file beside it.
    EXPECT_EQ (files.getFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}

TEST_F (MappingFiles, AFailedSaveLeavesTheExistingFileWhole)
{
    const auto file = files.getChildFile ("existing.vexa");
    ASSERT_TRUE (model->saveMapping (file).wasOk());
    const auto before = file.loadFileAsString();

    model->setControlMode (ControlMode::logic);
    juce::Result result = juce::Result::ok();

    {
        // 512 bytes is far less than a mapping of 108 controls, so the write of the new file must
        // fail.
        const ScopedFileSizeLimit diskAlmostFull (512);
        result = model->saveMapping (file);
    }

    // The error is reported by the return value, and the file from the first save is still byte
    // for byte the same.
    EXPECT_EQ (result.getErrorMessage(), "Failed to write mapping file");
    EXPECT_EQ (file.loadFileAsString(), before);
    EXPECT_EQ (files.getFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1)
        << "no partly written file is left behind";
}

TEST_F (MappingFiles, SavingWhereNoFileCanBeWrittenFails)
{
    const auto folder = files.getChildFile ("folder.vexa");
    folder.getChildFile ("inside.txt").create();

    // One path has no existing parent folders and the other is a directory with content. Neither
    // can be written as a file.
    for (const auto& file : { files.getChildFile ("no/such/folder/map.vexa"), folder })
        EXPECT_EQ (model->saveMapping (file).getErrorMessage(), "Failed to write mapping file") << file.getFullPathName();

    // The failed save must not have replaced or emptied the directory, and it must have created
    // nothing else in the test folder.
    EXPECT_TRUE (folder.getChildFile ("inside.txt").existsAsFile());
    EXPECT_EQ (files.getFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}
