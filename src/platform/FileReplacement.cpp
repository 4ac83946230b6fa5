#include "platform/FileReplacement.h"
#include "platform/ScopedFileDescriptor.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <cerrno>
#include <climits>

namespace
{
    // As many links as Linux follows in one path before it gives up.
    constexpr int maxLinksFollowed = 40;

    // The mode of a new file, before the process's umask takes its share.
    constexpr mode_t newFileMode = 0644;

    std::optional<std::string> readLink (const std::string& path)
    {
        char target[PATH_MAX];
        const auto length = ::readlink (path.c_str(), target, sizeof (target));

        if (length <= 0 || (size_t) length >= sizeof (target))
            return {};

        return std::string (target, (size_t) length);
    }

    // The path a chain of symbolic links ends at. A relative link counts from its own folder;
    // the kernel resolves the joined path as it would the link. Nothing for a loop.
    std::optional<std::string> findFinalTarget (std::string path)
    {
        for (int numFollowed = 0; numFollowed <= maxLinksFollowed; ++numFollowed)
        {
            struct stat info {};

            if (::lstat (path.c_str(), &info) != 0)
                return errno == ENOENT ? std::optional<std::string> (path) : std::nullopt;

            if (! S_ISLNK (info.st_mode))
                return path;

            const auto target = readLink (path);

            if (! target.has_value())
                return {};

            path = target->front() == '/' ? *target : path.substr (0, path.rfind ('/') + 1) + *target;
        }

        return {};
    }

    // The path with its folder resolved by the system: juce::File would drop a ".." by the
    // letters, where the kernel goes up from wherever the links before it lead. Nothing for a
    // folder that does not exist or a path that names a folder itself.
    std::optional<std::string> withResolvedFolder (const std::string& path)
    {
        const auto slash = path.rfind ('/');
        const auto name = path.substr (slash + 1);
        char folder[PATH_MAX];

        if (name.empty() || name == "." || name == ".." || ::realpath (path.substr (0, slash + 1).c_str(), folder) == nullptr)
            return {};

        const std::string resolved (folder);
        return (resolved == "/" ? "" : resolved) + "/" + name;
    }

    bool writeWhole (int descriptor, const char* data, size_t numBytes)
    {
        while (numBytes > 0)
        {
            const auto written = ::write (descriptor, data, numBytes);

            if (written < 0 && errno == EINTR)
                continue;

            if (written <= 0)
                return false;

            data += written;
            numBytes -= (size_t) written;
        }

        return true;
    }

    // Writes the temporary file; the permission bits are set before any content goes in, so
    // the content is never readable to more than the old file allowed.
    bool writeTemporary (const std::string& path, std::optional<mode_t> permissions, const void* data, size_t numBytes)
    {
        ScopedFileDescriptor descriptor (::open (path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, newFileMode));

        return descriptor.isOpen()
            && (! permissions.has_value() || ::fchmod (descriptor.get(), *permissions) == 0)
            && writeWhole (descriptor.get(), static_cast<const char*> (data), numBytes)
            && descriptor.close();
    }
}

bool FileReplacement::replace (const juce::File& file, const void* data, size_t numBytes)
{
    const auto finalTarget = findFinalTarget (file.getFullPathName().toStdString());
    const auto target = finalTarget.has_value() ? withResolvedFolder (*finalTarget) : std::nullopt;

    if (! target.has_value())
        return false;

    struct stat existing {};
    const auto permissions = ::stat (target->c_str(), &existing) == 0 ? std::optional<mode_t> (existing.st_mode & 0777)
                                                                     : std::nullopt;

    const juce::TemporaryFile temporary { juce::File (*target) };
    const auto temporaryPath = temporary.getFile().getFullPathName().toStdString();

    return writeTemporary (temporaryPath, permissions, data, numBytes)
        && ::rename (temporaryPath.c_str(), target->c_str()) == 0;
}
