/*
 * Tests single-instance hand-off. The first object for an application name becomes the running
 * instance, and `handToRunningInstance` returns false for it. Any later object with the same name
 * returns true and passes its command line to that instance's receiver, which is called on the
 * message thread. The tests cover delivery order, names kept apart by application and by
 * `DISPLAY`, taking over after the running instance ends, and a socket holder in another process
 * that never answers.
 */
#include "platform/SingleInstanceHandOff.h"
#include <gtest/gtest.h>

#include <csignal>
#include <cstddef>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
    // Runs the JUCE message loop in 10 ms slices until `done` holds or the timeout passes. It
    // checks `done` once more at the end, so a condition met during the last slice still counts as
    // success.
    bool runMessageLoopUntil (const std::function<bool()>& done, int timeoutMs = 5000)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

        while (! done() && juce::Time::getMillisecondCounter() < end)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

        return done();
    }

    // What reached a running instance, and whether each arrived on the message thread.
    struct ReceivedCommandLines
    {
        // The receiver captures `this`, so this struct must outlive every `SingleInstanceHandOff`
        // given the receiver. The fixture member outlives the objects that are local to a test
        // body.
        SingleInstanceHandOff::Receiver receiver()
        {
            return [this] (const juce::String& line)
            {
                lines.add (line);
                onMessageThread.add (juce::MessageManager::existsAndIsCurrentThread());
            };
        }

        juce::StringArray lines;
        juce::Array<bool> onMessageThread;
    };

    // A process that holds the socket name, listening but never answering, until it is killed.
    class SilentHolderProcess final
    {
    public:
        // Binds a stream socket in the Linux abstract namespace: `sun_path[0]` stays zero and the
        // name follows it without a terminator. A 10-byte name gives a length of `offsetof
        // (sun_path) + 11`.
        explicit SilentHolderProcess (const juce::String& socketName)
        {
            sockaddr_un address {};
            address.sun_family = AF_UNIX;
            const auto utf8 = socketName.toRawUTF8();
            const auto bytes = std::strlen (utf8);
            std::memcpy (address.sun_path + 1, utf8, bytes);
            const auto length = (socklen_t) (offsetof (sockaddr_un, sun_path) + 1 + bytes);

            // The pipe makes the parent wait until the child has bound and listened. If the fork
            // fails, the parent closes the only write end, so `read` sees end of file and `bound`
            // stays false.
            int ready[2];
            EXPECT_EQ (::pipe (ready), 0);

            pid = ::fork();

            // The child listens with a backlog but never accepts, so connections queue unanswered
            // until the child is killed.
            if (pid == 0)
            {
                const auto fd = ::socket (AF_UNIX, SOCK_STREAM, 0);
                const char ok = ::bind (fd, reinterpret_cast<sockaddr*> (&address), length) == 0
                                   && ::listen (fd, 8) == 0;
                [[maybe_unused]] const auto written = ::write (ready[1], &ok, 1);

                for (;;)
                    ::pause();
            }

            ::close (ready[1]);
            char ok = 0;
            bound = ::read (ready[0], &ok, 1) == 1 && ok;
            ::close (ready[0]);
        }

        ~SilentHolderProcess()   { kill(); }

        // Safe to call twice: the destructor calls it again after a test's explicit kill, and
        // `pid` reset to -1 makes the second call do nothing.
        void kill()
        {
            if (pid > 0)
            {
                ::kill (pid, SIGKILL);
                ::waitpid (pid, nullptr, 0);
                pid = -1;
            }
        }

        bool bound = false;

    private:
        pid_t pid = -1;
    };

    class SingleInstanceHandOffTest : public ::testing::Test
    {
    protected:
        // A fresh UUID in the name keeps each test's socket apart from other tests and from other
        // runs.
        const juce::String applicationName { "Hand-off test " + juce::Uuid().toString() };
        ReceivedCommandLines received;
    };
}

TEST_F (SingleInstanceHandOffTest, LaterLaunchesHandTheirCommandLinesToTheRunningInstanceInOrder)
{
    SingleInstanceHandOff running (applicationName);
    ASSERT_FALSE (running.handToRunningInstance ("first", received.receiver()));

    // Each repetition is 22 UTF-8 bytes with quotes and multibyte characters, so the line is
    // 440,000 bytes. The empty string checks that an empty command line is delivered too.
    const auto longLine = juce::String::repeatedString ("\"Mapping ä ✓.vexa\" ", 20000);
    const juce::StringArray launches { "", "--open \"My Mappings/user one.vexa\"", longLine };

    for (const auto& line : launches)
    {
        SingleInstanceHandOff launch (applicationName);
        // A launch that hands off must never call its own receiver.
        EXPECT_TRUE (launch.handToRunningInstance (line, [] (const juce::String&) { ADD_FAILURE() << "a launch that handed off received a command line"; }));
    }

    ASSERT_TRUE (runMessageLoopUntil ([this] { return received.lines.size() >= 3; }));
    EXPECT_EQ (received.lines, launches);
    EXPECT_EQ (received.onMessageThread, juce::Array<bool> ({ true, true, true }));
}

TEST_F (SingleInstanceHandOffTest, OtherApplicationsAndOtherDisplaysEachHaveTheirOwnRunningInstance)
{
    // The socket name is taken from `DISPLAY` when each object is built, so the variable is
    // changed between constructions and restored before the checks.
    const auto originalDisplay = juce::SystemStats::getEnvironmentVariable ("DISPLAY", {});

    ::setenv ("DISPLAY", ":71", 1);
    SingleInstanceHandOff onFirstDisplay (applicationName);
    SingleInstanceHandOff otherApplication (applicationName + " other");

    ::setenv ("DISPLAY", ":72", 1);
    SingleInstanceHandOff onSecondDisplay (applicationName);

    ::setenv ("DISPLAY", originalDisplay.toRawUTF8(), 1);

    // Each of the three objects finds no running instance, so each becomes one.
    EXPECT_FALSE (onFirstDisplay.handToRunningInstance ({}, received.receiver()));
    EXPECT_FALSE (otherApplication.handToRunningInstance ({}, received.receiver()));
    EXPECT_FALSE (onSecondDisplay.handToRunningInstance ({}, received.receiver()));

    EXPECT_TRUE (onFirstDisplay.getSocketName().contains (juce::String ((int) ::geteuid())));
    EXPECT_NE (onFirstDisplay.getSocketName(), onSecondDisplay.getSocketName());
}

TEST_F (SingleInstanceHandOffTest, ALaunchAfterTheRunningInstanceEndedBecomesTheRunningInstance)
{
    {
        // Destroying the only instance releases the name, so the next object built with it becomes
        // the running instance.
        SingleInstanceHandOff ended (applicationName);
        ASSERT_FALSE (ended.handToRunningInstance ({}, [] (const juce::String&) {}));
    }

    SingleInstanceHandOff running (applicationName);
    ASSERT_FALSE (running.handToRunningInstance ({}, received.receiver()));

    SingleInstanceHandOff launch (applicationName);
    // A launch that is expected to hand off may pass a null receiver.
    EXPECT_TRUE (launch.handToRunningInstance ("again", nullptr));
    ASSERT_TRUE (runMessageLoopUntil ([this] { return ! received.lines.isEmpty(); }));
    EXPECT_EQ (received.lines, juce::StringArray ("again"));
}

TEST_F (SingleInstanceHandOffTest, AHolderThatNeverAnswersKeepsLaunchesOutUntilItIsKilled)
{
    // A temporary object supplies only the socket name; the holder binds that name before any
    // `SingleInstanceHandOff` with it does.
    SilentHolderProcess holder (SingleInstanceHandOff (applicationName).getSocketName());
    ASSERT_TRUE (holder.bound);

    SingleInstanceHandOff blocked (applicationName);
    // The name is taken, so the launch counts as handed off even though nothing reads "lost". The
    // final check shows that "lost" never reached any receiver.
    EXPECT_TRUE (blocked.handToRunningInstance ("lost", received.receiver()));

    // Killing the holder frees the abstract name, so `afterCrash` becomes the running instance.
    holder.kill();

    SingleInstanceHandOff afterCrash (applicationName);
    EXPECT_FALSE (afterCrash.handToRunningInstance ({}, received.receiver()));

    SingleInstanceHandOff launch (applicationName);
    EXPECT_TRUE (launch.handToRunningInstance ("after the crash", nullptr));
    ASSERT_TRUE (runMessageLoopUntil ([this] { return ! received.lines.isEmpty(); }));
    EXPECT_EQ (received.lines, juce::StringArray ("after the crash"));
}
