#pragma once

#include <juce_core/juce_core.h>

/*  A file that the user chose, read once: a path that names no regular file is refused without
    being opened (opening a device can act on it); a regular file is opened a single time
    without waiting (a named pipe swapped in would hold an ordinary open for ever), checked again
    through the open descriptor and read from that same descriptor, never more than a page past
    a limit. Nothing can swap the file between the check and the read, and a file that reports a
    wrong size, as those below /proc do, can neither be read without end nor make the read ask
    for more memory.
*/
class RegularFile final
{
public:
    enum class Status
    {
        read,           // the content is the whole file
        tooLarge,       // the file holds more than the limit; the content is its first limit + 1 bytes
        missing,        // nothing at the path, or a path that cannot be followed
        folder,
        notAFile,       // a named pipe, a socket, a device or another kind of file
        unreadable      // a regular file that could not be opened or read; the content is empty
    };

    // Reads the file, or as much of it as the limit allows.
    RegularFile (const juce::File&, juce::int64 maxBytes);

    Status getStatus() const noexcept                       { return status; }

    // Why the file was not read whole, e.g. "it is a named pipe (FIFO), not a file"; empty
    // when it was.
    const juce::String& getReason() const noexcept          { return reason; }

    const juce::MemoryBlock& getContent() const noexcept    { return content; }

private:
    void open (const juce::File&, juce::int64 maxBytes);
    void readFrom (int descriptor, juce::int64 reportedSize, juce::int64 maxBytes);
    void fail (Status, const juce::String& why);

    Status status = Status::read;
    juce::String reason;
    juce::MemoryBlock content;

    JUCE_DECLARE_NON_COPYABLE (RegularFile)
};
