#include "platform/RegularFile.h"
#include "platform/ScopedFileDescriptor.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <cerrno>

namespace
{
    juce::String describeError (int error)
    {
        return "the file cannot be read: " + juce::String (strerror (error));
    }

    struct Refusal
    {
        RegularFile::Status status;
        juce::String reason;
    };

    Refusal describeKind (mode_t mode)
    {
        using Status = RegularFile::Status;

        if (S_ISDIR (mode))                     return { Status::folder, "it is a folder, not a file" };
        if (S_ISFIFO (mode))                    return { Status::notAFile, "it is a named pipe (FIFO), not a file" };
        if (S_ISSOCK (mode))                    return { Status::notAFile, "it is a socket, not a file" };
        if (S_ISCHR (mode) || S_ISBLK (mode))   return { Status::notAFile, "it is a device, not a file" };

        return { Status::notAFile, "it is not a regular file" };
    }

    // What a stat of the path finds there, following links, when it is no regular file.
    std::optional<Refusal> refusePath (const char* path)
    {
        using Status = RegularFile::Status;
        struct stat info {};

        if (::stat (path, &info) != 0)
            return Refusal { Status::missing, errno == ENOENT || errno == ENOTDIR ? juce::String ("the file does not exist")
                                                                                  : describeError (errno) };

        if (! S_ISREG (info.st_mode))
            return describeKind (info.st_mode);

        return {};
    }
}

RegularFile::RegularFile (const juce::File& file, juce::int64 maxBytes)
{
    jassert (maxBytes >= 0 && maxBytes < std::numeric_limits<juce::int64>::max());
    open (file, maxBytes);
}

void RegularFile::open (const juce::File& file, juce::int64 maxBytes)
{
    const auto path = file.getFullPathName();

    // Opening a device can already act on it (a serial port raises its control lines), so the
    // path is looked at first and only a regular file is opened.
    if (const auto refusal = refusePath (path.toRawUTF8()))
        return fail (refusal->status, refusal->reason);

    // Without O_NONBLOCK, opening a named pipe that took the file's place since the stat waits
    // for a writer; the flag does nothing to how a regular file reads.
    const ScopedFileDescriptor descriptor (::open (path.toRawUTF8(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));

    if (! descriptor.isOpen())
    {
        const auto openError = errno;
        const auto refusal = refusePath (path.toRawUTF8());
        return refusal.has_value() ? fail (refusal->status, refusal->reason)
                                   : fail (Status::unreadable, describeError (openError));
    }

    // The file may have been swapped since the stat: what counts is what was opened.
    struct stat info {};

    if (::fstat (descriptor.get(), &info) != 0)
        return fail (Status::unreadable, describeError (errno));

    if (! S_ISREG (info.st_mode))
    {
        const auto refusal = describeKind (info.st_mode);
        return fail (refusal.status, refusal.reason);
    }

    readFrom (descriptor.get(), (juce::int64) info.st_size, maxBytes);
}

// Reads whole pages, as some files below /proc refuse a read of any other size (pagemap takes
// multiples of 8 bytes only), and stops at the first page that goes past the limit. The size
// the file reports only chooses how much room to make first: a file that reports less than it
// holds gets more room as it is read, up to the limit.
void RegularFile::readFrom (int descriptor, juce::int64 reportedSize, juce::int64 maxBytes)
{
    constexpr size_t pageSize = 4096;
    const auto inWholePages = [] (size_t numBytes) { return (numBytes + pageSize - 1) / pageSize * pageSize; };

    const auto numWanted = (size_t) maxBytes + 1;
    const auto mostRoom = inWholePages (numWanted);
    content.setSize (juce::jmin (mostRoom, inWholePages ((size_t) juce::jlimit (juce::int64 (0), maxBytes, reportedSize) + 1)));
    size_t numRead = 0;

    while (numRead < numWanted)
    {
        if (numRead == content.getSize())
            content.setSize (juce::jmin (mostRoom, 2 * content.getSize()));

        const auto numAsked = juce::jmin (pageSize, content.getSize() - numRead);
        const auto result = ::read (descriptor, static_cast<char*> (content.getData()) + numRead, numAsked);

        if (result == 0)
            break;

        if (result < 0 && errno != EINTR)
            return fail (Status::unreadable, describeError (errno));

        numRead += (size_t) juce::jmax ((ssize_t) 0, result);
    }

    content.setSize (juce::jmin (numRead, numWanted));

    if (numRead > (size_t) maxBytes)
    {
        status = Status::tooLarge;
        reason = "the file is larger than " + juce::File::descriptionOfSizeInBytes (maxBytes);
    }
}

void RegularFile::fail (Status newStatus, const juce::String& why)
{
    status = newStatus;
    reason = why;
    content.reset();
}
