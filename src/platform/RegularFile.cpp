#include "platform/RegularFile.h"
#include <sys/stat.h>
#include <cerrno>

namespace
{
    juce::String describeKind (mode_t mode)
    {
        if (S_ISDIR (mode))                     return "it is a folder, not a file";
        if (S_ISFIFO (mode))                    return "it is a named pipe (FIFO), not a file";
        if (S_ISSOCK (mode))                    return "it is a socket, not a file";
        if (S_ISCHR (mode) || S_ISBLK (mode))   return "it is a device, not a file";

        return "it is not a regular file";
    }
}

juce::Result RegularFile::check (const juce::File& file, juce::int64 maxBytes)
{
    struct stat info {};

    if (stat (file.getFullPathName().toRawUTF8(), &info) != 0)
    {
        const auto error = errno;
        return juce::Result::fail (error == ENOENT || error == ENOTDIR ? juce::String ("the file does not exist")
                                                                       : "the file cannot be read: " + juce::String (strerror (error)));
    }

    if (! S_ISREG (info.st_mode))
        return juce::Result::fail (describeKind (info.st_mode));

    if ((juce::int64) info.st_size > maxBytes)
        return juce::Result::fail ("the file is larger than " + juce::File::descriptionOfSizeInBytes (maxBytes));

    return juce::Result::ok();
}

bool RegularFile::isFolder (const juce::File& file)
{
    struct stat info {};
    return stat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISDIR (info.st_mode);
}
