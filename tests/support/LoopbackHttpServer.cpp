/*
 * Answers each request that the listener hands over. The path from the request line is recorded
 * under the lock and mapped to a file under the served folder. The file is sent back whole as a
 * 200 response, or a 404 with a short body is sent instead. The listener member calls answer on
 * its own thread, so requestedPaths is shared with the test's thread and is read through
 * getRequestedPaths under the same lock.
 */
#include "support/LoopbackHttpServer.h"

namespace
{
    // The request line's target, without the leading slash, query and escapes.
    juce::String pathOf (const juce::String& requestHead)
    {
        // Example: "GET /a/b%20c.bin?x=1 HTTP/1.1" splits on spaces, and the second token
        // "/a/b%20c.bin?x=1" becomes "a/b c.bin". An empty head has no second token, so its path
        // is empty.
        const auto target = juce::StringArray::fromTokens (requestHead.upToFirstOccurrenceOf ("\r\n", false, false), " ", {})[1];
        return juce::URL::removeEscapeChars (target.upToFirstOccurrenceOf ("?", false, false).fromFirstOccurrenceOf ("/", false, false));
    }

    juce::MemoryBlock makeResponse (const juce::String& status, const juce::MemoryBlock& body)
    {
        juce::MemoryOutputStream response;
        response << "HTTP/1.1 " << status << "\r\n"
                 << "Content-Type: application/octet-stream\r\n"
                 << "Content-Length: " << (juce::int64) body.getSize() << "\r\n"
                 << "Connection: close\r\n\r\n";
        // The body follows the blank line directly, with its length announced in Content-Length.
        response << body;
        return response.getMemoryBlock();
    }

    void send (juce::StreamingSocket& connection, const juce::MemoryBlock& response)
    {
        LoopbackHttpListener::writeAll (connection, response.getData(), response.getSize());
    }
}

LoopbackHttpServer::LoopbackHttpServer (const juce::File& folderToServe)
    : folder (folderToServe)
{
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
    return LoopbackHttpListener::baseUrlOf (probe.getBoundPort());
}

void LoopbackHttpServer::answer (juce::StreamingSocket& connection, const juce::String& requestHead)
{
    const auto path = pathOf (requestHead);

    {
        const juce::ScopedLock sl (lock);
        requestedPaths.add (path);
    }

    const auto file = findFile (path);
    juce::MemoryBlock content;

    if (file.existsAsFile() && file.loadFileAsData (content))
        send (connection, makeResponse ("200 OK", content));
    else
        send (connection, makeResponse ("404 Not Found", juce::MemoryBlock ("Not found", 9)));
}

juce::File LoopbackHttpServer::findFile (const juce::String& path) const
{
    const auto file = folder.getChildFile (path);
    // An empty path, or one that resolves outside the folder such as "../x", gives a default File;
    // that File does not exist, so the answer is a 404.
    return path.isNotEmpty() && file.isAChildOf (folder) ? file : juce::File();
}
