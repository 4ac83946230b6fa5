#pragma once

#include "platform/ScopedFileDescriptor.h"
#include <vector>

/*  A port on 127.0.0.1 that nobody answers: its listener never accepts, and connections of its
    own fill its accept queue, so the kernel drops every further SYN and a client's connect stalls
    until the client gives up. For the tests of a server that cannot be reached in time.
*/
class FullAcceptQueueListener final
{
public:
    FullAcceptQueueListener();

    // "http://127.0.0.1:<port>/"
    juce::String getBaseUrl() const;

private:
    void fillAcceptQueue();

    ScopedFileDescriptor listener;
    int port = 0;
    std::vector<ScopedFileDescriptor> queuedConnections;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FullAcceptQueueListener)
};
