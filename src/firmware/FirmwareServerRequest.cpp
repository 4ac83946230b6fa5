#include "firmware/FirmwareServerRequest.h"
#include <curl/curl.h>
#include <charconv>
#include <string_view>

namespace
{
    constexpr long maxRedirects = 5;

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
            return numKept == numBytesArrived ? numBytesArrived : 0;
        }
    };

    // True when the text starts with the prefix, whatever the case of their ASCII letters.
    bool startsWithIgnoringCase (std::string_view text, std::string_view prefix)
    {
        const auto lowered = [] (char c) { return c >= 'A' && c <= 'Z' ? (char) (c - 'A' + 'a') : c; };

        return text.size() >= prefix.size()
            && std::equal (prefix.begin(), prefix.end(), text.begin(), [&] (char a, char b) { return lowered (a) == lowered (b); });
    }

    std::string_view withoutSurroundingBlanks (std::string_view text)
    {
        const auto first = text.find_first_not_of (" \t\r\n");
        return first == std::string_view::npos ? std::string_view() : text.substr (first, text.find_last_not_of (" \t\r\n") - first + 1);
    }

    // The value of a header line of that name, or nothing for a line of another name.
    std::optional<std::string_view> headerValue (std::string_view line, std::string_view name)
    {
        if (! startsWithIgnoringCase (line, name) || line.size() == name.size() || line[name.size()] != ':')
            return {};

        return withoutSurroundingBlanks (line.substr (name.size() + 1));
    }

    /*  Reads the heads of the answers line by line, as libcurl hands them over, for the head of
        the final answer: the one past any 1xx answer and past the redirects that libcurl follows
        (answers of 300 to 399 with a Location, up to the limit), whose bodies it never hands on.
        Lines after the final head, such as a chunked body's trailer, are left alone.
    */
    class HeadReceiver
    {
    public:
        // Told the size that the final answer announces, -1 when it announces none; false ends
        // the transfer there.
        using FinalHeadCallback = std::function<bool (juce::int64 announcedSize)>;

        explicit HeadReceiver (FinalHeadCallback callback) : onFinalHead (std::move (callback)) {}

        bool hasFinalHeadArrived() const noexcept   { return finalHeadArrived; }

        static size_t receive (char* data, size_t size, size_t count, void* receiver)
        {
            return static_cast<HeadReceiver*> (receiver)->take ({ data, size * count });
        }

    private:
        // The number of bytes taken; any other number makes libcurl end the transfer.
        size_t take (std::string_view line)
        {
            if (finalHeadArrived)
                return line.size();

            if (withoutSurroundingBlanks (line).empty())
                return endHead() ? line.size() : 0;

            if (startsWithIgnoringCase (line, "HTTP/"))
                startHead (line);
            else if (const auto location = headerValue (line, "Location"))
                hasLocation = hasLocation || ! location->empty();
            else if (const auto length = headerValue (line, "Content-Length"))
                announcedSize = sizeOf (*length);

            return line.size();
        }

        // A status line, such as "HTTP/1.1 200 OK", begins each head.
        void startHead (std::string_view statusLine)
        {
            const auto space = statusLine.find (' ');
            status = 0;
            hasLocation = false;
            announcedSize = -1;

            if (space != std::string_view::npos)
                std::from_chars (statusLine.data() + space + 1, statusLine.data() + statusLine.size(), status);
        }

        // False when the final answer's head ends the transfer.
        bool endHead()
        {
            if (status >= 100 && status <= 199)
                return true;

            if (status >= 300 && status <= 399 && hasLocation && numRedirects < maxRedirects)
            {
                ++numRedirects;
                return true;
            }

            finalHeadArrived = true;
            return onFinalHead (announcedSize);
        }

        // A stated length; one too large to count is as large as can be, and one that is no
        // number is none (libcurl fails the answer itself).
        static juce::int64 sizeOf (std::string_view length)
        {
            juce::int64 size = -1;
            const auto [end, error] = std::from_chars (length.data(), length.data() + length.size(), size);

            if (error == std::errc::result_out_of_range)
                return std::numeric_limits<juce::int64>::max();

            return error == std::errc() && end == length.data() + length.size() && size >= 0 ? size : -1;
        }

        const FinalHeadCallback onFinalHead;
        int status = 0;
        bool hasLocation = false;
        juce::int64 announcedSize = -1;
        long numRedirects = 0;
        bool finalHeadArrived = false;
    };

    /*  A GET of the URL, its heads and body going to the receivers, that ends by the deadline at
        whatever stage it is: name lookup, connection, TLS, redirects (5 at most), head or body.
        A proxy's answer to CONNECT is no answer of the server's and stays out of the heads. It also
        gives up on a connection that takes more than 4 s and on a server that sends less than
        100 bytes a second for 4 s; a name lookup still running then is abandoned, not waited
        for. TLS is checked as libcurl does by default. Null when no time is left.
    */
    CurlHandle prepareGet (const juce::URL& url, double deadline, HeadReceiver& heads, BodyReceiver& body)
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
                           && curl_easy_setopt (curl, CURLOPT_MAXREDIRS, maxRedirects) == CURLE_OK
                           && curl_easy_setopt (curl, CURLOPT_TIMEOUT_MS, timeLeftMs) == CURLE_OK
                           && curl_easy_setopt (curl, CURLOPT_CONNECTTIMEOUT_MS, juce::jmin (4000L, timeLeftMs)) == CURLE_OK
                           && curl_easy_setopt (curl, CURLOPT_LOW_SPEED_LIMIT, 100L) == CURLE_OK
                           && curl_easy_setopt (curl, CURLOPT_LOW_SPEED_TIME, 4L) == CURLE_OK
                           && curl_easy_setopt (curl, CURLOPT_NOSIGNAL, 1L) == CURLE_OK
                           && curl_easy_setopt (curl, CURLOPT_QUICK_EXIT, 1L) == CURLE_OK
                           && curl_easy_setopt (curl, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L) == CURLE_OK
                           && curl_easy_setopt (curl, CURLOPT_HEADERFUNCTION, HeadReceiver::receive) == CURLE_OK
                           && curl_easy_setopt (curl, CURLOPT_HEADERDATA, &heads) == CURLE_OK
                           && curl_easy_setopt (curl, CURLOPT_WRITEFUNCTION, BodyReceiver::receive) == CURLE_OK
                           && curl_easy_setopt (curl, CURLOPT_WRITEDATA, &body) == CURLE_OK;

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
    HeadReceiver heads ([] (juce::int64) { return false; });
    BodyReceiver noBody { nullptr, 0 };
    const auto get = prepareGet (url, deadline, heads, noBody);

    if (get == nullptr)
        return false;

    perform (get.get(), statusCode);
    return heads.hasFinalHeadArrived();
}

bool FirmwareServerRequest::fetchInto (juce::OutputStream& body, juce::int64 maxBytes)
{
    HeadReceiver heads ([maxBytes] (juce::int64 announcedSize) { return announcedSize <= maxBytes; });
    BodyReceiver receiver { &body, maxBytes };
    const auto get = prepareGet (url, deadline, heads, receiver);

    return get != nullptr && perform (get.get(), statusCode) == CURLE_OK;
}

bool FirmwareServerRequest::hasSucceeded() const noexcept
{
    return statusCode >= 200 && statusCode <= 299;
}
