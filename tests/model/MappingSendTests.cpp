/*
 * Drives the model's sendMapping against a simulated surface on virtual MIDI ports, and checks
 * what arrives both byte by byte and as the surface decodes it. The fixture wraps the virtual
 * ports in OpenPortCounter and installs the wrapper for the test's lifetime, so each send can be
 * checked to leave no output open. A whole mapping arrives as 250 messages: 32 frame notes, the
 * mode SysEx, an assignment row and a value row for each of the 90 buttons, the same two rows for
 * each of the 18 other controls, and an end note. The position constants name where each block
 * starts in that stream.
 */
#include "model/MappingIds.h"
#include "model/MessageMaps.h"
#include "support/DeviceModelTest.h"
#include "support/ScheduledActionThread.h"
#include "support/ScopedMidiPortsReplacement.h"
#include "support/SimulatedSurface.h"

namespace
{
    // The system's ports, counting the outputs it holds open.
    class OpenPortCounter final : public MidiPorts
    {
    public:
        // Only a reference is held, so the wrapped ports must outlive the counter; the fixture's
        // member order keeps this.
        explicit OpenPortCounter (MidiPorts& portsToWrap) : ports (portsToWrap) {}

        int getNumOpenOutputs() const    { return numOpenOutputs; }
        int getNumOpenings() const       { return numOpenings; }

        juce::StringArray getOutputNames() override    { return ports.getOutputNames(); }
        juce::StringArray getInputNames() override     { return ports.getInputNames(); }

        std::unique_ptr<MidiOutputPort> openOutput (int index) override
        {
            // The opening is counted before the open is tried, so a refused open still counts;
            // only ports that did open are wrapped and counted as open.
            ++numOpenings;
            auto port = ports.openOutput (index);
            return port != nullptr ? std::make_unique<CountedOutput> (std::move (port), numOpenOutputs) : nullptr;
        }

        std::unique_ptr<MidiInputPort> openInput (int index, juce::MidiInputCallback* callback) override
        {
            return ports.openInput (index, callback);
        }

    private:
        // Raises the shared count when built and lowers it when destroyed, so numOpenOutputs is
        // the number of wrapped outputs still alive; messages pass straight through to the real
        // port.
        struct CountedOutput final : public MidiOutputPort
        {
            CountedOutput (std::unique_ptr<MidiOutputPort> p, std::atomic<int>& c) : port (std::move (p)), count (c)  { ++count; }
            ~CountedOutput() override                                          { --count; }

            void sendMessageNow (const juce::MidiMessage& m) override          { port->sendMessageNow (m); }
            void sendBlockOfMessagesNow (const juce::MidiBuffer& b) override   { port->sendBlockOfMessagesNow (b); }

            std::unique_ptr<MidiOutputPort> port;
            std::atomic<int>& count;
        };

        MidiPorts& ports;
        // numOpenOutputs is handed by reference to every CountedOutput, so it must outlive each of
        // them.
        std::atomic<int> numOpenOutputs { 0 }, numOpenings { 0 };
    };

    std::vector<int> bytesOf (const juce::MidiMessage& message)
    {
        // Widens each raw byte to int, so expectations can be written as brace lists and print as
        // numbers on failure.
        return { message.getRawData(), message.getRawData() + message.getRawDataSize() };
    }

    // The device type code that a control's stored type word stands for, by kind.
    int expectedDeviceType (const juce::ValueTree& entry)
    {
        const auto kind = entry[MappingIds::kind].toString();
        const auto type = entry[MappingIds::type].toString();

        // A note is 0 for every kind. Buttons code CC as 2 and program as 3, and knobs and jog
        // wheels code pitch bend as 1. Faders and the master fader code only pitch, so a fader set
        // to CC expects 0.
        if (kind == "button")
            return type == "cc" ? 2 : type == "program" ? 3 : 0;

        if (kind == "knob" || kind == "jog-wheel")
            return type == "cc" ? 2 : type == "pitch" ? 1 : 0;

        return type == "pitch" ? 1 : 0;
    }

    // Positions in the stream of a whole mapping.
    constexpr int sysExPosition = 32;
    // Buttons have ids 1 to 90, so button n's assignment row is at 33 + n - 1, and the 90 rows end
    // at 122, just before the value rows start at 123.
    constexpr int buttonAssignment = 33;    // + id - 1
    constexpr int buttonValue = 123;        // + id - 1
    // Knobs, jog wheel and faders have ids 91 to 108: id 91 sits at 213 and the master fader, 108,
    // at 230. Their value rows run from 231 to 248, and the end note at 249 makes 250 messages.
    constexpr int otherAssignment = 213;    // + id - 91
    constexpr int otherValue = 231;         // + id - 91
    constexpr int endPosition = 249;
}

class MappingSend : public DeviceModelTest
{
protected:
    void SetUp() override
    {
        DeviceModelTest::SetUp();
        // Points the model at the simulated surface by its port name, so every test that leaves
        // the name alone sends to it.
        model->setDeviceName (surface.getName());
    }

    // Sends the current mapping, expecting success, and gives the raw messages of that send.
    juce::Array<SimulatedSurface::ReceivedMessage> send()
    {
        // The surface keeps everything it was sent during the test, so only the messages after
        // this count belong to this send.
        const auto numBefore = surface.getReceivedMessages().size();
        const auto result = model->sendMapping();
        EXPECT_TRUE (result.wasOk()) << result.getErrorMessage();
        // The send must close its output before returning; the counter only falls back to zero
        // once the wrapped port has been destroyed.
        EXPECT_EQ (ports.getNumOpenOutputs(), 0);

        auto received = surface.getReceivedMessages();
        received.removeRange (0, numBefore);
        return received;
    }

    std::vector<int> bytesAt (const juce::Array<SimulatedSurface::ReceivedMessage>& received, int position)
    {
        return bytesOf (received[position].message);
    }

    // Every control as the surface decoded it, against the current mapping.
    void expectSurfaceHoldsTheMapping (int modeCode)
    {
        const auto decoded = surface.getLastMapping();
        ASSERT_TRUE (decoded.isValid()) << decoded.error;
        EXPECT_EQ (decoded.modeCode, modeCode);

        const auto mapping = model->getMapping();

        // Checks all 108 ids. The assigned flag is only decoded for buttons, ids 1 to 90, and is
        // expected set for any value other than unassignedValue.
        for (int id = 1; id <= 108; ++id)
        {
            const auto entry = mapping.getControlById (id);
            const auto& control = decoded.getControl (id);
            const int value = entry[MappingIds::value];

            EXPECT_EQ (control.channel, (int) entry[MappingIds::chan]) << "id " << id;
            EXPECT_EQ (control.typeCode, expectedDeviceType (entry)) << "id " << id;
            EXPECT_EQ (control.value, value) << "id " << id;

            if (id <= 90)
            {
                EXPECT_EQ (control.assignedFlag, value != unassignedValue) << "id " << id;
            }
        }
    }

    // Declaration order matters here. The surface and the counter both use virtualPorts, and
    // replacement, built last and destroyed first, installs the counter as the system's ports only
    // while all three exist.
    VirtualMidiPorts virtualPorts;
    SimulatedSurface surface { virtualPorts };
    OpenPortCounter ports { virtualPorts };
    ScopedMidiPortsReplacement replacement { ports };
};

TEST_F (MappingSend, DefaultMackieMappingReachesTheSurfaceWhole)
{
    const auto received = send();

    ASSERT_EQ (received.size(), 250);
    EXPECT_EQ (surface.getNumMappingsReceived(), 1);
    EXPECT_TRUE (surface.getErrors().isEmpty()) << surface.getErrors().joinIntoString ("\n");
    EXPECT_EQ (surface.getLastMapping().familyId, 176);
    expectSurfaceHoldsTheMapping (1);
}

TEST_F (MappingSend, DefaultMackieMappingHasTheListedBytes)
{
    const auto received = send();
    ASSERT_EQ (received.size(), 250);

    // The frame opens with note-ons on channel 16 (status 0x9F) for notes 0 to 31, each with
    // velocity 0.
    for (int note = 0; note < 32; ++note)
        EXPECT_EQ (bytesAt (received, note), std::vector<int> ({ 0x9f, note, 0x00 }));

    struct Expected { int position; std::vector<int> bytes; const char* what; };

    // Bytes 3 and 4 of the SysEx carry the family id in two 7-bit halves (176 is 0x01, 0x30), and
    // byte 6 carries the mode code, 1 here. An assignment row carries the channel less one and the
    // type code. A value row splits the value into nibbles, adding 0x08 to the high nibble for an
    // assigned button: 0x5E arrives as 0x0D and 0x0E, and knob 91's value 16 as 0x01 and 0x00.
    const Expected listed[] = {
        { sysExPosition,             { 0xf0, 0x1d, 0x03, 0x01, 0x30, 0x00, 0x01, 0x7f, 0xf7 }, "mode SysEx" },
        { buttonAssignment,          { 0x9f, 0x00, 0x00 }, "button 1: channel 1, note" },
        { buttonValue,               { 0x9f, 0x08, 0x00 }, "button 1: value 0, assigned" },
        { buttonValue + 82,          { 0x9f, 0x0d, 0x0e }, "button 83: value 0x5E" },
        { otherAssignment,           { 0x9f, 0x00, 0x02 }, "knob 91: channel 1, CC" },
        { otherAssignment + 8,       { 0x9f, 0x00, 0x02 }, "jog wheel: channel 1, CC" },
        { otherAssignment + 9,       { 0x9f, 0x00, 0x01 }, "fader 100: channel 1, pitch bend" },
        { otherAssignment + 16,      { 0x9f, 0x07, 0x01 }, "fader 107: channel 8, pitch bend" },
        { otherAssignment + 17,      { 0x9f, 0x08, 0x01 }, "master fader: channel 9, pitch bend" },
        { otherValue,                { 0x9f, 0x01, 0x00 }, "knob 91: value 16" },
        { otherValue + 8,            { 0x9f, 0x03, 0x0c }, "jog wheel: value 60" },
        { otherValue + 17,           { 0x9f, 0x00, 0x00 }, "master fader: value 0" },
        { endPosition,               { 0x9e, 0x7f, 0x7f }, "end" },
    };

    for (const auto& expected : listed)
        EXPECT_EQ (bytesAt (received, expected.position), expected.bytes) << expected.what;
}

TEST_F (MappingSend, PacesEveryNoteOfTheStream)
{
    const auto received = send();
    ASSERT_EQ (received.size(), 250);

    // Every consecutive pair must arrive at least 2 ms apart by the surface's clock; only the gap
    // after the SysEx at 32 is exempt.
    for (int i = 0; i + 1 < received.size(); ++i)
    {
        if (i == sysExPosition)
            continue;   // the SysEx is followed by no pause

        const auto gap = received[i + 1].receivedAtMilliseconds - received[i].receivedAtMilliseconds;
        EXPECT_GE (gap, 2.0) << "after message " << i;
    }
}

TEST_F (MappingSend, UserDefinedButtonsSendWhatTheUserChose)
{
    // Edits the saved XML rather than the tree, so the changes also pass through loadMapping's
    // parsing. Button 60 becomes a program change on channel 3 with value 5, button 61 becomes
    // unassigned, button 62 a CC, and knob 95 moves to channel 16.
    auto xml = saveMapping (ControlMode::userDefined);
    auto* programButton = findControlElement (*xml, 60);
    programButton->setAttribute ("type", "program");
    programButton->setAttribute ("chan", 3);
    programButton->setAttribute ("value", 5);
    findControlElement (*xml, 61)->setAttribute ("value", unassignedValue);
    findControlElement (*xml, 62)->setAttribute ("type", "cc");
    findControlElement (*xml, 95)->setAttribute ("chan", 16);

    ASSERT_TRUE (model->loadMapping (writeMapping (*xml)).wasOk());
    const auto received = send();
    ASSERT_EQ (received.size(), 250);

    // Button 60's rows sit at offset 59: channel 3 arrives as 0x02 and program as type 3. Its
    // value row is 0x08 (assigned) with 5, while button 61's row lacks the 0x08 flag.
    EXPECT_EQ (bytesAt (received, buttonAssignment + 59), std::vector<int> ({ 0x9f, 0x02, 0x03 }));
    EXPECT_EQ (bytesAt (received, buttonValue + 59), std::vector<int> ({ 0x9f, 0x08, 0x05 }));
    EXPECT_EQ (bytesAt (received, buttonValue + 60), std::vector<int> ({ 0x9f, 0x07, 0x0e }));
    // Byte 6 of the SysEx is the mode code, which is 4 for user-defined.
    EXPECT_EQ (bytesAt (received, sysExPosition)[6], 4);
    expectSurfaceHoldsTheMapping (4);
}

TEST_F (MappingSend, AProToolsMappingSendsItsHuiValuesAndEmptyRows)
{
    model->setControlMode (ControlMode::proTools);
    const auto received = send();
    ASSERT_EQ (received.size(), 250);

    EXPECT_EQ (bytesAt (received, sysExPosition)[6], 3);

    // In this mode the assignment rows of ids 55 to 108 carry zero channel and zero type whatever
    // the entries hold, so expectSurfaceHoldsTheMapping would not match; only the values are
    // compared with the mapping below.
    for (int id = 55; id <= 108; ++id)
    {
        const auto position = id <= 90 ? buttonAssignment + id - 1 : otherAssignment + id - 91;
        EXPECT_EQ (bytesAt (received, position), std::vector<int> ({ 0x9f, 0x00, 0x00 })) << "id " << id;
    }

    const auto decoded = surface.getLastMapping();
    ASSERT_TRUE (decoded.isValid()) << decoded.error;
    EXPECT_EQ (decoded.modeCode, 3);
    EXPECT_EQ (decoded.getControl (1).value, 19);
    EXPECT_EQ (decoded.getControl (89).value, 112);
    EXPECT_EQ (decoded.getControl (91).value, 9);
    EXPECT_EQ (decoded.getControl (104).value, 4);
    EXPECT_EQ (decoded.getControl (108).value, 8);

    const auto mapping = model->getMapping();

    for (int id = 1; id <= 108; ++id)
        EXPECT_EQ (decoded.getControl (id).value, (int) mapping.getControlById (id)[MappingIds::value]) << "id " << id;
}

TEST_F (MappingSend, TheModeSysExCarriesTheProductsFamilyId)
{
    struct Case { int productId, familyId; };

    // Products 177 and 89 send the family ids 176 and 79, while ids that are their own family pass
    // through. 2000 splits as 2000 >> 7 = 15 and 2000 & 0x7F = 80. Each send() gives only its own
    // messages, so position 32 holds this send's SysEx.
    for (const auto& c : { Case { 176, 176 }, Case { 177, 176 }, Case { 79, 79 }, Case { 89, 79 }, Case { 2000, 2000 } })
    {
        model->setProductId (c.productId);
        const auto sysEx = bytesAt (send(), sysExPosition);

        EXPECT_EQ (sysEx, std::vector<int> ({ 0xf0, 0x1d, 0x03, c.familyId >> 7, c.familyId & 0x7f, 0x00, 0x01, 0x7f, 0xf7 }))
            << "product " << c.productId;
        EXPECT_EQ (surface.getLastMapping().familyId, c.familyId) << "product " << c.productId;
    }
}

TEST_F (MappingSend, FailsWithoutSendingWhenTheDeviceCannotBeReached)
{
    struct Case { juce::String deviceName; bool refuseToOpen; juce::String expected; };

    // Device names are matched exactly, so a lowercased name or one with a trailing space names a
    // device that does not exist. Only the last case reaches an open, and the surface refuses it.
    const Case cases[] = {
        { {},                 false, "No device selected" },
        { "sorvik lumetra",   false, "sorvik lumetra: device does not exist" },
        { "Sorvik Lumetra ",  false, "Sorvik Lumetra : device does not exist" },
        { "Sorvik Lumetra",   true,  "Sorvik Lumetra: could not open device" },
    };

    for (const auto& c : cases)
    {
        surface.setRefusesToOpen (c.refuseToOpen);
        model->setDeviceName (c.deviceName);

        EXPECT_EQ (model->sendMapping().getErrorMessage(), c.expected);
        EXPECT_EQ (ports.getNumOpenOutputs(), 0);
    }

    // The earlier cases must fail before openOutput is called, as each call counts.
    EXPECT_EQ (ports.getNumOpenings(), 1) << "only the port that would not open was tried";
    EXPECT_TRUE (surface.getReceivedMessages().isEmpty());
}

TEST_F (MappingSend, FailsWhenTheDeviceIsUnpluggedDuringTheSend)
{
    ScheduledActionThread unplug;
    // The surface vanishes 150 ms in. With 248 of the 249 gaps at 2 ms or more, the whole stream
    // takes at least 496 ms, so the send is cut off partway and must still close its output and
    // report the device as gone.
    unplug.schedule (150, [this] { surface.vanish(); });

    EXPECT_EQ (model->sendMapping().getErrorMessage(), "Sorvik Lumetra: device does not exist");
    EXPECT_EQ (ports.getNumOpenOutputs(), 0);

    const auto numReceived = surface.getReceivedMessages().size();
    EXPECT_GT (numReceived, 0);
    EXPECT_LT (numReceived, 250);
}

TEST_F (MappingSend, WithoutACurrentMappingSendsOnlyTheFrame)
{
    // With the mode set to cubase there is no current mapping to send: only the 32 frame notes,
    // the SysEx and the end note go out, 34 messages with the end note at 33.
    model->setControlMode (ControlMode::cubase);
    const auto received = send();

    ASSERT_EQ (received.size(), 34);
    EXPECT_EQ (bytesAt (received, 31), std::vector<int> ({ 0x9f, 0x1f, 0x00 }));
    EXPECT_EQ (bytesAt (received, 32), std::vector<int> ({ 0xf0, 0x1d, 0x03, 0x01, 0x30, 0x00, 0x01, 0x7f, 0xf7 }));
    EXPECT_EQ (bytesAt (received, 33), std::vector<int> ({ 0x9e, 0x7f, 0x7f }));
}

TEST_F (MappingSend, AFileWithControlsInAnyOrderSendsInIdOrder)
{
    auto xml = saveMapping (ControlMode::logic);
    // reverseControls puts the XML entries in descending id order. The surface still finds each id
    // at its own row, so the stream is built in id order, not in the file's order.
    reverseControls (*xml);
    ASSERT_TRUE (model->loadMapping (writeMapping (*xml)).wasOk());

    send();
    expectSurfaceHoldsTheMapping (2);
}

TEST_F (MappingSend, ValuesOutsideTheDataRangeKeepTheStreamWellFormed)
{
    auto mapping = model->getMapping();
    // 300 and -1 lie outside the 7-bit data range, and the surface sees them masked to 7 bits: 300
    // & 0x7F = 44, and -1 becomes 0x7F. Control 5 stays assigned, and controls 6 and 92 keep their
    // defaults 5 and 0x11, so no row was shifted.
    mapping.getControlById (5).setProperty (MappingIds::value, 300, nullptr);
    mapping.getControlById (91).setProperty (MappingIds::value, -1, nullptr);

    const auto received = send();
    ASSERT_EQ (received.size(), 250);

    const auto decoded = surface.getLastMapping();
    ASSERT_TRUE (decoded.isValid()) << decoded.error;
    EXPECT_EQ (decoded.getControl (5).value, 300 & 0x7f);
    EXPECT_TRUE (decoded.getControl (5).assignedFlag);
    EXPECT_EQ (decoded.getControl (91).value, 0x7f);
    EXPECT_EQ (decoded.getControl (6).value, 5);
    EXPECT_EQ (decoded.getControl (92).value, 0x11);
}
