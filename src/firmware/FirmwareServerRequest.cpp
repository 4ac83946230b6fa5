#include "firmware/FirmwareServerRequest.h"
#include <curl/curl.h>

namespace
{
    struct CurlHandleDeleter
    {
        void operator() (CURL* handle) const noexcept   { curl_easy_cleanup (handle); }
    };

    using CurlHandle = std::unique_ptr<CURL, CurlHandleDeleter>;

    // Sets libcurl up once for the process, before its first handle; null when that fails.
    CurlHandle createCurlHandle()
    {
        static const auto initialised = curl_global_init (CURL_GLOBAL_DEFAULT) == CURLE_OK;
        return CurlHandle (initialised ? curl_easy_init() : nullptr);
    }

    // Takes the body's bytes as libcurl hands them over: into the stream, if there is one, up to
    // the limit; a byte past the limit ends the transfer.
    struct BodyReceiver
    {
        juce::OutputStream* const stream;
        const juce::int64 maxBytes;
        juce::int64 numBytes = 0;

        bool hasPassedTheLimit() const noexcept     { return numBytes > maxBytes; }

        static size_t receive (char* data, size_t size, size_t count, void* receiver)
        {
            return static_cast<BodyReceiver*> (receiver)->keep (data, size * count);
        }

        // The number of bytes taken; any other number makes libcurl end the transfer.
        size_t keep (const char* data, size_t numBytesArrived)
        {
            const auto room = (size_t) (maxBytes - numBytes);
            const auto numKept = juce::jmin (numBytesArrived, room);

            if (numKept > 0 && stream != nullptr && ! stream->write (data, numKept))
                return 0;

            numBytes += (juce::int64) numKept;

            if (numKept == numBytesArrived)
                return numBytesArrived;

            ++numBytes;
            return 0;
        }
    };

    /*  A GET of the URL, its body going to the receiver, that ends by the deadline at whatever
        stage it is: name lookup, connection, TLS, redirects (5 at most), head or body. It also
        gives up on a connection that takes more than 4 s and on a server that sends less than
        100 bytes a second for 4 s; a name lookup still running then is abandoned, not waited
        for. TLS is checked as libcurl does by default. Null when no time is left.
    */
    CurlHandle prepareGet (const juce::URL& url, double deadline, BodyReceiver& receiver)
    {
        const auto timeLeftMs = (long) std::ceil (deadline - juce::Time::getMillisecondCounterHiRes());
        auto handle = timeLeftMs > 0 ? createCurlHandle() : CurlHandle();

        if (handle == nullptr)
            return {};

        auto* const curl = handle.get();
        const auto address = url.toString (true);
        const auto userAgent = juce::String ("curl/") + curl_version_info (CURLVERSION_NOW)->version;

        const auto prepared = curl_easy_setopt (curl, CURLOPT_URL, address.toRawUTF8()) == CURLE_OK
                           && curl_easy_setopt (curl, CURLOPT_USERAGENT, userAgent.toRawUTF8()) == CURLE_OK
                           && curl_easy_setopt (curl, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK
                           && curl_easy_setopt (curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK
                           && curl_easy_setopt (curl, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK
                           && curl_easy_setopt (curl, CURLOPT_MAXREDIRS, 5L) == CURLE_OK
                           && curl_easy_setopt (curl, CURLOPT_TIMEOUT_MS, timeLeftMs) == CURLE_OK
                           && curl_easy_setopt (curl, CURLOPT_CONNECTTIMEOUT_MS, juce::jmin (4000L, timeLeftMs)) == CURLE_OK
                           && curl_easy_setopt (curl, CURLOPT_LOW_SPEED_LIMIT, 100L) == CURLE_OK
                           && curl_easy_setopt (curl, CURLOPT_LOW_SPEED_TIME, 4L) == CURLE_OK
                           && curl_easy_setopt (curl, CURLOPT_NOSIGNAL, 1L) == CURLE_OK
                           && curl_easy_setopt (curl, CURLOPT_QUICK_EXIT, 1L) == CURLE_OK
                           && curl_easy_setopt (curl, CURLOPT_WRITEFUNCTION, BodyReceiver::receive) == CURLE_OK
                           && curl_easy_setopt (curl, CURLOPT_WRITEDATA, &receiver) == CURLE_OK;

        return prepared ? std::move (handle) : CurlHandle();
    }

    // Runs the transfer; the HTTP status of its last answer goes to statusCode.
    CURLcode perform (CURL* curl, int& statusCode)
    {
        const auto result = curl_easy_perform (curl);
        long status = 0;
        curl_easy_getinfo (curl, CURLINFO_RESPONSE_CODE, &status);
        statusCode = (int) status;
        return result;
    }
}

FirmwareServerRequest::FirmwareServerRequest (const juce::URL& urlToFetch, double deadlineMs)
    : url (urlToFetch), deadline (deadlineMs)
{
}

double FirmwareServerRequest::deadlineAfter (juce::RelativeTime time)
{
    return juce::Time::getMillisecondCounterHiRes() + (double) time.inMilliseconds();
}

bool FirmwareServerRequest::fetchHead()
{
    BodyReceiver firstByte { nullptr, 0 };
    const auto get = prepareGet (url, deadline, firstByte);

    return get != nullptr
        && (perform (get.get(), statusCode) == CURLE_OK || firstByte.hasPassedTheLimit());
}

bool FirmwareServerRequest::fetchInto (juce::OutputStream& body, juce::int64 maxBytes)
{
    BodyReceiver receiver { &body, maxBytes };
    const auto get = prepareGet (url, deadline, receiver);

    return get != nullptr
        && curl_easy_setopt (get.get(), CURLOPT_MAXFILESIZE_LARGE, (curl_off_t) maxBytes) == CURLE_OK
        && perform (get.get(), statusCode) == CURLE_OK;
}

bool FirmwareServerRequest::hasSucceeded() const noexcept
{
    return statusCode >= 200 && statusCode <= 299;
}
