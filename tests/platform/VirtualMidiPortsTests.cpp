/*
 * Tests VirtualMidiPorts, which keeps MIDI endpoints in memory: outputs are registered with a
 * receiver function, inputs are fed by push, and both are opened by their index in the name lists.
 * The tests cover listing order, delivery to outputs on the sender's own thread, delivery to
 * started inputs off the message thread, failed opens, open-port counts, removal while ports are
 * open or busy, and stop and close waiting for a callback in progress. ReceivedMessages records
 * what outputs get; RecordingMidiCallback records what inputs get. The last two tests check that
 * MidiPorts::current() is the platform's JuceMidiPorts unless a ScopedMidiPortsReplacement is
 * alive, and that the platform ports refuse indices outside their lists.
 */
#include "platform/JuceMidiPorts.h"
#include "platform/VirtualMidiPorts.h"
#include "support/RecordingMidiCallback.h"
#include "support/ScopedMidiPortsReplacement.h"
#include <gtest/gtest.h>

namespace
{
    juce::MidiMessage noteOn (int note)
    {
        // The note is masked to 0..127, so larger numbers wrap: noteOn (200) carries note 72. The
        // 500-message input test depends on this when it compares against i & 0x7f.
        return juce::MidiMessage (0x9f, note & 0x7f, 0x00);
    }

    // Collects what reaches an output endpoint, with the thread it came on.
    struct ReceivedMessages
    {
        // The returned function captures this, so the ReceivedMessages must outlive the output it
        // is registered on. It takes the lock because deliveries may come from threads other than
        // the reader's.
        VirtualMidiPorts::Receiver receiver()
        {
            return [this] (const juce::MidiMessage& m)
            {
                const juce::ScopedLock sl (lock);
                messages.add (m);
                threads.add (juce::Thread::getCurrentThreadId());
            };
        }

        // Copies the note numbers under the lock, so a reader never sees a half-added message.
        juce::Array<int> notes() const
        {
            const juce::ScopedLock sl (lock);
            juce::Array<int> result;

            for (const auto& m : messages)
                result.add (m.getNoteNumber());

            return result;
        }

        juce::CriticalSection lock;
        juce::Array<juce::MidiMessage> messages;
        // Parallel to messages: entry i is the thread that delivered message i.
        juce::Array<juce::Thread::ThreadID> threads;
    };

    class VirtualMidiPortsTest : public ::testing::Test
    {
    protected:
        // gtest builds a fresh fixture for each test, so every test starts with no endpoints
        // registered.
        VirtualMidiPorts ports;
    };
}

// Outputs and inputs are listed separately, each in the order they were added. Equal names and
// empty names are kept as separate entries.
TEST_F (VirtualMidiPortsTest, ListsPortsInRegistrationOrderKeepingDuplicatesAndBlankNames)
{
    ports.addOutput ("Sorvik Lumetra", nullptr);
    ports.addInput ("Input A");
    ports.addOutput ("", nullptr);
    ports.addOutput ("Sorvik Lumetra", nullptr);
    ports.addInput ("Input A");
    ports.addOutput ("Another", nullptr);

    EXPECT_EQ (ports.getOutputNames(), juce::StringArray ({ "Sorvik Lumetra", "", "Sorvik Lumetra", "Another" }));
    EXPECT_EQ (ports.getInputNames(), juce::StringArray ({ "Input A", "Input A" }));
}

TEST_F (VirtualMidiPortsTest, OutputsDeliverEveryMessageInOrderOnTheSendersThread)
{
    ReceivedMessages first, second;
    // Two outputs with the same name, so the test can show that delivery follows the index and not
    // the name.
    ports.addOutput ("Twin", first.receiver());
    ports.addOutput ("Twin", second.receiver());

    // Index 1 is the second "Twin" registration; only second should receive.
    auto port = ports.openOutput (1);
    ASSERT_NE (port, nullptr);

    port->sendMessageNow (noteOn (1));

    juce::MidiBuffer buffer;
    buffer.addEvent (noteOn (2), 0);
    buffer.addEvent (noteOn (3), 0);
    buffer.addEvent (noteOn (4), 0);
    port->sendBlockOfMessagesNow (buffer);

    buffer.clear();
    buffer.addEvent (noteOn (5), 0);
    // Three send paths are used (single message, block, and the sendMidiBufferNow helper), and all
    // five notes must arrive in sending order.
    sendMidiBufferNow (*port, buffer);

    // The notes are checked right after sending, with no wait, so delivery to an output has to be
    // finished before each send returns.
    EXPECT_EQ (second.notes(), juce::Array<int> ({ 1, 2, 3, 4, 5 }));
    EXPECT_TRUE (first.messages.isEmpty());

    for (auto thread : second.threads)
        EXPECT_EQ (thread, juce::Thread::getCurrentThreadId());
}

TEST_F (VirtualMidiPortsTest, OpeningFailsOutOfRangeWithoutCallbackAndWhileRefusing)
{
    const auto out = ports.addOutput ("Out", nullptr);
    const auto in = ports.addInput ("In");
    RecordingMidiCallback callback;

    // With one port of each kind, index -1 and index 1 are both out of range.
    EXPECT_EQ (ports.openOutput (-1), nullptr);
    EXPECT_EQ (ports.openOutput (1), nullptr);
    EXPECT_EQ (ports.openInput (1, &callback), nullptr);
    // A valid index still fails when no callback is given.
    EXPECT_EQ (ports.openInput (0, nullptr), nullptr);

    ports.setRefusesToOpen (out, true);
    ports.setRefusesToOpen (in, true);
    EXPECT_EQ (ports.openOutput (0), nullptr);
    EXPECT_EQ (ports.openInput (0, &callback), nullptr);
    // A port that refuses to open stays in the name list.
    EXPECT_EQ (ports.getOutputNames(), juce::StringArray ("Out"));

    ports.setRefusesToOpen (out, false);
    ports.setRefusesToOpen (in, false);
    EXPECT_NE (ports.openOutput (0), nullptr);
    EXPECT_NE (ports.openInput (0, &callback), nullptr);
}

TEST_F (VirtualMidiPortsTest, CountsOpenPorts)
{
    const auto out = ports.addOutput ("Out", nullptr);
    const auto in = ports.addInput ("In");
    RecordingMidiCallback callback;

    // Each open counts on its own: two opens of the same output give a count of 2.
    auto a = ports.openOutput (0);
    auto b = ports.openOutput (0);
    auto c = ports.openInput (0, &callback);
    EXPECT_EQ (ports.getNumOpenPorts (out), 2);
    EXPECT_EQ (ports.getNumOpenPorts (in), 1);

    // Releasing the unique_ptr closes that opened port and lowers the count, while b stays open.
    a.reset();
    c.reset();
    EXPECT_EQ (ports.getNumOpenPorts (out), 1);
    EXPECT_EQ (ports.getNumOpenPorts (in), 0);
}

TEST_F (VirtualMidiPortsTest, VanishedPortsAreGoneAndTheirOpenedPortsGoDead)
{
    ReceivedMessages received, reborn;
    const auto out = ports.addOutput ("Device", received.receiver());
    const auto in = ports.addInput ("Device");
    ports.addOutput ("Other", nullptr);

    RecordingMidiCallback callback;
    auto output = ports.openOutput (0);
    auto input = ports.openInput (0, &callback);
    ASSERT_NE (output, nullptr);
    ASSERT_NE (input, nullptr);
    input->start();

    ports.remove (out);
    ports.remove (in);
    // Removing the same id a second time must be harmless.
    ports.remove (in);

    EXPECT_EQ (ports.getOutputNames(), juce::StringArray ("Other"));
    EXPECT_TRUE (ports.getInputNames().isEmpty());
    EXPECT_EQ (ports.getNumOpenPorts (out), 0);
    // Once the only input is gone, index 0 no longer opens anything.
    EXPECT_EQ (ports.openInput (0, &callback), nullptr);

    output->sendMessageNow (noteOn (1));
    // The input was started before removal, so the only thing keeping this push from reaching the
    // callback is the removal.
    ports.push (in, noteOn (2));
    EXPECT_TRUE (received.messages.isEmpty());

    // The same name appearing again is a new port: the old handle does not reach it.
    ports.addOutput ("Device", reborn.receiver());
    output->sendMessageNow (noteOn (3));
    EXPECT_TRUE (reborn.messages.isEmpty());

    // Input delivery happens off the calling thread, so the test waits a little to give any late
    // delivery the chance to show up.
    juce::Thread::sleep (50);
    EXPECT_EQ (callback.getNumMessages(), 0);
}

// 500 pushes are made from the message thread. Both started ports must get all of them in order,
// and none on the message thread.
TEST_F (VirtualMidiPortsTest, InputsDeliverInOrderOffTheMessageThreadToEveryStartedPort)
{
    const auto in = ports.addInput ("In");
    RecordingMidiCallback first, second;
    auto a = ports.openInput (0, &first);
    auto b = ports.openInput (0, &second);
    a->start();
    b->start();

    // Without this assertion the off-message-thread check below would prove nothing, because the
    // pushes have to come from the message thread.
    ASSERT_TRUE (juce::MessageManager::getInstance()->isThisTheMessageThread());

    for (int i = 0; i < 500; ++i)
        ports.push (in, noteOn (i));

    // The test requires each callback to report all 500 messages before the order is checked;
    // notes from 128 on wrap through the mask in noteOn.
    ASSERT_TRUE (first.waitForMessages (500));
    ASSERT_TRUE (second.waitForMessages (500));

    const auto messages = first.getMessages();

    for (int i = 0; i < 500; ++i)
        EXPECT_EQ (messages[i].getNoteNumber(), i & 0x7f);

    EXPECT_FALSE (first.anyArrivedOnMessageThread());
    EXPECT_FALSE (second.anyArrivedOnMessageThread());
}

// Pushes made before start and while stopped are dropped, not held back for later: only notes 2
// and 4 may arrive.
TEST_F (VirtualMidiPortsTest, InputsDeliverOnlyBetweenStartAndStop)
{
    const auto in = ports.addInput ("In");
    RecordingMidiCallback callback;
    auto input = ports.openInput (0, &callback);

    ports.push (in, noteOn (1));
    input->start();
    ports.push (in, noteOn (2));
    ASSERT_TRUE (callback.waitForMessages (1));

    input->stop();
    ports.push (in, noteOn (3));
    input->start();
    ports.push (in, noteOn (4));
    ASSERT_TRUE (callback.waitForMessages (2));

    // Gives a dropped note 1 or 3 time to arrive late, which would make the count exceed 2.
    juce::Thread::sleep (50);
    const auto messages = callback.getMessages();
    ASSERT_EQ (messages.size(), 2);
    EXPECT_EQ (messages[0].getNoteNumber(), 2);
    EXPECT_EQ (messages[1].getNoteNumber(), 4);
}

TEST_F (VirtualMidiPortsTest, StopAndCloseWaitForADeliveryInProgressAndEndDelivery)
{
    // Runs once ending delivery with stop and once by destroying the opened port.
    for (const bool closeInsteadOfStop : { false, true })
    {
        const auto in = ports.addInput ("In");
        RecordingMidiCallback callback;
        std::atomic<bool> inCallback { false };

        // The callback raises the flag for 5 ms while it runs, so if stop or close returned during
        // a delivery, the flag would still be set afterwards.
        callback.onMessage = [&] (const juce::MidiMessage&)
        {
            inCallback = true;
            juce::Thread::sleep (5);
            inCallback = false;
        };

        auto input = ports.openInput (0, &callback);
        input->start();

        std::atomic<bool> pushing { true };
        // The pusher keeps feeding the input every millisecond, so a delivery is likely to be
        // under way when delivery is ended.
        std::thread pusher ([&] { for (int i = 0; pushing; ++i) { ports.push (in, noteOn (i)); juce::Thread::sleep (1); } });

        ASSERT_TRUE (callback.waitForMessages (3));

        if (closeInsteadOfStop)
            input.reset();
        else
            input->stop();

        // Checks that stop or close waited for the callback in progress to finish.
        EXPECT_FALSE (inCallback.load());
        const auto countAtStop = callback.getNumMessages();
        juce::Thread::sleep (60);
        pushing = false;
        pusher.join();

        // The pusher went on for 60 ms after delivery ended, and not one more message may have
        // arrived.
        EXPECT_EQ (callback.getNumMessages(), countAtStop);
        // Removes the input so the next pass finds its own new "In" at input index 0, not this
        // one.
        ports.remove (in);
    }
}

TEST_F (VirtualMidiPortsTest, AReceiverMayRemoveItsOwnPort)
{
    VirtualMidiPorts::EndpointId out = 0;
    int received = 0;
    // The lambda captures out by reference, so it sees the id assigned here. It removes its own
    // port during a delivery, which must neither hang nor fail.
    out = ports.addOutput ("Leaves", [&] (const juce::MidiMessage&) { ++received; ports.remove (out); });

    auto port = ports.openOutput (0);
    port->sendMessageNow (noteOn (1));
    port->sendMessageNow (noteOn (2));

    // The second send finds its endpoint removed, so only one delivery happened.
    EXPECT_EQ (received, 1);
    EXPECT_TRUE (ports.getOutputNames().isEmpty());
}

// One thread adds, removes and pushes in a loop while the main thread opens and sends. The test
// passes if nothing breaks, and it ends with no outputs because every add is paired with a remove.
TEST_F (VirtualMidiPortsTest, SurvivesPortsComingAndGoingWhileInUse)
{
    const auto in = ports.addInput ("In");
    RecordingMidiCallback callback;
    auto input = ports.openInput (0, &callback);
    input->start();

    std::atomic<bool> running { true };
    std::thread churn ([&]
    {
        while (running)
        {
            const auto out = ports.addOutput ("Churn", [] (const juce::MidiMessage&) {});
            ports.remove (out);
            ports.push (in, noteOn (1));
        }
    });

    for (int i = 0; i < 2000; ++i)
        if (auto port = ports.openOutput (0))
            port->sendMessageNow (noteOn (2));

    running = false;
    churn.join();
    EXPECT_TRUE (ports.getOutputNames().isEmpty());
}

TEST (MidiPorts, CurrentIsThePlatformsUnlessReplaced)
{
    EXPECT_NE (dynamic_cast<JuceMidiPorts*> (&MidiPorts::current()), nullptr);

    VirtualMidiPorts ports;
    {
        ScopedMidiPortsReplacement replacement (ports);
        // While the replacement is alive, current() returns the virtual ports themselves.
        EXPECT_EQ (&MidiPorts::current(), &ports);
    }

    // Leaving the scope restores the platform's ports.
    EXPECT_NE (dynamic_cast<JuceMidiPorts*> (&MidiPorts::current()), nullptr);
}

TEST (MidiPorts, ThePlatformsPortsRefuseIndicesOutsideTheirLists)
{
    JuceMidiPorts ports;
    RecordingMidiCallback callback;

    EXPECT_EQ (ports.openOutput (-1), nullptr);
    // A list's size is one past its last index, so it must be refused however many devices the
    // machine has.
    EXPECT_EQ (ports.openOutput (ports.getOutputNames().size()), nullptr);
    EXPECT_EQ (ports.openInput (ports.getInputNames().size(), &callback), nullptr);
}
