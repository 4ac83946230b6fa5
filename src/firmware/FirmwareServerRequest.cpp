#include "firmware/FirmwareServerRequest.h"

FirmwareServerRequest::FirmwareServerRequest (const juce::URL& url, double deadlineMs)
    : juce::Thread ("Firmware server deadline"),
      stream (url, false),
      deadline (deadlineMs)
{
    stream.withConnectionTimeout (4000)
          .withNumRedirectsToFollow (5);

    startThread();
}

FirmwareServerRequest::~FirmwareServerRequest()
{
    signalThreadShouldExit();
    notify();
    stopThread (-1);
}

double FirmwareServerRequest::deadlineAfter (juce::RelativeTime time)
{
    return juce::Time::getMillisecondCounterHiRes() + time.inMilliseconds();
}

bool FirmwareServerRequest::open()
{
    return stream.connect (nullptr) && ! timedOut;
}

int FirmwareServerRequest::getStatusCode()
{
    return stream.getStatusCode();
}

bool FirmwareServerRequest::hasSucceeded()
{
    const auto status = getStatusCode();
    return status >= 200 && status <= 299;
}

bool FirmwareServerRequest::readBody (juce::OutputStream& out, juce::int64 maxBytes)
{
    if (stream.getTotalLength() > maxBytes)
        return false;

    juce::HeapBlock<char> buffer (8192);
    juce::int64 numBytesRead = 0;

    while (numBytesRead <= maxBytes && ! stream.isExhausted())
    {
        const auto wanted = (int) juce::jmin ((juce::int64) 8192, maxBytes + 1 - numBytesRead);
        const auto numRead = stream.read (buffer, wanted);

        if (numRead <= 0 || ! out.write (buffer, (size_t) numRead))
            break;

        numBytesRead += numRead;
    }

    return numBytesRead <= maxBytes && hasEndedWhole (numBytesRead);
}

bool FirmwareServerRequest::hasEndedWhole (juce::int64 numBytesRead)
{
    const auto statedLength = stream.getTotalLength();

    return stream.isExhausted() && ! stream.isError() && ! timedOut
        && (statedLength < 0 || numBytesRead == statedLength);
}

// Waits for the deadline, then cancels the request: a blocked connect or read returns soon after.
void FirmwareServerRequest::run()
{
    for (;;)
    {
        const auto remaining = deadline - juce::Time::getMillisecondCounterHiRes();

        if (threadShouldExit())
            return;

        if (remaining <= 0)
            break;

        wait ((int) std::ceil (remaining));
    }

    timedOut = true;
    stream.cancel();
}
