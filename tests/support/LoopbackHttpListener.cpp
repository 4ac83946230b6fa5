#include "support/LoopbackHttpListener.h"
#include <csignal>

namespace
{
    constexpr int ioTimeoutMs = 5000;

    // Reads until the request's head has arrived, so that closing the connection after the answer
    // does not reset it before the client has read everything. Empty when no whole head comes.
    juce::String readRequestHead (juce::StreamingSocket& connection)
    {
        juce::MemoryBlock head;
        char buffer[1024];

        while (! head.toString().contains ("\r\n\r\n"))
        {
            if (head.getSize() >= 65536 || connection.waitUntilReady (true, ioTimeoutMs) != 1)
                return {};

            const auto numRead = connection.read (buffer, (int) sizeof (buffer), false);

            if (numRead <= 0)
                return {};

            head.append (buffer, (size_t) numRead);
        }

        return head.toString();
    }
}

LoopbackHttpListener::LoopbackHttpListener (Answer answerToGive)
    : juce::Thread ("Loopback HTTP listener"),
      answer (std::move (answerToGive))
{
    // A client may close its connection before it has read the whole answer.
    std::signal (SIGPIPE, SIG_IGN);

    if (! listener.createListener (0, "127.0.0.1"))
        throw std::runtime_error ("cannot listen on 127.0.0.1");

    startThread();
}

LoopbackHttpListener::~LoopbackHttpListener()
{
    stopThread (ioTimeoutMs * 2);
}

juce::String LoopbackHttpListener::getBaseUrl() const
{
    return baseUrlOf (listener.getBoundPort());
}

juce::String LoopbackHttpListener::baseUrlOf (int port)
{
    return "http://127.0.0.1:" + juce::String (port) + "/";
}

bool LoopbackHttpListener::writeAll (juce::StreamingSocket& connection, const void* data, size_t numBytes)
{
    for (size_t written = 0; written < numBytes;)
    {
        if (connection.waitUntilReady (false, ioTimeoutMs) != 1)
            return false;

        const auto numWritten = connection.write (static_cast<const char*> (data) + written, (int) (numBytes - written));

        if (numWritten <= 0)
            return false;

        written += (size_t) numWritten;
    }

    return true;
}

void LoopbackHttpListener::run()
{
    while (! threadShouldExit())
    {
        if (listener.waitUntilReady (true, 50) != 1)
            continue;

        if (const std::unique_ptr<juce::StreamingSocket> connection { listener.waitForNextConnection() })
            answer (*connection, readRequestHead (*connection));
    }
}
