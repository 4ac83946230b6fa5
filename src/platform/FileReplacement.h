#pragma once

#include <juce_core/juce_core.h>

/*  Replaces the content of a file that the user chose, as a whole: the new content goes into a
    temporary file in the same folder, which then takes the file's place in one rename, so a
    failed write leaves the old file whole. A symbolic link is followed to the file it finally
    names, which is replaced while the links stay as they are, and the new file keeps the old
    one's permission bits.
*/
class FileReplacement final
{
public:
    // True when the file, or the file its links lead to, now holds exactly these bytes. A link
    // that names nothing saves to the path it names. Links in a loop, or a chain longer than
    // the system follows, fail.
    static bool replace (const juce::File&, const void* data, size_t numBytes);
};
