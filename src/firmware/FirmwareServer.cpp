#include "firmware/FirmwareServer.h"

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
}

juce::String firmwareServerBaseUrl()
{
    return baseUrl();
}

void setFirmwareServerBaseUrl (const juce::String& newBaseUrl)
{
    baseUrl() = newBaseUrl;
}

std::unique_ptr<juce::InputStream> openFirmwareServerStream (const juce::URL& url)
{
    return url.createInputStream (juce::URL::InputStreamOptions (juce::URL::ParameterHandling::inAddress)
                                      .withConnectionTimeoutMs (4000)
                                      .withNumRedirectsToFollow (5));
}

bool isFirmwareServerReachable (const juce::URL& url)
{
    const auto stream = openFirmwareServerStream (url);

    if (auto* webStream = dynamic_cast<juce::WebInputStream*> (stream.get()))
    {
        const auto status = webStream->getStatusCode();
        return status >= 200 && status <= 299;
    }

    return false;
}
