#include "support/ScriptedHttpServer.h"
#include <csignal>

namespace
{
    constexpr int ioTimeoutMs = 5000;

    // Reads until the request's head has arrived, so that closing the connection after the answer
    // does not reset it before the client has read everything.
    void readRequestHead (juce::StreamingSocket& connection)
    {
        juce::MemoryBlock head;
        char buffer[1024];

        while (! head.toString().contains ("\r\n\r\n") && head.getSize() < 65536
               && connection.waitUntilReady (true, ioTimeoutMs) == 1)
        {
            const auto numRead = connection.read (buffer, (int) sizeof (buffer), false);

            if (numRead <= 0)
                return;

            head.append (buffer, (size_t) numRead);
        }
    }
}

ScriptedHttpServer::ScriptedHttpServer (Reply replyToSend)
    : juce::Thread ("Scripted HTTP server"),
      reply (std::move (replyToSend))
{
    // A client goes when it has had enough, in the middle of a write.
    std::signal (SIGPIPE, SIG_IGN);

    if (! listener.createListener (0, "127.0.0.1"))
        throw std::runtime_error ("cannot listen on 127.0.0.1");

    startThread();
}

ScriptedHttpServer::~ScriptedHttpServer()
{
    stopThread (ioTimeoutMs * 2);
}

juce::String ScriptedHttpServer::getBaseUrl() const
{
    return "http://127.0.0.1:" + juce::String (listener.getBoundPort()) + "/";
}

void ScriptedHttpServer::setReply (Reply newReply)
{
    const juce::ScopedLock sl (replyLock);
    reply = std::move (newReply);
}

ScriptedHttpServer::Reply ScriptedHttpServer::getReply() const
{
    const juce::ScopedLock sl (replyLock);
    return reply;
}

juce::MemoryBlock ScriptedHttpServer::makeAnswer (const juce::String& headers, const juce::MemoryBlock& body)
{
    juce::MemoryOutputStream answer;
    answer << "HTTP/1.1 200 OK\r\n" << headers << "Connection: close\r\n\r\n" << body;
    return answer.getMemoryBlock();
}

void ScriptedHttpServer::run()
{
    while (! threadShouldExit())
    {
        if (listener.waitUntilReady (true, 50) != 1)
            continue;

        if (const std::unique_ptr<juce::StreamingSocket> connection { listener.waitForNextConnection() })
        {
            ++numConnections;
            readRequestHead (*connection);
            answer (*connection, getReply());
        }
    }
}

void ScriptedHttpServer::answer (juce::StreamingSocket& connection, const Reply& replyToSend)
{
    const auto pace = replyToSend.bytesPerSecond;

    if (! send (connection, static_cast<const char*> (replyToSend.bytes.getData()), replyToSend.bytes.getSize(), pace))
        return;

    const std::vector<char> block (4096, 'x');

    while (replyToSend.endless && send (connection, block.data(), block.size(), pace))
    {}
}

// Sends the bytes at the reply's pace; false when the client has gone or the server stops.
bool ScriptedHttpServer::send (juce::StreamingSocket& connection, const char* data, size_t numBytes, int bytesPerSecond)
{
    // A drip sends a tenth of a second's bytes ten times a second.
    const auto pieceSize = bytesPerSecond > 0 ? (size_t) juce::jmax (1, bytesPerSecond / 10) : numBytes;

    for (size_t sent = 0; sent < numBytes;)
    {
        if (threadShouldExit() || connection.waitUntilReady (false, ioTimeoutMs) != 1)
            return false;

        const auto numWritten = connection.write (data + sent, (int) juce::jmin (pieceSize, numBytes - sent));

        if (numWritten <= 0)
            return false;

        sent += (size_t) numWritten;
        numBytesSent += numWritten;

        if (bytesPerSecond > 0)
            wait (100);
    }

    return true;
}
