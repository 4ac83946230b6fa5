#include "support/DeviceModelTest.h"
#include "support/NonRegularFiles.h"
#include "support/SystemCallTrace.h"
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace
{
    mode_t permissionsOf (const juce::File& file)
    {
        struct stat info {};
        EXPECT_EQ (::stat (file.getFullPathName().toRawUTF8(), &info), 0) << file.getFullPathName();
        return info.st_mode & 0777;
    }

    /*  Runs the function in a child process of this one that has become the user nobody, in no
        group but nobody's own: the child may do with files only what an unprivileged user may.
        True when the function returned true within the time given; a child that crashes or
        takes longer fails.
    */
    bool runAsNobody (const passwd& nobody, const std::function<bool()>& function, int timeoutMs = 10000)
    {
        const auto child = ::fork();

        if (child == 0)
        {
            const auto dropped = ::setgroups (0, nullptr) == 0 && ::setgid (nobody.pw_gid) == 0 && ::setuid (nobody.pw_uid) == 0;
            ::_exit (dropped && function() ? 0 : 1);
        }

        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
        int status = 0;

        while (child > 0 && ::waitpid (child, &status, WNOHANG) == 0)
        {
            if (juce::Time::getMillisecondCounter() > end)
            {
                ::kill (child, SIGKILL);
                ::waitpid (child, &status, 0);
                return false;
            }

            juce::Thread::sleep (10);
        }

        return child > 0 && WIFEXITED (status) && WEXITSTATUS (status) == 0;
    }

    class MappingSaves : public DeviceModelTest
    {
    protected:
        juce::File makeLink (const juce::String& name, const juce::String& target) const
        {
            const auto link = files.getChildFile (name);
            EXPECT_EQ (::symlink (target.toRawUTF8(), link.getFullPathName().toRawUTF8()), 0) << name;
            return link;
        }

        // The mode a mapping file holds, as the model reads it back.
        ControlMode loadedMode (const juce::File& file)
        {
            const auto loaded = model->loadMapping (file);
            EXPECT_TRUE (loaded.wasOk()) << file.getFullPathName() << ": " << loaded.getErrorMessage();
            return model->getControlMode();
        }
    };
}

// The user's real file takes the new mapping; the link stays a link.
TEST_F (MappingSaves, ThroughALinkReachTheFileItLeadsTo)
{
    const auto real = files.getChildFile ("mappings/mine.vexa");
    ASSERT_TRUE (real.getParentDirectory().createDirectory());
    model->setControlMode (ControlMode::logic);
    ASSERT_TRUE (model->saveMapping (real).wasOk());

    const auto link = makeLink ("shortcut.vexa", "mappings/mine.vexa");
    model->setControlMode (ControlMode::proTools);
    ASSERT_TRUE (model->saveMapping (link).wasOk());

    EXPECT_TRUE (link.isSymbolicLink());
    EXPECT_EQ (link.getNativeLinkedTarget(), "mappings/mine.vexa");
    EXPECT_EQ (loadedMode (real), ControlMode::proTools);
    EXPECT_EQ (real.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}

TEST_F (MappingSaves, ThroughADanglingLinkCreateTheFileItNames)
{
    const auto link = makeLink ("new.vexa", "created.vexa");
    model->setControlMode (ControlMode::userDefined);

    ASSERT_TRUE (model->saveMapping (link).wasOk());

    EXPECT_TRUE (link.isSymbolicLink());
    EXPECT_EQ (loadedMode (files.getChildFile ("created.vexa")), ControlMode::userDefined);
}

TEST_F (MappingSaves, ThroughLinksInALoopFailAndWriteNothing)
{
    makeLink ("one.vexa", "two.vexa");
    const auto loop = makeLink ("two.vexa", "one.vexa");

    EXPECT_EQ (model->saveMapping (loop).getErrorMessage(), "Failed to write mapping file");
    EXPECT_EQ (files.getFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 2);
    EXPECT_TRUE (loop.isSymbolicLink());
}

TEST_F (MappingSaves, KeepThePermissionsOfTheFileTheyReplace)
{
    const auto privateFile = files.getChildFile ("private.vexa");
    const auto shared = files.getChildFile ("shared.vexa");
    const auto fresh = files.getChildFile ("fresh.vexa");

    for (const auto& file : { privateFile, shared })
        ASSERT_TRUE (model->saveMapping (file).wasOk());

    ASSERT_EQ (::chmod (privateFile.getFullPathName().toRawUTF8(), 0600), 0);
    ASSERT_EQ (::chmod (shared.getFullPathName().toRawUTF8(), 0664), 0);
    const auto link = makeLink ("link.vexa", "private.vexa");

    model->setControlMode (ControlMode::logic);

    for (const auto& file : { privateFile, shared, link, fresh })
        ASSERT_TRUE (model->saveMapping (file).wasOk()) << file.getFileName();

    EXPECT_EQ (permissionsOf (privateFile), 0600u);
    EXPECT_EQ (permissionsOf (shared), 0664u);
    EXPECT_EQ (loadedMode (privateFile), ControlMode::logic);

    // A new file is made as before: readable to all, writable by its owner, less what the
    // process's umask takes away.
    const auto mask = ::umask (0);
    ::umask (mask);
    EXPECT_EQ (permissionsOf (fresh), 0644u & ~mask);
}

TEST_F (MappingSaves, NeverReplaceWhatIsNoFileNorReportASaveThatMayNotLast)
{
    const auto pipe = files.getChildFile ("pipe.vexa");
    ASSERT_TRUE (makeNamedPipe (pipe));
    const auto linkToPipe = makeLink ("link.vexa", "pipe.vexa");

    for (const auto& file : { pipe, linkToPipe })
        EXPECT_EQ (model->saveMapping (file).getErrorMessage(), "Failed to write mapping file") << file.getFileName();

    struct stat info {};
    EXPECT_TRUE (::stat (pipe.getFullPathName().toRawUTF8(), &info) == 0 && S_ISFIFO (info.st_mode));

    const auto file = files.getChildFile ("mine.vexa");
    ASSERT_TRUE (model->saveMapping (file).wasOk());
    model->setControlMode (ControlMode::logic);

    {
        SystemCallTrace trace ("fsync", "fsync:error=EIO:when=1");
        ASSERT_TRUE (trace.isAttached()) << "strace could not trace this process";
        EXPECT_EQ (model->saveMapping (file).getErrorMessage(), "Failed to write mapping file");
    }

    EXPECT_EQ (loadedMode (file), ControlMode::mackie);
    EXPECT_EQ (files.getFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 3);
}

TEST_F (MappingSaves, ToTheLongestNameTheSystemAllowsLoadBack)
{
    const auto file = files.getChildFile (juce::String::repeatedString ("m", 250) + ".vexa");
    model->setControlMode (ControlMode::logic);

    ASSERT_TRUE (model->saveMapping (file).wasOk());
    EXPECT_EQ (loadedMode (file), ControlMode::logic);
}

// The folder's sync comes after the rename, so the new file is in place whatever it answers. A
// file system that cannot sync a folder answers EINVAL (or EBADF), and the save stands; any
// other error fails it, as the save may not last.
TEST_F (MappingSaves, StandOnAFileSystemThatCannotSyncAFolder)
{
    const auto file = files.getChildFile ("mine.vexa");
    ASSERT_TRUE (model->saveMapping (file).wasOk());

    const struct { const char* error; const char* text; ControlMode mode; } cases[] =
    {
        { "EINVAL", "",                            ControlMode::logic },
        { "EBADF",  "",                            ControlMode::proTools },
        { "EIO",    "Failed to write mapping file", ControlMode::userDefined },
    };

    for (const auto& c : cases)
    {
        model->setControlMode (c.mode);

        {
            // The first fsync is the new file's, the second the folder's.
            SystemCallTrace trace ("fsync", "fsync:error=" + juce::String (c.error) + ":when=2");
            ASSERT_TRUE (trace.isAttached()) << "strace could not trace this process";
            EXPECT_EQ (model->saveMapping (file).getErrorMessage(), c.text) << c.error;
        }

        EXPECT_EQ (loadedMode (file), c.mode) << c.error;
        EXPECT_EQ (files.getFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1) << c.error;
    }
}

// A folder of mode 0300 can be written into but not listed: its owner may still save there.
TEST_F (MappingSaves, GoIntoAFolderThatCanBeWrittenButNotListed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "The save runs as the user nobody, as root may list any folder, and only root may become nobody.";

    const auto* nobody = ::getpwnam ("nobody");
    ASSERT_NE (nobody, nullptr) << "this system has no user nobody";

    const auto folder = files.getChildFile ("drop-box");
    const auto file = folder.getChildFile ("mine.vexa");
    ASSERT_TRUE (folder.createDirectory());
    ASSERT_TRUE (model->saveMapping (file).wasOk());

    for (const auto& owned : { folder, file })
        ASSERT_EQ (::chown (owned.getFullPathName().toRawUTF8(), nobody->pw_uid, nobody->pw_gid), 0);

    ASSERT_EQ (::chmod (files.getFolder().getFullPathName().toRawUTF8(), 0711), 0);
    ASSERT_EQ (::chmod (folder.getFullPathName().toRawUTF8(), 0300), 0);

    model->setControlMode (ControlMode::logic);
    EXPECT_TRUE (runAsNobody (*nobody, [this, &file] { return model->saveMapping (file).wasOk(); }));

    EXPECT_EQ (loadedMode (file), ControlMode::logic);
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1) << "no temporary file is left";
}
