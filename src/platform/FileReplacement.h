#pragma once

#include <juce_core/juce_core.h>

/*  Replaces the content of a file that the user chose, as a whole: the new content goes into a
    temporary file in the same folder and onto the disk, then takes the file's place in one
    rename, which goes onto the disk too; so a failed write leaves the old file whole, and a
    power cut leaves the old file or the new one. The folder needs only write and search
    permission: in one that the user may not list (mode 0300), or on a file system that does not
    sync folders, the rename reaches the disk when the file system puts it there. A symbolic
    link is followed to the file it finally names, which is replaced while the links stay as they
    are, and the new file keeps the old one's permission bits. Only a regular file is replaced: a
    named pipe, a socket or a device stays as it is.
*/
class FileReplacement final
{
public:
    // True when the file, or the file its links lead to, now holds exactly these bytes and they
    // are on the disk. A link that names nothing saves to the path it names. Links in a loop, or
    // a chain longer than the system follows, fail.
    static bool replace (const juce::File&, const void* data, size_t numBytes);
};
