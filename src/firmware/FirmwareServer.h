#pragma once

#include <juce_core/juce_core.h>

// The maker's firmware server: the base URL that catalogue paths and the catalogues' firmware
// paths are appended to, and the check that the server answers.

// "https://", the server's host name and "/", as compiled in; or what setFirmwareServerBaseUrl set.
juce::String firmwareServerBaseUrl();

// Points the upgrader at another server. Only tests call this, with a server on 127.0.0.1.
void setFirmwareServerBaseUrl (const juce::String& baseUrl);

// Opens a GET of the URL (following at most 5 redirects) that gives up when the server takes more
// than 4 s to connect, or sends less than 100 bytes a second for 4 s: a server that falls silent
// cannot hold the upgrader up. Null when the request fails.
std::unique_ptr<juce::InputStream> openFirmwareServerStream (const juce::URL& url);

// True when a GET of the URL connects within 4 s and ends (after at most 5 redirects) with an
// HTTP status from 200 to 299. The body is not read.
bool isFirmwareServerReachable (const juce::URL& url);
