/*
 * Creates a named pipe, a character device node or a UNIX-domain socket at a given path, each
 * reporting success as a bool. OpenCounter reads the inotify open events of one path and keeps a
 * running total across calls.
 */
#include "support/NonRegularFiles.h"
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

bool makeNamedPipe (const juce::File& file)
{
    return ::mkfifo (file.getFullPathName().toRawUTF8(), 0600) == 0;
}

bool makeNullDevice (const juce::File& file)
{
    return ::mknod (file.getFullPathName().toRawUTF8(), S_IFCHR | 0666, makedev (1, 3)) == 0;
}

bool makeSocketFile (const juce::File& file)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const auto path = file.getFullPathName();

    // sun_path must hold the path and its terminating zero, so a path whose UTF-8 length fills the
    // array is refused.
    if (path.getNumBytesAsUTF8() >= sizeof (address.sun_path))
        return false;

    path.copyToUTF8 (address.sun_path, sizeof (address.sun_path));

    // The socket file stays when the socket closes.
    const auto fd = ::socket (AF_UNIX, SOCK_STREAM, 0);
    // The bind is what creates the socket file in the file system.
    const auto bound = fd >= 0 && ::bind (fd, reinterpret_cast<const sockaddr*> (&address), sizeof (address)) == 0;

    if (fd >= 0)
        ::close (fd);

    return bound;
}

OpenCounter::OpenCounter (const juce::File& file)
    : descriptor (::inotify_init1 (IN_NONBLOCK | IN_CLOEXEC))
{
    // When the watch cannot be added, the descriptor is closed and set to -1, so getNumOpens then
    // reports -1.
    if (descriptor >= 0 && ::inotify_add_watch (descriptor, file.getFullPathName().toRawUTF8(), IN_OPEN) < 0)
    {
        ::close (descriptor);
        descriptor = -1;
    }
}

OpenCounter::~OpenCounter()
{
    if (descriptor >= 0)
        ::close (descriptor);
}

int OpenCounter::getNumOpens()
{
    if (descriptor < 0)
        return -1;

    alignas (inotify_event) char events[4096];

    // The descriptor is non-blocking, so read returns -1 once no events are queued, which ends the
    // loop with the total; a full buffer is simply followed by another read.
    for (;;)
    {
        const auto numRead = ::read (descriptor, events, sizeof (events));

        if (numRead <= 0)
            return numOpens;

        for (auto offset = (ssize_t) 0; offset < numRead;)
        {
            const auto* event = reinterpret_cast<const inotify_event*> (events + offset);
            numOpens += (event->mask & IN_OPEN) != 0 ? 1 : 0;
            // Each event is followed by len bytes of name, so the next event starts after both; an
            // event with no name moves on by sizeof (inotify_event).
            offset += (ssize_t) (sizeof (inotify_event) + event->len);
        }
    }
}
