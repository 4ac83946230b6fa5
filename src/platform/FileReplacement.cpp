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

    // A new, empty file of its own in a folder, under a short hidden name that fits beside any
    // name the folder allows; removed again when it goes, unless it has taken a file's place.
    class TemporaryEntry final
    {
    public:
        explicit TemporaryEntry (int folderDescriptor)
            : folder (folderDescriptor), descriptor (createUniquely (folderDescriptor, name))
        {
        }

        ~TemporaryEntry()
        {
            if (! renamed && ! name.empty())
                ::unlinkat (folder, name.c_str(), 0);
        }

        // Writes the content and waits until it is on the disk. The permission bits are set
        // before any content goes in, so the content is never readable to more than the old
        // file allowed.
        bool write (std::optional<mode_t> permissions, const void* data, size_t numBytes)
        {
            return descriptor.isOpen()
                && (! permissions.has_value() || ::fchmod (descriptor.get(), *permissions) == 0)
                && writeWhole (descriptor.get(), static_cast<const char*> (data), numBytes)
                && ::fsync (descriptor.get()) == 0
                && descriptor.close();
        }

        // Takes the place of the file of that name in the same folder, in one step.
        bool renameTo (const std::string& targetName)
        {
            renamed = ::renameat (folder, name.c_str(), folder, targetName.c_str()) == 0;
            return renamed;
        }

    private:
        // Creates a file under a name that nothing else has; the name stays empty when none could be made.
        static int createUniquely (int folder, std::string& name)
        {
            juce::Random random;

            for (int attempt = 0; attempt < 100; ++attempt)
            {
                const auto candidate = ".save-" + juce::String::toHexString (random.nextInt64()).paddedLeft ('0', 16).toStdString() + ".tmp";
                const auto fd = ::openat (folder, candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, newFileMode);

                if (fd >= 0)
                    name = candidate;

                if (fd >= 0 || errno != EEXIST)
                    return fd;
            }

            return -1;
        }

        const int folder;
        std::string name;
        ScopedFileDescriptor descriptor;
        bool renamed = false;

        JUCE_DECLARE_NON_COPYABLE (TemporaryEntry)
    };

    /*  The folder, held open by a descriptor that only names it, opened again for reading, as
        its sync needs. A folder that the user may write to but not list (mode 0300) cannot be
        opened so: its descriptor stays closed, and the rename in it reaches the disk when the
        file system puts it there. Nothing when the folder cannot be opened for another reason.
    */
    std::optional<ScopedFileDescriptor> openToSync (int folder)
    {
        ScopedFileDescriptor readable (::openat (folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));

        if (! readable.isOpen() && errno != EACCES)
            return {};

        return readable;
    }

    // True when the folder's entries are on the disk, or cannot be put there by a sync: a file
    // system that does not sync folders answers EINVAL (or EBADF), and keeps them as it may.
    bool syncFolder (const ScopedFileDescriptor& folder)
    {
        return ! folder.isOpen() || ::fsync (folder.get()) == 0 || errno == EINVAL || errno == EBADF;
    }

    // What a save finds at the path: nothing yet, a regular file with its permission bits, or
    // something that it must not replace (a named pipe, a socket, a device, a folder).
    struct ExistingFile
    {
        bool canBeReplaced = true;
        std::optional<mode_t> permissions;
    };

    ExistingFile findExistingFile (const std::string& path)
    {
        struct stat info {};

        if (::stat (path.c_str(), &info) != 0)
            return {};

        if (! S_ISREG (info.st_mode))
            return { false, {} };

        return { true, info.st_mode & 0777 };
    }
}
bool FileReplacement::replace (const juce::File& file, const void* data, size_t numBytes)
{
    const auto finalTarget = findFinalTarget (file.getFullPathName().toStdString());
    const auto target = finalTarget.has_value() ? withResolvedFolder (*finalTarget) : std::nullopt;

    if (! target.has_value())
        return false;

    const auto existing = findExistingFile (*target);

    if (! existing.canBeReplaced)
        return false;

    const auto slash = target->rfind ('/');
    const ScopedFileDescriptor folder (::open (target->substr (0, slash + 1).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));

    if (! folder.isOpen())
        return false;

    const auto folderToSync = openToSync (folder.get());

    if (! folderToSync.has_value())
        return false;

    // The rename is on the disk once the folder is: only then is the new file sure to survive a
    // power cut.
    TemporaryEntry temporary (folder.get());

    return temporary.write (existing.permissions, data, numBytes)
        && temporary.renameTo (target->substr (slash + 1))
        && syncFolder (*folderToSync);
}
