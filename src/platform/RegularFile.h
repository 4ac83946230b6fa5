#pragma once

#include <juce_core/juce_core.h>

// Checks a file that the user chose before anything opens it: opening a named pipe for reading
// would wait until something writes to it, and a device could be read for ever.
class RegularFile
{
public:
    // Ok when the file is a regular file, or a link to one, of at most maxBytes. Otherwise fails
    // with the reason, such as "it is a named pipe (FIFO), not a file". Never opens the file.
    static juce::Result check (const juce::File&, juce::int64 maxBytes = std::numeric_limits<juce::int64>::max());

    // True for a folder or a link to one. Unlike juce::File::isDirectory, false for a socket
    // or a block device, whose mode bits include the folder's.
    static bool isFolder (const juce::File&);
};
