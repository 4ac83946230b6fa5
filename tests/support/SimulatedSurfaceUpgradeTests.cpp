/*
 * Tests the simulated unit's upgrade mode: entering it with either SysEx form, the port switch and
 * its delays, the connect, erase, packet and reset exchange with its answers, the errors for bad
 * frames, and the fault switches. UpgradeLink plays the system's side: it opens the upgrade-mode
 * ports by name, sends each frame byte as a nibble note and records the answers. The unit sends
 * those answers from its own thread, so the tests wait for them with timeouts. Frames are built
 * here byte by byte: ten 55s, a four-byte header, command, argument and a one-byte sum.
 */
#include "support/PortsByName.h"
#include "support/RecordingMidiCallback.h"
#include "support/SimulatedSurface.h"
#include <gtest/gtest.h>

namespace
{
    using Bytes = std::vector<juce::uint8>;
    using Mode = SimulatedSurface::Mode;
    using Frame = SimulatedSurface::Frame;
    using AckFault = SimulatedSurface::AckFault;

    const juce::String upgradePort (SimulatedSurface::upgradePortName);

    // Sum of all bytes modulo 256; both frame kinds end with this sum over every byte before it.
    juce::uint8 sumOf (const Bytes& bytes)
    {
        int sum = 0;

        for (auto b : bytes)
            sum += b;

        return (juce::uint8) (sum & 0xff);
    }

    // Seventeen bytes in all. For connect (7f 00) the sum is 850+105+127 = 1082, and 1082 & ff =
    // 3a, the checksum the bad-checksum case expects.
    Bytes commandBlock (int command, int argument)
    {
        Bytes block { 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55,
                      0x1d, 0x03, 0x00, 0x49, (juce::uint8) command, (juce::uint8) argument };
        block.push_back (sumOf (block));
        return block;
    }

    Bytes packetData (int seed)
    {
        // 512 bytes, the data size of every packet; byte i is (i*31 + seed*7) & ff, so packets
        // with different seeds differ and the image check notices a mix-up.
        Bytes data (512);

        for (size_t i = 0; i < data.size(); ++i)
            data[i] = (juce::uint8) ((i * 31 + (size_t) seed * 7) & 0xff);

        return data;
    }

    Bytes dataPacket (int counter, const Bytes& data)
    {
        // A packet is command block 01 with the counter as argument, its checksum byte set to 00,
        // then the 512 data bytes and a new sum over all 529 bytes: 530 bytes, with the checksum
        // at index 529.
        auto packet = commandBlock (0x01, counter);
        packet.back() = 0x00;
        packet.insert (packet.end(), data.begin(), data.end());
        packet.push_back (sumOf (packet));
        return packet;
    }

    Bytes connectBlock()           { return commandBlock (0x7f, 0x00); }
    Bytes eraseBlock (int arg)     { return commandBlock (0x00, arg); }
    Bytes resetBlock()             { return commandBlock (0x02, 0x00); }

    juce::MidiMessage enterUpgradeModeSysEx (int familyId, bool shortForm)
    {
        // The family id in two 7-bit bytes: 176 becomes 01 30 and 112 becomes 00 70. The long form
        // ends 00 7f 7f f7, the short one 55 7f f7.
        const auto f1 = (juce::uint8) (familyId >> 7), f0 = (juce::uint8) (familyId & 0x7f);
        const juce::uint8 longForm[] = { 0xf0, 0x1d, 0x03, f1, f0, 0x00, 0x7f, 0x7f, 0xf7 };
        const juce::uint8 shortBytes[] = { 0xf0, 0x1d, 0x03, f1, f0, 0x55, 0x7f, 0xf7 };

        return shortForm ? juce::MidiMessage (shortBytes, 8) : juce::MidiMessage (longForm, 9);
    }

    // The system's end of the upgrade-mode ports: sends frames as nibble notes, keeps the answers.
    class UpgradeLink
    {
    public:
        // answers is declared before the ports, so it exists when input is opened with it and is
        // destroyed after input. Either port is null when its open fails, for instance while the
        // unit refuses to open.
        explicit UpgradeLink (VirtualMidiPorts& ports)
            : output (openOutputNamed (ports, upgradePort)),
              input (openInputNamed (ports, upgradePort, answers))
        {
            if (input != nullptr)
                input->start();
        }

        bool isOpen() const     { return output != nullptr && input != nullptr; }

        void send (const Bytes& bytes)
        {
            // Each byte goes out as note-on 9f with the high nibble as note and the low nibble as
            // velocity: byte 3a is sent as 9f 03 0a.
            for (auto b : bytes)
                output->sendMessageNow (juce::MidiMessage (0x9f, b >> 4, b & 0x0f));
        }

        // Sends a frame and waits a while for one more answer; false when none came.
        bool exchange (const Bytes& frame, int timeoutMilliseconds = 2000)
        {
            // The count is read before sending, so an answer that arrives while the frame is still
            // going out is counted too. A dropped answer makes this return false after the
            // timeout.
            const auto before = answers.getNumMessages();
            send (frame);
            return answers.waitForMessages (before + 1, timeoutMilliseconds);
        }

        juce::Array<int> getCodes() const
        {
            juce::Array<int> codes;

            // Answers have the form F0 code F7, so the code is the second raw byte; -1 marks
            // anything shorter.
            for (const auto& m : answers.getMessages())
                codes.add (m.getRawDataSize() > 1 ? m.getRawData()[1] : -1);

            return codes;
        }

        RecordingMidiCallback answers;
        std::unique_ptr<MidiOutputPort> output;
        std::unique_ptr<MidiInputPort> input;
    };

    class SimulatedSurfaceUpgradeTest : public ::testing::Test
    {
    protected:
        void sendEnterUpgradeMode (bool shortForm = false)
        {
            // ASSERT_NE works only in a void function, so this helper asserts, while
            // enterUpgradeMode, which returns a link, uses EXPECT_TRUE.
            auto output = openOutputNamed (ports, "Sorvik Lumetra");
            ASSERT_NE (output, nullptr);
            output->sendMessageNow (enterUpgradeModeSysEx (176, shortForm));
        }

        std::unique_ptr<UpgradeLink> enterUpgradeMode()
        {
            sendEnterUpgradeMode();
            EXPECT_TRUE (surface.waitForMode (Mode::upgrade));
            // The link is opened only once the mode is upgrade, because the upgrade ports appear
            // on the unit's thread after the SysEx.
            return std::make_unique<UpgradeLink> (ports);
        }

        VirtualMidiPorts ports;
        SimulatedSurface surface { ports };
    };
}

TEST_F (SimulatedSurfaceUpgradeTest, EntersUpgradeModeOnEitherFormOfTheSysEx)
{
    for (const auto shortForm : { false, true })
    {
        VirtualMidiPorts freshPorts;
        SimulatedSurface unit (freshPorts, "Sorvik Lumetra Side");
        // A unit with another name and family 112 shows that the id is read from the SysEx and
        // that only the upgrade ports remain after the switch.
        openOutputNamed (freshPorts, "Sorvik Lumetra Side")->sendMessageNow (enterUpgradeModeSysEx (112, shortForm));

        ASSERT_TRUE (unit.waitForMode (Mode::upgrade)) << shortForm;
        EXPECT_EQ (unit.getEnterUpgradeFamilyIds(), juce::Array<int> (112));
        EXPECT_EQ (freshPorts.getOutputNames(), juce::StringArray (upgradePort));
        EXPECT_EQ (freshPorts.getInputNames(), juce::StringArray (upgradePort));
        EXPECT_TRUE (unit.getErrors().isEmpty());
    }
}

TEST_F (SimulatedSurfaceUpgradeTest, CutsShortAMappingStreamUnderWay)
{
    auto output = openOutputNamed (ports, "Sorvik Lumetra");
    // One note starts a stream, and the SysEx then ends it as a counted, broken mapping.
    output->sendMessageNow (juce::MidiMessage (0x9f, 0, 0));
    output->sendMessageNow (enterUpgradeModeSysEx (176, false));

    EXPECT_EQ (surface.getNumMappingsReceived(), 1);
    EXPECT_TRUE (surface.getLastMapping().error.contains ("cut short"));
}

TEST_F (SimulatedSurfaceUpgradeTest, SwitchesPortsAfterItsDelays)
{
    // With 100 ms to vanish and 100 more to appear, the switch takes at least 200 ms. The second
    // SysEx arrives while the normal port is still there, so both family ids are recorded and the
    // port list is still the normal one.
    surface.setModeSwitchDelays (100, 100);
    auto output = openOutputNamed (ports, "Sorvik Lumetra");
    const auto start = juce::Time::getMillisecondCounterHiRes();

    output->sendMessageNow (enterUpgradeModeSysEx (176, false));
    output->sendMessageNow (enterUpgradeModeSysEx (176, true));

    EXPECT_EQ (ports.getOutputNames(), juce::StringArray ("Sorvik Lumetra"));
    EXPECT_EQ (surface.getEnterUpgradeFamilyIds(), juce::Array<int> (176, 176));

    ASSERT_TRUE (surface.waitForMode (Mode::upgrade));
    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - start, 200.0);
    EXPECT_EQ (ports.getOutputNames(), juce::StringArray (upgradePort));
}

TEST_F (SimulatedSurfaceUpgradeTest, RunsAWholeExchangeAndReturnsToNormalMode)
{
    auto link = enterUpgradeMode();
    ASSERT_TRUE (link->isOpen());

    EXPECT_TRUE (link->exchange (connectBlock()));
    EXPECT_TRUE (link->exchange (eraseBlock (0x71)));

    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE (link->exchange (dataPacket (k, packetData (k))));

    EXPECT_TRUE (link->exchange (resetBlock()));

    EXPECT_EQ (link->getCodes(), juce::Array<int> (0x7f, 0x00, 0x01, 0x01, 0x01, 0x02));
    // Answers come from the unit's own thread, never from the message thread.
    EXPECT_FALSE (link->answers.anyArrivedOnMessageThread());

    // Each answer holds one data byte, the code, between F0 and F7.
    for (const auto& answer : link->answers.getMessages())
        EXPECT_TRUE (answer.isSysEx() && answer.getSysExDataSize() == 1);

    EXPECT_EQ (surface.getFramesReceived(),
               juce::StringArray ({ "connect", "erase 71", "packet 0", "packet 1", "packet 2", "reset" }));
    EXPECT_EQ (surface.getEraseArgument(), 0x71);

    // The expected image is the three packets' data back to back, 1536 bytes.
    Bytes image;

    for (int k = 0; k < 3; ++k)
        for (auto b : packetData (k))
            image.push_back (b);

    EXPECT_EQ (surface.getImage(), juce::MemoryBlock (image.data(), image.size()));
    EXPECT_TRUE (surface.getErrors().isEmpty()) << surface.getErrors().joinIntoString ("\n");

    // The reset is answered first; the return to normal mode follows on the unit's thread.
    ASSERT_TRUE (surface.waitForMode (Mode::normal));
    EXPECT_EQ (ports.getOutputNames(), juce::StringArray ("Sorvik Lumetra"));
    EXPECT_EQ (ports.getInputNames(), juce::StringArray ("Sorvik Lumetra"));
}

TEST_F (SimulatedSurfaceUpgradeTest, AConnectStartsAFreshSession)
{
    auto link = enterUpgradeMode();
    link->exchange (connectBlock());
    link->exchange (eraseBlock (0x70));
    link->exchange (dataPacket (0, packetData (1)));

    // A second connect in mid-session clears the erase argument and the image, so a new erase and
    // packet 0 are accepted and the image holds only the new packet.
    EXPECT_TRUE (link->exchange (connectBlock()));
    EXPECT_EQ (surface.getEraseArgument(), -1);
    EXPECT_EQ (surface.getImage().getSize(), (size_t) 0);

    EXPECT_TRUE (link->exchange (eraseBlock (0x70)));
    EXPECT_TRUE (link->exchange (dataPacket (0, packetData (2))));
    EXPECT_EQ (surface.getImage(), juce::MemoryBlock (packetData (2).data(), 512));
    EXPECT_TRUE (surface.getErrors().isEmpty());
}

TEST_F (SimulatedSurfaceUpgradeTest, RecordsBadFramesAndLeavesThemUnanswered)
{
    struct Case
    {
        const char* what;
        std::function<void (UpgradeLink&)> prepare;
        std::function<Bytes()> badFrame;
        const char* expectedError;
    };

    const auto connected = [] (UpgradeLink& l) { l.exchange (connectBlock()); };
    const auto erased = [] (UpgradeLink& l) { l.exchange (connectBlock()); l.exchange (eraseBlock (0x70)); };
    const auto nothing = [] (UpgradeLink&) {};

    // "packet byte 16" sets the header byte that should be 00 to 01 and adds one to the checksum,
    // so the sum still matches and only the header check fails. Flipping the low bit of connect's
    // checksum turns 3a into 3b.
    const Case cases[] =
    {
        { "block checksum",        nothing,   [] { auto b = connectBlock(); b[16] ^= 1; return b; },       "command block 7f with checksum 3b, expected 3a" },
        { "packet checksum",       erased,    [] { auto p = dataPacket (0, packetData (0)); p[529] ^= 1; return p; }, "data packet 0 with checksum" },
        { "packet byte 16",        erased,    [] { auto p = dataPacket (0, packetData (0)); p[16] = 1; p[529] += 1; return p; }, "header byte 16" },
        { "packet counter",        erased,    [] { return dataPacket (1, packetData (0)); },                  "data packet 1, expected 0" },
        { "packet before erase",   connected, [] { return dataPacket (0, packetData (0)); },                  "data packet 0 before erase" },
        { "erase before connect",  nothing,   [] { return eraseBlock (0x70); },                               "erase before connect" },
        { "unknown command",       connected, [] { return commandBlock (0x05, 0); },                          "unknown command 05" },
        { "stray bytes",           nothing,   [] { return Bytes { 0x12, 0x34, 0x56 }; },                      "bytes outside a frame" },
    };

    for (const auto& c : cases)
    {
        VirtualMidiPorts freshPorts;
        SimulatedSurface unit (freshPorts);
        openOutputNamed (freshPorts, "Sorvik Lumetra")->sendMessageNow (enterUpgradeModeSysEx (176, false));
        ASSERT_TRUE (unit.waitForMode (Mode::upgrade));

        UpgradeLink link (freshPorts);
        c.prepare (link);
        const auto answersBefore = link.answers.getNumMessages();

        // 100 ms is enough because no answer is expected; the single error and the unchanged
        // answer count show the bad frame was neither accepted nor answered.
        EXPECT_FALSE (link.exchange (c.badFrame(), 100)) << c.what;
        ASSERT_EQ (unit.getErrors().size(), 1) << c.what << ": " << unit.getErrors().joinIntoString ("; ");
        EXPECT_TRUE (unit.getErrors()[0].contains (c.expectedError)) << c.what << ": " << unit.getErrors()[0];
        EXPECT_EQ (link.answers.getNumMessages(), answersBefore) << c.what;

        // A connect needs no earlier frame, so an answer to it shows the unit recovered from each
        // bad frame.
        EXPECT_TRUE (link.exchange (connectBlock())) << c.what << ": the next good frame is answered";
    }
}

TEST_F (SimulatedSurfaceUpgradeTest, AMessageThatIsNoNibbleNoteDropsTheFrameUnderWay)
{
    auto link = enterUpgradeMode();
    const auto block = connectBlock();

    // Eight bytes of the block go out, then a note whose high part 10 is no nibble, then the other
    // nine bytes. The frame under way is dropped, so the rest goes unanswered and only the whole
    // block, sent again, gets an answer.
    link->send (Bytes (block.begin(), block.begin() + 8));
    link->output->sendMessageNow (juce::MidiMessage (0x9f, 0x10, 0x00));
    EXPECT_FALSE (link->exchange (Bytes (block.begin() + 8, block.end()), 100));

    EXPECT_TRUE (link->exchange (block));
    EXPECT_TRUE (surface.getErrors()[0].startsWith ("not a nibble note"));
}

TEST_F (SimulatedSurfaceUpgradeTest, AppliesAcknowledgementFaults)
{
    struct Target
    {
        Frame frame;
        int packetCounter;
        int answerIndex;   // which answer of connect, erase, packet 0, packet 1, reset
    };

    // Packet 1 is the fourth frame sent, hence answer index 3; the other targets take no counter.
    const Target targets[] = { { Frame::connect, -1, 0 }, { Frame::erase, -1, 1 }, { Frame::packet, 1, 3 }, { Frame::reset, -1, 4 } };
    // Each of the four targets meets each of the four faults on a fresh unit: sixteen runs.
    const AckFault faults[] = { AckFault::drop(), AckFault::garble(), AckFault::garble (0x10), AckFault::delay (150) };

    for (const auto& target : targets)
    {
        for (const auto& fault : faults)
        {
            VirtualMidiPorts freshPorts;
            SimulatedSurface unit (freshPorts);
            unit.setAckFault (target.frame, fault, target.packetCounter);
            openOutputNamed (freshPorts, "Sorvik Lumetra")->sendMessageNow (enterUpgradeModeSysEx (176, false));
            ASSERT_TRUE (unit.waitForMode (Mode::upgrade));

            UpgradeLink link (freshPorts);
            const Bytes frames[] = { connectBlock(), eraseBlock (0x70), dataPacket (0, packetData (0)),
                                     dataPacket (1, packetData (1)), resetBlock() };
            juce::Array<int> expected { 0x7f, 0x00, 0x01, 0x01, 0x02 };

            for (int i = 0; i < 5; ++i)
            {
                const auto isTarget = i == target.answerIndex;
                const auto start = juce::Time::getMillisecondCounterHiRes();
                // A dropped answer never comes, so the wait for it is cut to 200 ms.
                const auto answered = link.exchange (frames[i], isTarget && fault.kind == AckFault::Kind::drop ? 200 : 2000);
                const auto elapsed = juce::Time::getMillisecondCounterHiRes() - start;

                EXPECT_EQ (answered, ! isTarget || fault.kind != AckFault::Kind::drop) << i;

                if (isTarget && fault.kind == AckFault::Kind::delay)
                {
                    EXPECT_GE (elapsed, 150.0);
                }
            }

            // A dropped answer is missing from both lists and a garbled one carries the fault's
            // code (03 by default, or 10); a delayed one is unchanged.
            if (fault.kind == AckFault::Kind::drop)
                expected.remove (target.answerIndex);
            else if (fault.kind == AckFault::Kind::garble)
                expected.set (target.answerIndex, fault.code);

            EXPECT_EQ (link.getCodes(), expected) << (int) target.frame << " fault " << (int) fault.kind;
            EXPECT_EQ (unit.getAcksSent(), expected);
            // The return to normal mode follows a reset even when its answer is dropped or
            // garbled.
            EXPECT_TRUE (unit.waitForMode (Mode::normal)) << "a reset returns to normal mode whatever its answer";
        }
    }
}

TEST_F (SimulatedSurfaceUpgradeTest, AFaultWithoutCounterAppliesToEveryPacketWithoutOneOfItsOwn)
{
    surface.setAckFault (Frame::packet, AckFault::garble());
    // The delay set for counter 1 replaces the general garble for packet 1, so only packets 0 and
    // 2 are answered 03; 1 ms is well within exchange's wait.
    surface.setAckFault (Frame::packet, AckFault::delay (1), 1);
    auto link = enterUpgradeMode();

    link->exchange (connectBlock());
    link->exchange (eraseBlock (0x70));

    for (int k = 0; k < 3; ++k)
        link->exchange (dataPacket (k, packetData (k)));

    EXPECT_EQ (link->getCodes(), juce::Array<int> (0x7f, 0x00, 0x03, 0x01, 0x03));
}

TEST_F (SimulatedSurfaceUpgradeTest, VanishesAfterTheChosenPacket)
{
    // Packet 0 is still answered; the unit vanishes on packet 1. The four recorded frames are
    // connect, erase and the two packets, and frames sent after that are neither recorded nor
    // answered.
    surface.vanishAfterPacket (1);
    auto link = enterUpgradeMode();

    link->exchange (connectBlock());
    link->exchange (eraseBlock (0x70));
    EXPECT_TRUE (link->exchange (dataPacket (0, packetData (0))));
    EXPECT_FALSE (link->exchange (dataPacket (1, packetData (1)), 200));

    ASSERT_TRUE (surface.waitForMode (Mode::gone));
    EXPECT_TRUE (surface.waitForFrames (4));
    EXPECT_TRUE (ports.getOutputNames().isEmpty());
    EXPECT_TRUE (ports.getInputNames().isEmpty());

    EXPECT_FALSE (link->exchange (dataPacket (2, packetData (2)), 100));
    EXPECT_FALSE (link->exchange (resetBlock(), 100));
    EXPECT_EQ (surface.getFramesReceived().size(), 4);
}

TEST_F (SimulatedSurfaceUpgradeTest, RefusesToOpenItsPortsInBothModes)
{
    // This output was opened before the refusal, so it still works and carries the SysEx; only new
    // opens fail, first in normal and then in upgrade mode.
    auto output = openOutputNamed (ports, "Sorvik Lumetra");
    surface.setRefusesToOpen (true);

    RecordingMidiCallback callback;
    EXPECT_EQ (openOutputNamed (ports, "Sorvik Lumetra"), nullptr);
    EXPECT_EQ (openInputNamed (ports, "Sorvik Lumetra", callback), nullptr);

    output->sendMessageNow (enterUpgradeModeSysEx (176, false));
    ASSERT_TRUE (surface.waitForMode (Mode::upgrade));

    EXPECT_EQ (ports.getOutputNames(), juce::StringArray (upgradePort));
    // The upgrade port is listed but cannot be opened until the refusal is lifted.
    EXPECT_FALSE (UpgradeLink (ports).isOpen());

    surface.setRefusesToOpen (false);
    EXPECT_TRUE (UpgradeLink (ports).isOpen());
}

TEST_F (SimulatedSurfaceUpgradeTest, VanishUnplugsTheUnit)
{
    // vanish acts at once, so the mode reads gone without a wait.
    surface.vanish();

    EXPECT_EQ (surface.getMode(), Mode::gone);
    EXPECT_TRUE (ports.getOutputNames().isEmpty());
    EXPECT_TRUE (ports.getInputNames().isEmpty());
}

TEST_F (SimulatedSurfaceUpgradeTest, GoesAwayCleanlyWithAnAnswerStillPending)
{
    // A second unit beside the fixture's; the fixture's unit stays in normal mode, so the upgrade
    // port opened by name belongs to this one.
    auto unit = std::make_unique<SimulatedSurface> (ports, "Second");
    unit->setAckFault (Frame::connect, AckFault::delay (100));
    openOutputNamed (ports, "Second")->sendMessageNow (enterUpgradeModeSysEx (176, false));
    ASSERT_TRUE (unit->waitForMode (Mode::upgrade));

    UpgradeLink link (ports);
    link.send (connectBlock());
    // The unit is destroyed while its connect answer is still delayed by 100 ms. No answer comes
    // within 250 ms, and only the fixture's normal output is left.
    unit.reset();

    EXPECT_FALSE (link.answers.waitForMessages (1, 250));
    EXPECT_EQ (ports.getOutputNames(), juce::StringArray ("Sorvik Lumetra"));
}
