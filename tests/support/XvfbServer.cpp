/*
 * Starts an Xvfb server that writes its display number to a pipe once it accepts clients, and
 * turns that number into ":N". A failed pipe, a process that didn't start, 20 seconds without a
 * line, or output that isn't a plain number all leave the display name empty.
 */
#include "support/XvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace
{
    // Reads what the server writes to its -displayfd pipe once it is ready: the display number.
    juce::String readDisplayNumber (int fd, int timeoutMs)
    {
        juce::String number;
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

        for (;;)
        {
            // The time left is recomputed before each byte, so the whole line shares one deadline.
            const auto left = (int) end - (int) juce::Time::getMillisecondCounter();
            pollfd p { fd, POLLIN, 0 };
            char c = 0;

            // A timeout, poll error, end of file or failed read gives an empty string, even after
            // some digits have arrived.
            if (left <= 0 || ::poll (&p, 1, left) <= 0 || ::read (fd, &c, 1) != 1)
                return {};

            if (c == '\n')
                return number;

            number << c;
        }
    }
}

XvfbServer::XvfbServer (const juce::File& logFile)
{
    int ready[2];

    if (::pipe (ready) != 0)
        return;

    ::fcntl (ready[0], F_SETFD, FD_CLOEXEC);

    // The write end is passed by its descriptor number so the server can write to it.
    process = std::make_unique<SpawnedProcess> (juce::StringArray { "Xvfb", "-displayfd", juce::String (ready[1]),
                                                                    "-screen", "0", "1280x1024x24", "-nolisten", "tcp" },
                                                juce::StringArray { "PATH=" + juce::SystemStats::getEnvironmentVariable ("PATH", "/usr/bin:/bin") },
                                                logFile);
    ::close (ready[1]);

    // With the parent's write end closed, a server that exits early makes the read see end of file
    // at once instead of waiting out the 20 seconds.
    const auto number = process->wasStarted() ? readDisplayNumber (ready[0], 20000) : juce::String();
    ::close (ready[0]);

    if (number.containsOnly ("0123456789") && number.isNotEmpty())
        displayName = ":" + number;
}
