/*
 * Tests the simulated unit's normal mode by sending hand-built mapping streams to its output port
 * and checking the decoded mapping, the kept messages and the error list. Every expected field can
 * be recomputed from a control id, because sampleControl derives each control's bytes from its id
 * and buildStream lays them out. sendStream sends with sendMessageNow, and the unit receives on
 * the sender's thread, so most cases read results straight after the send without waiting. The
 * fixture owns one set of virtual ports and one unit; cases that need an empty error list build
 * their own.
 */
#include "support/PortsByName.h"
#include "support/SimulatedSurface.h"
#include <gtest/gtest.h>

namespace
{
    // What one control is given in a hand-built stream: the bytes of its assignment and its value.
    struct ControlBytes
    {
        // channelByte is the 0-based byte that is sent (0 to 0f); the decoded channel is one
        // higher, as DecodesAWholeStream checks.
        int channelByte, typeCode, value;
    };

    // Ids up to 90 are buttons with type codes 0 to 3, and the rest are knobs with 0 or 1. Ids 5
    // and 40 get 126 and every other id gets (id*7)%128. Example: id 20 gives channel byte 4, type
    // 0, value 12; id 100 gives channel byte 4, type 0, value 60.
    ControlBytes sampleControl (int id)
    {
        const auto isButton = id <= 90;
        return { id % 16, isButton ? id % 4 : id % 2, id == 5 || id == 40 ? 126 : (id * 7) % 128 };
    }

    // Messages are kept as raw bytes: JUCE 7.0.5's MidiMessage move assignment leaks the
    // SysEx it replaces, and the cases below shuffle messages around.
    using Bytes = std::vector<juce::uint8>;
    using Stream = std::vector<Bytes>;

    // Every message of a stream but the mode SysEx and the end note is a note-on with status 9f.
    Bytes note (int data1, int data2)
    {
        return { 0x9f, (juce::uint8) data1, (juce::uint8) data2 };
    }

    // A mapping stream built from the documented message forms, for the given control ids.
    Stream buildStream (int modeCode, int familyId, const juce::Array<int>& ids)
    {
        // Layout by index: 0-31 clear notes, 32 the mode SysEx, then button assignments and
        // values, then knob assignments and values, and the end note last. With all 108 ids that
        // is 32+1+180+36+1 = 250 messages, the end at index 249.
        Stream stream;

        // Clear notes carry their own index, 0 to 31, as first data byte, so swapping two is
        // noticed.
        for (int n = 0; n < 32; ++n)
            stream.push_back (note (n, 0));

        // The family id is split into two 7-bit bytes: 176 becomes 01 30.
        stream.push_back ({ 0xf0, 0x1d, 0x03, (juce::uint8) (familyId >> 7), (juce::uint8) (familyId & 0x7f),
                            0x00, (juce::uint8) modeCode, 0x7f, 0xf7 });

        // Pass A sends a control's channel byte and type code.
        const auto passA = [&] (int id) { const auto c = sampleControl (id); stream.push_back (note (c.channelByte, c.typeCode)); };
        const auto passB = [&] (int id)
        {
            const auto v = sampleControl (id).value;
            // Pass B sends the value as two nibbles, with 8 ored into the high one for buttons
            // whose value is not 126. Button 20's value 12 becomes 08 0c, button 5's 126 becomes
            // 07 0e and knob 100's 60 becomes 03 0c.
            const auto flag = id <= 90 && v != 126 ? 8 : 0;
            stream.push_back (note (((v & 0xf0) >> 4) | flag, v & 0x0f));
        };

        // Both passes run for the buttons first, then both for the knobs, each in the order of
        // ids.
        for (const auto buttons : { true, false })
        {
            for (auto id : ids)
                if ((id <= 90) == buttons)
                    passA (id);

            for (auto id : ids)
                if ((id <= 90) == buttons)
                    passB (id);
        }

        // The end note, after which the decoder counts the mapping.
        stream.push_back ({ 0x9e, 0x7f, 0x7f });
        return stream;
    }

    juce::Array<int> allIds()
    {
        juce::Array<int> ids;

        for (int id = 1; id <= 108; ++id)
            ids.add (id);

        return ids;
    }

    // ASSERT_NE returns only from this helper, so after a failed open the caller's test goes on
    // with the failure recorded.
    void sendStream (MidiPorts& ports, const Stream& stream)
    {
        auto output = openOutputNamed (ports, "Sorvik Lumetra");
        ASSERT_NE (output, nullptr);

        for (const auto& message : stream)
            output->sendMessageNow (juce::MidiMessage (message.data(), (int) message.size()));
    }

    class SimulatedSurfaceMappingTest : public ::testing::Test
    {
    protected:
        void send (const Stream& stream)    { sendStream (ports, stream); }

        VirtualMidiPorts ports;
        // Declared after ports, so the unit is built after the ports it registers on and destroyed
        // before them.
        SimulatedSurface surface { ports };
    };
}

TEST_F (SimulatedSurfaceMappingTest, ShowsUpAsAnOutputAndAnInputOfItsName)
{
    // Both units sit on one set of ports, so each name is listed once as an output and once as an
    // input.
    SimulatedSurface extender (ports, "Sorvik Lumetra Side");

    EXPECT_EQ (ports.getOutputNames(), juce::StringArray ({ "Sorvik Lumetra", "Sorvik Lumetra Side" }));
    EXPECT_EQ (ports.getInputNames(), juce::StringArray ({ "Sorvik Lumetra", "Sorvik Lumetra Side" }));
    EXPECT_EQ (surface.getMode(), SimulatedSurface::Mode::normal);
}

TEST_F (SimulatedSurfaceMappingTest, DecodesAWholeStream)
{
    send (buildStream (4, 176, allIds()));

    ASSERT_TRUE (surface.waitForMappings (1));
    const auto mapping = surface.getLastMapping();

    EXPECT_TRUE (mapping.isValid()) << mapping.error;
    EXPECT_TRUE (surface.getErrors().isEmpty()) << surface.getErrors().joinIntoString ("\n");
    EXPECT_EQ (mapping.modeCode, 4);
    EXPECT_EQ (mapping.familyId, 176);
    // 32 clear notes, the mode SysEx, two messages for each of 108 controls and the end note: 250.
    EXPECT_EQ (mapping.numMessages, 250);

    for (int id = 1; id <= 108; ++id)
    {
        const auto expected = sampleControl (id);
        const auto& control = mapping.getControl (id);

        EXPECT_EQ (control.channel, expected.channelByte + 1) << "control " << id;
        EXPECT_EQ (control.typeCode, expected.typeCode) << "control " << id;
        EXPECT_EQ (control.value, expected.value) << "control " << id;
        EXPECT_EQ (control.assignedFlag, id <= 90 && expected.value != 126) << "control " << id;
    }
}

TEST_F (SimulatedSurfaceMappingTest, KeepsEveryMessageWithItsArrivalTime)
{
    const auto stream = buildStream (1, 79, allIds());
    // Read before sending, so the first arrival time can be checked against it; the times may not
    // decrease and may not pass the clock read after the send.
    const auto before = juce::Time::getMillisecondCounterHiRes();
    send (stream);

    const auto received = surface.getReceivedMessages();
    ASSERT_EQ (received.size(), (int) stream.size());

    auto previous = before;

    for (int i = 0; i < received.size(); ++i)
    {
        const auto& r = received.getReference (i);
        EXPECT_EQ (Bytes (r.message.getRawData(), r.message.getRawData() + r.message.getRawDataSize()), stream[(size_t) i]) << i;
        EXPECT_GE (r.receivedAtMilliseconds, previous);
        previous = r.receivedAtMilliseconds;
    }

    EXPECT_LE (previous, juce::Time::getMillisecondCounterHiRes());
}

TEST_F (SimulatedSurfaceMappingTest, DecodesStreamsAfterOneAnother)
{
    send (buildStream (1, 176, allIds()));
    send (buildStream (3, 79, allIds()));

    ASSERT_TRUE (surface.waitForMappings (2));
    EXPECT_EQ (surface.getLastMapping().modeCode, 3);
    EXPECT_EQ (surface.getLastMapping().familyId, 79);
    EXPECT_TRUE (surface.getErrors().isEmpty());
}

TEST_F (SimulatedSurfaceMappingTest, FlagsBrokenStreams)
{
    struct Case
    {
        const char* what;
        std::function<void (Stream&)> breakIt;
        const char* expectedError;
    };

    // Indices follow buildStream's layout: 33-122 assign buttons (control = index-32), 123-212
    // give their values (control = index-122), 213-230 assign knobs and 231-248 give their values.
    // So s[231] is knob 91's value, and note 08 00 makes it 8<<4 = 128. The trailing space in the
    // "message N " texts keeps them from matching a longer number.
    const Case cases[] =
    {
        { "channel byte above 0f",        [] (Stream& s) { s[33] = note (0x10, 0); },              "channel byte of control 1 above 0f" },
        { "device type code above 3",     [] (Stream& s) { s[40] = note (0, 4); },                 "device type code of control 8 above 3" },
        { "value nibble above 0f",        [] (Stream& s) { s[123] = note (8, 0x10); },             "value nibble of control 1 above 0f" },
        { "knob value above 127",         [] (Stream& s) { s[231] = note (8, 0); },                "value of control 91 above 127" },
        { "button flag missing",          [] (Stream& s) { s[124] = note (0, 5); },                "flag of button 2" },
        { "flag set on value 126",        [] (Stream& s) { s[127] = note (0x0f, 0x0e); },          "flag of button 5" },
        { "wrong status",                 [] (Stream& s) { s[50] = { 0x9e, 0, 0 }; },              "note-on on channel 16" },
        { "clear notes out of order",     [] (Stream& s) { std::swap (s[3], s[4]); },              "clear note of 3" },
        { "mode code outside 1 to 4",     [] (Stream& s) { s[32] = { 0xf0, 0x1d, 0x03, 1, 0x30, 0, 5, 0x7f, 0xf7 }; }, "mode code" },
        { "short mode SysEx",             [] (Stream& s) { s[32] = { 0xf0, 0x1d, 0x03, 1, 0x30, 0, 1, 0xf7 }; },       "mode SysEx" },
        { "SysEx missing",                [] (Stream& s) { s.erase (s.begin() + 32); },            "message 33" },
        { "message added",                [] (Stream& s) { s.insert (s.begin() + 100, note (0, 0)); }, "message 214 " },
        { "message added before the end", [] (Stream& s) { s.insert (s.begin() + 249, note (0, 0)); }, "expected the end message" },
        { "message dropped",              [] (Stream& s) { s.erase (s.begin() + 200); },           "message 231 " },
        { "last message dropped",         [] (Stream& s) { s.erase (s.begin() + 248); },           "end message came as message 249" },
    };

    for (const auto& c : cases)
    {
        // A fresh unit per case keeps earlier cases' errors out of the one-error count.
        VirtualMidiPorts freshPorts;
        SimulatedSurface unit (freshPorts);
        auto stream = buildStream (1, 176, allIds());
        c.breakIt (stream);

        sendStream (freshPorts, stream);

        // No wait is needed: the send is synchronous, and a broken stream counts as a mapping too.
        ASSERT_EQ (unit.getNumMappingsReceived(), 1) << c.what;
        EXPECT_TRUE (unit.getLastMapping().error.contains (c.expectedError)) << c.what << ": " << unit.getLastMapping().error;
        EXPECT_EQ (unit.getErrors().size(), 1) << c.what;
    }
}

TEST_F (SimulatedSurfaceMappingTest, ReportsAStreamWithMissingControlsAsIncomplete)
{
    auto ids = allIds();
    // Dropping button 50 and knob 95 removes two messages each, 250 - 4 = 246, and the mapping is
    // reported not valid.
    ids.removeFirstMatchingValue (50);
    ids.removeFirstMatchingValue (95);
    send (buildStream (4, 176, ids));

    ASSERT_TRUE (surface.waitForMappings (1));
    EXPECT_FALSE (surface.getLastMapping().isValid());
    EXPECT_EQ (surface.getLastMapping().numMessages, 246);
}

TEST_F (SimulatedSurfaceMappingTest, ReportsMessagesAfterTheEndAndStreamsWithoutAnEnd)
{
    auto stream = buildStream (1, 176, allIds());
    // A note after the end message lies outside any stream: the finished mapping stays valid and
    // one error is recorded.
    stream.push_back (note (1, 2));
    send (stream);

    EXPECT_TRUE (surface.getLastMapping().isValid());
    ASSERT_EQ (surface.getErrors().size(), 1);
    EXPECT_TRUE (surface.getErrors()[0].startsWith ("message outside a mapping stream"));

    stream = buildStream (1, 176, allIds());
    // Without its end note the second stream never ends, so the count stays at one; the short 50
    // ms wait only confirms that.
    stream.pop_back();
    send (stream);
    EXPECT_FALSE (surface.waitForMappings (2, 50));
}
