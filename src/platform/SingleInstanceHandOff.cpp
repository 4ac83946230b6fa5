/*
 * Keeps a single instance per user and display with a Unix socket in the abstract namespace.
 * handToRunningInstance first tries to listen on the name. If that succeeds, this process becomes
 * the running instance. Its Listener thread accepts connections, checks the peer's user id, reads
 * a command line until the peer half-closes, posts it through callAsync to deliver on the message
 * thread and replies with one acknowledgement byte. If the name is taken, the launch connects,
 * sends its command line, half-closes and waits for that byte, retrying every 20 ms for up to
 * three seconds. Each blocking step waits through poll with a bounded timeout.
 */
#include "platform/SingleInstanceHandOff.h"
#include "platform/ScopedFileDescriptor.h"

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
    constexpr juce::uint32 handOffWaitMs = 3000;    // how long a launch keeps trying to reach the running instance
    constexpr int transferWaitMs = 1000;            // longest pause within one hand-off
    // receiveAll stops reading past this many bytes, so one connection can grow the buffer by at
    // most this plus one 4096-byte read.
    constexpr size_t maxCommandLineBytes = 1 << 20;
    // handOff counts a hand-off as done only when this exact byte comes back.
    constexpr char acknowledgement = 0x06;

    ScopedFileDescriptor newSocket()
    {
        // SOCK_CLOEXEC keeps the descriptor from passing into programs this process starts with
        // exec.
        return ScopedFileDescriptor (::socket (AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    }

    // An address in the abstract namespace: a zero byte, then the name (not zero-terminated).
    struct AbstractAddress
    {
        explicit AbstractAddress (const juce::String& name)
        {
            address.sun_family = AF_UNIX;
            const auto utf8 = name.toRawUTF8();
            // One byte of sun_path holds the leading zero, so a name longer than the rest is
            // clipped.
            const auto bytes = juce::jmin (std::strlen (utf8), sizeof (address.sun_path) - 1);
            std::memcpy (address.sun_path + 1, utf8, bytes);
            // The length counts only the bytes used, because abstract names are not
            // zero-terminated and trailing zeros would become part of the name; on Linux "App"
            // gives 2 + 1 + 3 = 6.
            length = (socklen_t) (offsetof (sockaddr_un, sun_path) + 1 + bytes);
        }

        const sockaddr* get() const noexcept        { return reinterpret_cast<const sockaddr*> (&address); }

        sockaddr_un address {};
        socklen_t length = 0;
    };

    bool waitFor (int fd, short events, int timeoutMs)
    {
        pollfd p { fd, events, 0 };

        for (;;)
        {
            // A signal interruption restarts poll with the full timeout. Any other error or a
            // timeout gives false. A ready descriptor, including one with an error or hang-up
            // pending, gives true, and the next send or recv reports which.
            const auto result = ::poll (&p, 1, timeoutMs);

            if (result >= 0 || errno != EINTR)
                return result > 0;
        }
    }

    bool isSameUser (int fd)
    {
        ucred credentials {};
        auto size = (socklen_t) sizeof (credentials);

        // SO_PEERCRED gives the peer's credentials, and these are compared with this process's
        // effective uid, so a socket held by another user is neither sent to nor served.
        return ::getsockopt (fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0
            && credentials.uid == ::geteuid();
    }

    bool sendAll (int fd, const char* data, size_t size)
    {
        while (size > 0)
        {
            if (! waitFor (fd, POLLOUT, transferWaitMs))
                return false;

            // MSG_NOSIGNAL makes a peer that has closed produce an error instead of a SIGPIPE.
            const auto sent = ::send (fd, data, size, MSG_NOSIGNAL);

            // EINTR, and a send of zero bytes, just go round the loop again.
            if (sent < 0 && errno != EINTR)
                return false;

            if (sent > 0)
            {
                data += sent;
                size -= (size_t) sent;
            }
        }

        return true;
    }

    // Reads until the peer closes its side; false on a stall, an error or an oversized message.
    bool receiveAll (int fd, juce::MemoryBlock& data)
    {
        char buffer[4096];

        for (;;)
        {
            if (! waitFor (fd, POLLIN, transferWaitMs))
                return false;

            const auto received = ::recv (fd, buffer, sizeof (buffer), 0);

            // Zero means the peer shut down its writing side, which marks the end of the command
            // line.
            if (received == 0)
                return true;

            if (received < 0 && errno != EINTR)
                return false;

            if (received > 0)
                data.append (buffer, (size_t) received);

            // The check comes after appending, so the limit can be passed by part of one read
            // before the transfer is refused.
            if (data.getSize() > maxCommandLineBytes)
                return false;
        }
    }

    // A socket listening on the name, or an invalid one with the reason in bindError.
    ScopedFileDescriptor listenOn (const juce::String& name, int& bindError)
    {
        auto socket = newSocket();
        const AbstractAddress address (name);

        if (! socket.isOpen()
             || ::bind (socket.get(), address.get(), address.length) != 0
             || ::listen (socket.get(), 8) != 0)
        {
            // errno is read straight after the failing call. EADDRINUSE means another process
            // already holds the name.
            bindError = errno;
            return ScopedFileDescriptor();
        }

        return socket;
    }

    // True once the instance listening on the name has taken the whole command line.
    bool handOff (const juce::String& name, const juce::String& commandLine)
    {
        auto socket = newSocket();
        const AbstractAddress address (name);

        // Checking the listener's user id keeps the command line from going to a listener run by
        // another user.
        if (! socket.isOpen()
             || ::connect (socket.get(), address.get(), address.length) != 0
             || ! isSameUser (socket.get()))
            return false;

        const auto utf8 = commandLine.toRawUTF8();

        // Shutting down the writing side is what makes the listener's recv return 0 and end the
        // message.
        if (! sendAll (socket.get(), utf8, std::strlen (utf8)) || ::shutdown (socket.get(), SHUT_WR) != 0)
            return false;

        char reply = 0;
        return waitFor (socket.get(), POLLIN, transferWaitMs)
            && ::recv (socket.get(), &reply, 1, 0) == 1
            && reply == acknowledgement;
    }

    juce::String socketNameFor (const juce::String& applicationName)
    {
        // With the uid and DISPLAY in the name, for example "Editor uid 1000 display :0", each
        // user and X display gets its own instance.
        const auto name = applicationName
                        + " uid " + juce::String ((int) ::geteuid())
                        + " display " + juce::SystemStats::getEnvironmentVariable ("DISPLAY", {});

        // The name must fit in sun_path less the leading zero. A longer name is replaced by the
        // hex form of its 64-bit hash, which always fits.
        if (std::strlen (name.toRawUTF8()) < sizeof (sockaddr_un::sun_path))
            return name;

        return juce::String::toHexString (name.hashCode64());
    }
}

//==============================================================================
// Accepts launches' connections on its own thread and posts what they send.
class SingleInstanceHandOff::Listener final : private juce::Thread
{
public:
    Listener (ScopedFileDescriptor listeningSocket, std::function<void (const juce::String&)> postCommandLine)
        : juce::Thread ("Single instance hand-off"),
          socket (std::move (listeningSocket)),
          post (std::move (postCommandLine))
    {
        // The thread starts here, so connections are served as soon as the listener exists.
        startThread();
    }

    ~Listener() override
    {
        // This allows 2 × 100 + 1000 = 1200 ms for the thread to see the exit flag, which run
        // checks after every poll interval between connections.
        stopThread (2 * pollIntervalMs + transferWaitMs);
    }

private:
    static constexpr int pollIntervalMs = 100;

    void run() override
    {
        while (! threadShouldExit())
            if (waitFor (socket.get(), POLLIN, pollIntervalMs))
                serve (ScopedFileDescriptor (::accept4 (socket.get(), nullptr, nullptr, SOCK_CLOEXEC)));
    }

    void serve (const ScopedFileDescriptor& client) const
    {
        juce::MemoryBlock data;

        if (! client.isOpen() || ! isSameUser (client.get()) || ! receiveAll (client.get(), data))
            return;

        // post runs on this thread. The acknowledgement goes out only after post returns, so a
        // launch ends only once its line has been queued. The bytes are decoded as UTF-8 of
        // exactly the received size, because the sender sends no terminating zero.
        post (juce::String::fromUTF8 (static_cast<const char*> (data.getData()), (int) data.getSize()));
        sendAll (client.get(), &acknowledgement, 1);
    }

    ScopedFileDescriptor socket;
    std::function<void (const juce::String&)> post;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Listener)
};

//==============================================================================
SingleInstanceHandOff::SingleInstanceHandOff (const juce::String& applicationName)
    : socketName (socketNameFor (applicationName))
{
}

SingleInstanceHandOff::~SingleInstanceHandOff()
{
    // The listener thread is stopped in the destructor body, before any member is destroyed. Calls
    // already queued through callAsync reach deliver only through the weak reference.
    listener.reset();
}

bool SingleInstanceHandOff::handToRunningInstance (const juce::String& commandLine, Receiver newReceiver)
{
    JUCE_ASSERT_MESSAGE_THREAD
    jassert (listener == nullptr);

    const auto deadline = juce::Time::getMillisecondCounter() + handOffWaitMs;

    for (;;)
    {
        auto bindError = 0;

        // Listening is tried first, so a free name is claimed at once and this process becomes the
        // running instance.
        if (auto socket = listenOn (socketName, bindError); socket.isOpen())
        {
            // The receiver is in place before the listener thread starts, so the first delivery
            // finds it.
            receiver = std::move (newReceiver);
            // A weak reference lets a queued call find that this object has been destroyed and do
            // nothing.
            juce::WeakReference<SingleInstanceHandOff> self (this);

            listener = std::make_unique<Listener> (std::move (socket), [self] (const juce::String& line)
            {
                juce::MessageManager::callAsync ([self, line]
                {
                    if (auto* handOff = self.get())
                        handOff->deliver (line);
                });
            });

            return false;
        }

        // On any other bind error this process runs as a normal instance with no listener, so
        // later launches are not handed to it.
        if (bindError != EADDRINUSE)
        {
            juce::Logger::writeToLog ("Cannot watch for other instances on \"" + socketName + "\": "
                                      + juce::String (std::strerror (bindError)));
            return false;
        }

        // If the holder has just exited, the next pass can bind the name itself.
        if (handOff (socketName, commandLine))
            return true;

        if (juce::Time::getMillisecondCounter() >= deadline)
        {
            juce::Logger::writeToLog ("Another instance holds \"" + socketName + "\" but does not answer");
            // The launch still ends, rather than start a second instance next to one that does not
            // answer.
            return true;
        }

        // Waiting 20 ms between tries gives at most about 150 tries before the deadline.
        juce::Thread::sleep (20);
    }
}

void SingleInstanceHandOff::deliver (const juce::String& commandLine)
{
    if (receiver != nullptr)
        receiver (commandLine);
}
