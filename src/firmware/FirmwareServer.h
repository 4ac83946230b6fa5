#pragma once

#include <juce_core/juce_core.h>

// The maker's firmware server: the base URL that catalogue paths and the catalogues' firmware
// paths are appended to, how long the upgrader waits for it, and the check that it answers.

// "https://", the server's host name and "/", as compiled in; or what setFirmwareServerBaseUrl set.
juce::String firmwareServerBaseUrl();

// Points the upgrader at another server. Only tests call this, with a server on 127.0.0.1.
void setFirmwareServerBaseUrl (const juce::String& baseUrl);

// The longest the upgrader waits for the server, whatever it sends or withholds.
struct FirmwareServerTimeLimits
{
    juce::RelativeTime catalogueFetch = juce::RelativeTime::seconds (30);   // reachability check included
    juce::RelativeTime download = juce::RelativeTime::seconds (120);
};

// The limits in force: the defaults above, or what setFirmwareServerTimeLimits set.
const FirmwareServerTimeLimits& firmwareServerTimeLimits();

// Shortens the limits. Only tests call this, so that they need not wait minutes.
void setFirmwareServerTimeLimits (const FirmwareServerTimeLimits&);

// True when a GET of the URL connects within 4 s and ends (after at most 5 redirects) with an
// HTTP status from 200 to 299, before the deadline (a juce::Time::getMillisecondCounterHiRes()
// value). The body is not read: the request ends at its first byte.
bool isFirmwareServerReachable (const juce::URL& url, double deadlineMs);
