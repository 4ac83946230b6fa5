/*
 * Makes a loopback TCP port whose connects stall. The constructor binds a listener to a free port
 * with a backlog of zero and never accepts on it. It then calls fillAcceptQueue, which opens
 * non-blocking client connections one by one until a connect no longer completes within 200 ms.
 * The connections that did complete are kept in queuedConnections, so the queue stays full for the
 * object's lifetime. The port is read back with getsockname because the bind asks for port 0.
 */
#include "support/FullAcceptQueueListener.h"
#include "support/LoopbackHttpListener.h"
#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>

namespace
{
    // connected when the handshake finished, stalled when poll saw no writability in time, refused
    // for every other result.
    enum class ConnectOutcome { connected, stalled, refused };

    sockaddr_in loopbackAddress (int port)
    {
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons ((uint16_t) port);
        address.sin_addr.s_addr = htonl (INADDR_LOOPBACK);
        return address;
    }

    // Starts a connect of the socket to the port and waits for it at most the given time.
    ConnectOutcome connectWithin (const ScopedFileDescriptor& socket, int port, int timeoutMs)
    {
        const auto address = loopbackAddress (port);

        // On a non-blocking socket, connect returns 0 when it finished at once; -1 with
        // EINPROGRESS means the handshake is still under way.
        if (::connect (socket.get(), reinterpret_cast<const sockaddr*> (&address), sizeof (address)) == 0)
            return ConnectOutcome::connected;

        if (errno != EINPROGRESS)
            return ConnectOutcome::refused;

        pollfd writable { socket.get(), POLLOUT, 0 };

        // poll returns 0 only when the timeout ran out with the socket still not writable, which
        // is how a dropped SYN shows here.
        if (::poll (&writable, 1, timeoutMs) == 0)
            return ConnectOutcome::stalled;

        int error = 0;
        socklen_t errorSize = sizeof (error);
        // Writability alone does not mean success: SO_ERROR holds the result of the pending
        // connect, 0 when it succeeded.
        const auto gotError = ::getsockopt (socket.get(), SOL_SOCKET, SO_ERROR, &error, &errorSize) == 0;

        return gotError && error == 0 ? ConnectOutcome::connected : ConnectOutcome::refused;
    }
}

FullAcceptQueueListener::FullAcceptQueueListener()
    : listener (::socket (AF_INET, SOCK_STREAM, 0))
{
    auto address = loopbackAddress (0);
    auto addressSize = (socklen_t) sizeof (address);

    // The smallest backlog: the queue holds a connection or two.
    if (! listener.isOpen()
        || ::bind (listener.get(), reinterpret_cast<const sockaddr*> (&address), addressSize) != 0
        || ::listen (listener.get(), 0) != 0
        || ::getsockname (listener.get(), reinterpret_cast<sockaddr*> (&address), &addressSize) != 0)
        throw std::runtime_error ("cannot listen on 127.0.0.1");

    // sin_port is in network order; ntohs turns it into the port number the kernel chose.
    port = ntohs (address.sin_port);
    fillAcceptQueue();
}

juce::String FullAcceptQueueListener::getBaseUrl() const
{
    return LoopbackHttpListener::baseUrlOf (port);
}

// Connects until a connect stalls: the connections made so far fill the queue and are held.
void FullAcceptQueueListener::fillAcceptQueue()
{
    // The attempts are capped at 16, so a queue that never fills makes the constructor throw
    // instead of looping for ever.
    for (int attempt = 0; attempt < 16; ++attempt)
    {
        ScopedFileDescriptor connection (::socket (AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));

        switch (connectWithin (connection, port, 200))
        {
            case ConnectOutcome::stalled:   return;
            case ConnectOutcome::refused:   throw std::runtime_error ("a connect to the full queue was refused, not stalled");
            // The connection is moved into the vector so its descriptor stays open and keeps its
            // slot in the queue; a stalled one goes out of scope at the return and is closed.
            case ConnectOutcome::connected: queuedConnections.push_back (std::move (connection)); break;
        }
    }

    throw std::runtime_error ("the accept queue on 127.0.0.1 does not fill");
}
