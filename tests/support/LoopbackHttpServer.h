#pragma once

#include "support/LoopbackHttpListener.h"

/*  A small HTTP server for the tests of everything that talks to the firmware server. It serves
    the files below a folder on 127.0.0.1, on a free port, byte for byte; a path with no file
    answers 404. Every connection gets one answer and is closed. The server records the path of
    every request and stops when destroyed.
*/
class LoopbackHttpServer final
{
public:
    explicit LoopbackHttpServer (const juce::File& folderToServe);

    // "http://127.0.0.1:<port>/"
    juce::String getBaseUrl() const                 { return listener.getBaseUrl(); }

    // The requested paths, relative to the base URL, in arrival order.
    juce::StringArray getRequestedPaths() const;

    // The base URL of a port on 127.0.0.1 that nothing listens on.
    static juce::String getUnusedBaseUrl();

private:
    void answer (juce::StreamingSocket&, const juce::String& requestHead);
    juce::File findFile (const juce::String& path) const;

    const juce::File folder;
    juce::CriticalSection lock;
    juce::StringArray requestedPaths;
    LoopbackHttpListener listener { [this] (auto& connection, const auto& head) { answer (connection, head); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LoopbackHttpServer)
};
