#pragma once

#include "support/LoopbackHttpListener.h"

/*  A misbehaving HTTP server on 127.0.0.1, for the tests of what the upgrader does with a server
    that does not play fair, and for the fuzzing of the catalogue fetch. It reads each request's
    head and answers the connections, one after another, with the reply set last (or the replies
    given in turn), sent as it is: an HTTP head and the start of a body, then, if asked, body
    bytes without end until the client goes, or nothing for a while; as fast as the client reads,
    or dripped at a given rate. It counts what it sent and stops when destroyed.
*/
class ScriptedHttpServer final
{
public:
    struct Reply
    {
        juce::MemoryBlock bytes;        // the head and the start of the body
        bool endless = false;           // then 'x' after 'x' until the client goes
        int bytesPerSecond = 0;         // 0: as fast as the client reads
        int silenceMs = 0;              // then nothing for this long, unless the client goes first
    };

    explicit ScriptedHttpServer (Reply);

    // The connections get these replies in turn, and those after the last get the last.
    explicit ScriptedHttpServer (std::vector<Reply> repliesInTurn);

    // What the connections that arrive from now on get.
    void setReply (Reply);

    // "http://127.0.0.1:<port>/"
    juce::String getBaseUrl() const                 { return listener.getBaseUrl(); }

    juce::int64 getNumBytesSent() const noexcept    { return numBytesSent; }

    // A head with the status 200, the given headers (each ending with "\r\n") and the body.
    static juce::MemoryBlock makeAnswer (const juce::String& headers, const juce::MemoryBlock& body);

private:
    Reply takeReply();
    void answer (juce::StreamingSocket&);
    bool send (juce::StreamingSocket&, const char* data, size_t numBytes, int bytesPerSecond);
    void keepSilent (juce::StreamingSocket&, int milliseconds) const;

    juce::CriticalSection replyLock;
    std::vector<Reply> replies;
    size_t nextReply = 0;
    std::atomic<juce::int64> numBytesSent { 0 };
    LoopbackHttpListener listener { [this] (auto& connection, const auto&) { answer (connection); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScriptedHttpServer)
};
