#pragma once

#include "support/LoopbackHttpListener.h"

/*  A misbehaving HTTP server on 127.0.0.1, for the tests of what the upgrader does with a server
    that does not play fair, and for the fuzzing of the catalogue fetch. It reads each request's
    head and answers the connections, one after another, with the reply set last, sent as it is:
    an HTTP head and the start of a body, then, if asked, body bytes without end until the client
    goes; as fast as the client reads, or dripped at a given rate. It counts what it sent and
    stops when destroyed.
*/
class ScriptedHttpServer final
{
public:
    struct Reply
    {
        juce::MemoryBlock bytes;        // the head and the start of the body
        bool endless = false;           // then 'x' after 'x' until the client goes
        int bytesPerSecond = 0;         // 0: as fast as the client reads
    };

    explicit ScriptedHttpServer (Reply);

    // What the connections that arrive from now on get.
    void setReply (Reply);

    // "http://127.0.0.1:<port>/"
    juce::String getBaseUrl() const                 { return listener.getBaseUrl(); }

    juce::int64 getNumBytesSent() const noexcept    { return numBytesSent; }

    // A head with the status 200, the given headers (each ending with "\r\n") and the body.
    static juce::MemoryBlock makeAnswer (const juce::String& headers, const juce::MemoryBlock& body);

private:
    Reply getReply() const;
    void answer (juce::StreamingSocket&);
    bool send (juce::StreamingSocket&, const char* data, size_t numBytes, int bytesPerSecond);

    juce::CriticalSection replyLock;
    Reply reply;
    std::atomic<juce::int64> numBytesSent { 0 };
    LoopbackHttpListener listener { [this] (auto& connection, const auto&) { answer (connection); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScriptedHttpServer)
};
