/*
 * Saves the current firmware server base URL and points it at a loopback server over a temporary
 * folder, restoring the saved URL on destruction. addFile writes into that folder, creating parent
 * folders first, so that the server can serve the file.
 */
#include "support/LocalFirmwareServer.h"
#include "firmware/FirmwareServer.h"

LocalFirmwareServer::LocalFirmwareServer()
    : previousBaseUrl (firmwareServerBaseUrl())
{
    setFirmwareServerBaseUrl (server.getBaseUrl());
}

LocalFirmwareServer::~LocalFirmwareServer()
{
    setFirmwareServerBaseUrl (previousBaseUrl);
}

void LocalFirmwareServer::addFile (const juce::String& path, const juce::MemoryBlock& content)
{
    const auto file = folder.getChildFile (path);
    file.getParentDirectory().createDirectory();
    file.replaceWithData (content.getData(), content.getSize());
    file.create();   // replaceWithData deletes the file for empty content
}

void LocalFirmwareServer::addFile (const juce::String& path, const juce::String& content)
{
    // Passes the string's UTF-8 bytes without a terminating zero.
    addFile (path, juce::MemoryBlock (content.toRawUTF8(), content.getNumBytesAsUTF8()));
}
