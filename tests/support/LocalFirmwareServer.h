#pragma once

#include "support/LoopbackHttpServer.h"
#include "support/TemporaryFolder.h"

/*  A firmware server of the test's own: serves the files put into a temporary folder over HTTP
    on 127.0.0.1, and points the upgrader at it (firmwareServerBaseUrl) for its lifetime. The
    folder goes with it.
*/
class LocalFirmwareServer final
{
public:
    LocalFirmwareServer();
    ~LocalFirmwareServer();

    // Serves the data under the path (relative to the base URL; may hold folders).
    void addFile (const juce::String& path, const juce::MemoryBlock& content);
    void addFile (const juce::String& path, const juce::String& content);

    juce::String getBaseUrl() const                     { return server.getBaseUrl(); }
    juce::StringArray getRequestedPaths() const         { return server.getRequestedPaths(); }

private:
    const juce::String previousBaseUrl;
    TemporaryFolder folder;
    LoopbackHttpServer server { folder.getFolder() };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LocalFirmwareServer)
};
