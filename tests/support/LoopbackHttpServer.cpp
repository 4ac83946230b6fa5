#include "support/LoopbackHttpServer.h"
#include <csignal>

namespace
{
    constexpr int ioTimeoutMs = 5000;

    juce::String baseUrlOf (int port)
    {
        return "http://127.0.0.1:" + juce::String (port) + "/";
    }

    // The request line's target, without the leading slash, query and escapes; empty when no
    // complete request head arrives in time.
    juce::String readRequestPath (juce::StreamingSocket& connection)
    {
        juce::MemoryBlock head;
        char buffer[1024];

        while (! head.toString().contains ("\r\n\r\n") && head.getSize() < 65536)
        {
            if (connection.waitUntilReady (true, ioTimeoutMs) != 1)
                return {};

            const auto numRead = connection.read (buffer, (int) sizeof (buffer), false);

            if (numRead <= 0)
                return {};

            head.append (buffer, (size_t) numRead);
        }

        const auto target = juce::StringArray::fromTokens (head.toString().upToFirstOccurrenceOf ("\r\n", false, false), " ", {})[1];
        return juce::URL::removeEscapeChars (target.upToFirstOccurrenceOf ("?", false, false).fromFirstOccurrenceOf ("/", false, false));
    }

    void writeAll (juce::StreamingSocket& connection, const juce::MemoryBlock& data)
    {
        for (size_t written = 0; written < data.getSize();)
        {
            if (connection.waitUntilReady (false, ioTimeoutMs) != 1)
                return;

            const auto numWritten = connection.write (static_cast<const char*> (data.getData()) + written,
                                                      (int) (data.getSize() - written));
            if (numWritten <= 0)
                return;

            written += (size_t) numWritten;
        }
    }

    juce::MemoryBlock makeResponse (const juce::String& status, const juce::MemoryBlock& body)
    {
        juce::MemoryOutputStream response;
        response << "HTTP/1.1 " << status << "\r\n"
                 << "Content-Type: application/octet-stream\r\n"
                 << "Content-Length: " << (juce::int64) body.getSize() << "\r\n"
                 << "Connection: close\r\n\r\n";
        response << body;
        return response.getMemoryBlock();
    }
}

LoopbackHttpServer::LoopbackHttpServer (const juce::File& folderToServe)
    : juce::Thread ("Loopback HTTP server"),
      folder (folderToServe)
{
    // A client may close its connection before it has read the whole answer.
    std::signal (SIGPIPE, SIG_IGN);

    if (! listener.createListener (0, "127.0.0.1"))
        throw std::runtime_error ("cannot listen on 127.0.0.1");

    startThread();
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    stopThread (ioTimeoutMs * 2);
}

juce::String LoopbackHttpServer::getBaseUrl() const
{
    return baseUrlOf (listener.getBoundPort());
}

juce::StringArray LoopbackHttpServer::getRequestedPaths() const
{
    const juce::ScopedLock sl (lock);
    return requestedPaths;
}

juce::String LoopbackHttpServer::getUnusedBaseUrl()
{
    juce::StreamingSocket probe;
    probe.createListener (0, "127.0.0.1");
    return baseUrlOf (probe.getBoundPort());
}

void LoopbackHttpServer::run()
{
    while (! threadShouldExit())
    {
        if (listener.waitUntilReady (true, 50) != 1)
            continue;

        if (const std::unique_ptr<juce::StreamingSocket> connection { listener.waitForNextConnection() })
            answer (*connection);
    }
}

void LoopbackHttpServer::answer (juce::StreamingSocket& connection)
{
    const auto path = readRequestPath (connection);

    {
        const juce::ScopedLock sl (lock);
        requestedPaths.add (path);
    }

    const auto file = findFile (path);
    juce::MemoryBlock content;

    if (file.existsAsFile() && file.loadFileAsData (content))
        writeAll (connection, makeResponse ("200 OK", content));
    else
        writeAll (connection, makeResponse ("404 Not Found", juce::MemoryBlock ("Not found", 9)));
}

juce::File LoopbackHttpServer::findFile (const juce::String& path) const
{
    const auto file = folder.getChildFile (path);
    return path.isNotEmpty() && file.isAChildOf (folder) ? file : juce::File();
}
