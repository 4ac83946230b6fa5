#pragma once

#include <juce_core/juce_core.h>

/*  One GET of a URL on the firmware server through libcurl, bounded in time and in size: the
    whole transfer, name lookup, connection, TLS, redirects, head and body, ends by the deadline
    whatever the server sends or withholds, and no more of the body is kept than the caller allows.
    Each fetch blocks the calling thread.
*/
class FirmwareServerRequest final
{
public:
    // The deadline is a value of juce::Time::getMillisecondCounterHiRes().
    FirmwareServerRequest (const juce::URL&, double deadlineMs);

    // Sends the request and waits for the head of the final answer, past any 1xx answer and at
    // most 5 redirects; the transfer ends with that head, and no body is read or waited for.
    // True when the head arrived before the deadline.
    bool fetchHead();

    // Sends the request and writes the answer's body, whatever its status, into the stream. True
    // when the body ended before the deadline, without error, whole and no longer than maxBytes;
    // a length over maxBytes stated by the final answer fails at once (a redirect's body is not
    // kept, so its stated length does not count), and the transfer ends at the byte past
    // maxBytes, which is not written.
    bool fetchInto (juce::OutputStream&, juce::int64 maxBytes);

    // The HTTP status of the last answer of the last fetch; 0 before an answer arrived.
    int getStatusCode() const noexcept          { return statusCode; }

    // True when the answer's HTTP status lies between 200 and 299.
    bool hasSucceeded() const noexcept;

    // The deadline that lies the given time from now.
    static double deadlineAfter (juce::RelativeTime);

private:
    const juce::URL url;
    const double deadline;
    int statusCode = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FirmwareServerRequest)
};
