#pragma once

#include <juce_core/juce_core.h>
#include <unistd.h>

// Owns a POSIX file descriptor and closes it when it goes, unless it has been closed before.
class ScopedFileDescriptor final
{
public:
    // Takes a descriptor as open() returns it: negative when nothing was opened.
    explicit ScopedFileDescriptor (int fd = -1) noexcept : descriptor (fd) {}
    ScopedFileDescriptor (ScopedFileDescriptor&& other) noexcept : descriptor (std::exchange (other.descriptor, -1)) {}
    ~ScopedFileDescriptor()                     { close(); }

    int get() const noexcept                    { return descriptor; }
    bool isOpen() const noexcept                { return descriptor >= 0; }

    // Closes the descriptor now; false when it was not open or the close reported an error,
    // as it may for data that could not be written out.
    bool close() noexcept
    {
        const auto fd = std::exchange (descriptor, -1);
        return fd >= 0 && ::close (fd) == 0;
    }

private:
    int descriptor;

    JUCE_DECLARE_NON_COPYABLE (ScopedFileDescriptor)
};
