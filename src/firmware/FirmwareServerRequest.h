#pragma once

#include <juce_core/juce_core.h>

/*  One GET of a URL on the firmware server, bounded in time and in size: a thread of its own
    cancels the request once its deadline passes, whatever the server sends or withholds, and no
    more of the body is read than the caller allows. Opening and reading block the calling thread.
*/
class FirmwareServerRequest final : private juce::Thread
{
public:
    // The deadline is a value of juce::Time::getMillisecondCounterHiRes().
    FirmwareServerRequest (const juce::URL&, double deadlineMs);
    ~FirmwareServerRequest() override;

    // Sends the request and waits for the answer's head, following at most 5 redirects and
    // giving up when connecting takes more than 4 s. True when an answer arrived before the
    // deadline.
    bool open();

    // The answer's HTTP status; 0 before an answer arrived.
    int getStatusCode();

    // True when the answer's HTTP status lies between 200 and 299.
    bool hasSucceeded();

    // Reads the rest of the body into the stream. True when the body ended before the deadline,
    // without error, whole and no longer than maxBytes; a stated length over maxBytes fails at
    // once, and reading stops one byte past maxBytes.
    bool readBody (juce::OutputStream&, juce::int64 maxBytes);

    // The deadline that lies the given time from now.
    static double deadlineAfter (juce::RelativeTime);

private:
    void run() override;
    bool hasEndedWhole (juce::int64 numBytesRead);

    juce::WebInputStream stream;
    const double deadline;
    std::atomic<bool> timedOut { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FirmwareServerRequest)
};
