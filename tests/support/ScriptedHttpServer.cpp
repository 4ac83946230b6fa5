/*
 * Each connection the listener hands over goes to answer, which takes the next reply under the
 * lock, sends its bytes in pieces at the reply's pace, streams filler if the reply is endless,
 * then holds the connection open and silent for the reply's silence time. numBytesSent grows with
 * every piece written and can be read from any thread.
 */
#include "support/ScriptedHttpServer.h"

ScriptedHttpServer::ScriptedHttpServer (Reply replyToSend)
    : replies { std::move (replyToSend) }
{
}

ScriptedHttpServer::ScriptedHttpServer (std::vector<Reply> repliesInTurn)
    : replies (std::move (repliesInTurn))
{
    // At least one reply is needed, since takeReply indexes the last one.
    jassert (! replies.empty());
}

void ScriptedHttpServer::setReply (Reply newReply)
{
    const juce::ScopedLock sl (replyLock);
    replies.clear();
    replies.push_back (std::move (newReply));
    nextReply = 0;
}

ScriptedHttpServer::Reply ScriptedHttpServer::takeReply()
{
    const juce::ScopedLock sl (replyLock);
    // The index stops at the last reply: with three replies, the fifth connection gets replies[2].
    // The reply is returned by value, so it is copied out before the lock is released.
    const auto& reply = replies[juce::jmin (nextReply, replies.size() - 1)];
    ++nextReply;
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
    const auto replyToSend = takeReply();
    const auto pace = replyToSend.bytesPerSecond;

    if (! send (connection, static_cast<const char*> (replyToSend.bytes.getData()), replyToSend.bytes.getSize(), pace))
        return;

    const std::vector<char> block (4096, 'x');

    // An endless reply keeps sending 4096-byte blocks of 'x' until send fails because the client
    // has gone or the server is stopping.
    while (replyToSend.endless && send (connection, block.data(), block.size(), pace))
    {}

    keepSilent (connection, replyToSend.silenceMs);
}

// Sends nothing until the time is up, the client goes or the server stops.
void ScriptedHttpServer::keepSilent (juce::StreamingSocket& connection, int milliseconds) const
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
    char ignored[256];

    while (! listener.isStopping() && juce::Time::getMillisecondCounter() < end)
    {
        // Polls for readability in 50 ms steps so a stopping server is noticed soon; whatever the
        // client sends is read and dropped, and an error or a read of zero bytes or fewer ends the
        // silence.
        const auto ready = connection.waitUntilReady (true, 50);

        if (ready < 0 || (ready > 0 && connection.read (ignored, (int) sizeof (ignored), false) <= 0))
            return;
    }
}

// Sends the bytes at the reply's pace; false when the client has gone or the server stops.
bool ScriptedHttpServer::send (juce::StreamingSocket& connection, const char* data, size_t numBytes, int bytesPerSecond)
{
    // A drip sends a tenth of a second's bytes ten times a second.
    const auto pieceSize = bytesPerSecond > 0 ? (size_t) juce::jmax (1, bytesPerSecond / 10) : numBytes;

    for (size_t sent = 0; sent < numBytes;)
    {
        // At 1000 bytes per second a piece is 100 bytes followed by a 100 ms sleep; with no pace
        // the whole buffer goes as one piece.
        const auto numBytesInPiece = juce::jmin (pieceSize, numBytes - sent);

        if (listener.isStopping() || ! LoopbackHttpListener::writeAll (connection, data + sent, numBytesInPiece))
            return false;

        sent += numBytesInPiece;
        // Counted after each piece, so a reader sees the total grow while a drip is still under
        // way.
        numBytesSent += (juce::int64) numBytesInPiece;

        if (bytesPerSecond > 0)
            juce::Thread::sleep (100);
    }

    return true;
}
