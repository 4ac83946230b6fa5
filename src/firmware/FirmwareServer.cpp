/*
 * Keeps the firmware server's base URL and time limits as function-local statics, created on first
 * use, which tests can overwrite. It checks that the server is reachable by fetching only the
 * response head.
 */
#include "firmware/FirmwareServer.h"
#include "firmware/FirmwareServerRequest.h"

#ifndef LUMETRA_FIRMWARE_SERVER_URL
 #error "The build passes the firmware server's base URL as LUMETRA_FIRMWARE_SERVER_URL"
#endif

namespace
{
    juce::String& baseUrl()
    {
        static juce::String url (LUMETRA_FIRMWARE_SERVER_URL);
        return url;
    }

    FirmwareServerTimeLimits& timeLimits()
    {
        static FirmwareServerTimeLimits limits;
        return limits;
    }
}

juce::String firmwareServerBaseUrl()
{
    return baseUrl();
}

void setFirmwareServerBaseUrl (const juce::String& newBaseUrl)
{
    baseUrl() = newBaseUrl;
}

const FirmwareServerTimeLimits& firmwareServerTimeLimits()
{
    return timeLimits();
}

void setFirmwareServerTimeLimits (const FirmwareServerTimeLimits& newLimits)
{
    timeLimits() = newLimits;
}

bool isFirmwareServerReachable (const juce::URL& url, double deadlineMs)
{
    FirmwareServerRequest request (url, deadlineMs);
    // Both are needed: the final head must arrive and its status must be 2xx, so a redirect chain
    // past the limit or an error page fails.
    return request.fetchHead() && request.hasSucceeded();
}
