#pragma once

#include <juce_core/juce_core.h>

/*  What every HTTP server of the tests shares: it listens on 127.0.0.1, on a free port, takes
    the connections one after another on a thread of its own, reads each request's head and hands
    the connection to the server's answer, then closes it. It stops when destroyed, so a server
    holds it as its last member.
*/
class LoopbackHttpListener final : private juce::Thread
{
public:
    // Called on the listener's thread with each connection and its request head (empty when no
    // whole head arrived in time).
    using Answer = std::function<void (juce::StreamingSocket&, const juce::String& requestHead)>;

    explicit LoopbackHttpListener (Answer);
    ~LoopbackHttpListener() override;

    // "http://127.0.0.1:<port>/"
    juce::String getBaseUrl() const;
    static juce::String baseUrlOf (int port);

    // True once the listener is being destroyed: an answer that takes its time stops then.
    bool isStopping() const         { return threadShouldExit(); }

    // Writes all the bytes; false when the client has gone or stopped reading for too long.
    static bool writeAll (juce::StreamingSocket&, const void* data, size_t numBytes);

private:
    void run() override;

    const Answer answer;
    juce::StreamingSocket listener;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LoopbackHttpListener)
};
