#include "support/DeviceModelTest.h"
#include "support/NonRegularFiles.h"
#include "support/SystemCallTrace.h"
#include <sys/stat.h>

namespace
{
    mode_t permissionsOf (const juce::File& file)
    {
        struct stat info {};
        EXPECT_EQ (::stat (file.getFullPathName().toRawUTF8(), &info), 0) << file.getFullPathName();
        return info.st_mode & 0777;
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
