#include "support/ScriptedHttpServer.h"

ScriptedHttpServer::ScriptedHttpServer (Reply replyToSend)
    : reply (std::move (replyToSend))
{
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

void ScriptedHttpServer::answer (juce::StreamingSocket& connection)
{
    const auto replyToSend = getReply();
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
        const auto numBytesInPiece = juce::jmin (pieceSize, numBytes - sent);

        if (listener.isStopping() || ! LoopbackHttpListener::writeAll (connection, data + sent, numBytesInPiece))
            return false;

        sent += numBytesInPiece;
        numBytesSent += (juce::int64) numBytesInPiece;

        if (bytesPerSecond > 0)
            juce::Thread::sleep (100);
    }

    return true;
}
