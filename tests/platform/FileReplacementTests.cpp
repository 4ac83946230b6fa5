#include <gtest/gtest.h>
#include "platform/FileReplacement.h"
#include "support/NonRegularFiles.h"
#include "support/SystemCallTrace.h"
#include "support/TemporaryFolder.h"
#include <regex>
#include <sys/stat.h>

namespace
{
    class FileReplacementTest : public ::testing::Test
    {
    protected:
        static bool replace (const juce::File& file, const std::string& text)
        {
            return FileReplacement::replace (file, text.data(), text.size());
        }

        juce::File makeLink (const juce::String& name, const juce::String& target) const
        {
            const auto link = folder.getChildFile (name);
            EXPECT_EQ (::symlink (target.toRawUTF8(), link.getFullPathName().toRawUTF8()), 0) << name;
            return link;
        }

        static juce::String linkTargetOf (const juce::File& link)
        {
            return link.getNativeLinkedTarget();
        }

        static mode_t permissionsOf (const juce::File& file)
        {
            struct stat info {};
            EXPECT_EQ (::lstat (file.getFullPathName().toRawUTF8(), &info), 0) << file.getFullPathName();
            return info.st_mode & 0777;
        }

        // Every entry of a folder, links and hidden ones included, so that a left-over temporary
        // file shows.
        static juce::StringArray namesIn (const juce::File& directory)
        {
            juce::StringArray names;

            for (const auto& entry : juce::RangedDirectoryIterator (directory, false, "*", juce::File::findFilesAndDirectories))
                names.add (entry.getFile().getFileName());

            names.sort (false);
            return names;
        }

        TemporaryFolder folder;
    };
}

TEST_F (FileReplacementTest, WritesANewFileAndReplacesAnOldOneWhole)
{
    const auto file = folder.getChildFile ("file.vexa");

    ASSERT_TRUE (replace (file, "a first, rather long text"));
    EXPECT_EQ (file.loadFileAsString(), "a first, rather long text");

    ASSERT_TRUE (replace (file, "short"));
    EXPECT_EQ (file.loadFileAsString(), "short");
    EXPECT_EQ (namesIn (folder.getFolder()), juce::StringArray ("file.vexa"));
}

// Each link stays as it was; the file at the end of the chain takes the text.
TEST_F (FileReplacementTest, ReplacesTheFileAChainOfLinksLeadsTo)
{
    const auto real = folder.getChildFile ("real/mapping.vexa");
    ASSERT_TRUE (real.getParentDirectory().createDirectory() && real.replaceWithText ("old"));
    ASSERT_TRUE (folder.getChildFile ("links").createDirectory());

    const struct { const char* what; const char* link; juce::String target; } cases[] =
    {
        { "absolute",                   "absolute.vexa",        real.getFullPathName() },
        { "relative, to another folder", "relative.vexa",       "real/mapping.vexa" },
        { "relative, from a subfolder", "links/up.vexa",        "../real/mapping.vexa" },
        { "to another link",            "second.vexa",          "links/up.vexa" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto link = makeLink (c.link, c.target);
        const auto text = std::string ("saved through the link ") + c.link;

        ASSERT_TRUE (replace (link, text));

        EXPECT_TRUE (link.isSymbolicLink());
        EXPECT_EQ (linkTargetOf (link), c.target);
        EXPECT_EQ (real.loadFileAsString(), juce::String (text));
    }

    EXPECT_EQ (namesIn (real.getParentDirectory()), juce::StringArray ("mapping.vexa"));
    EXPECT_EQ (namesIn (folder.getChildFile ("links")), juce::StringArray ("up.vexa"));
}

// The kernel resolves ".." from where the links before it lead, not by the letters of the path.
TEST_F (FileReplacementTest, ResolvesARelativeLinkFromTheFolderTheLinkIsReallyIn)
{
    const auto deep = folder.getChildFile ("a/b");
    ASSERT_TRUE (deep.createDirectory());
    makeLink ("shortcut", "a/b");
    const auto link = makeLink ("a/b/link.vexa", "../target.vexa");

    ASSERT_TRUE (replace (folder.getChildFile ("shortcut/link.vexa"), "text"));

    EXPECT_EQ (folder.getChildFile ("a/target.vexa").loadFileAsString(), "text");
    EXPECT_FALSE (folder.getChildFile ("target.vexa").exists());
    EXPECT_TRUE (link.isSymbolicLink());
}

TEST_F (FileReplacementTest, ADanglingLinkSavesToThePathItNames)
{
    const auto link = makeLink ("link.vexa", "new/created.vexa");
    ASSERT_TRUE (folder.getChildFile ("new").createDirectory());

    ASSERT_TRUE (replace (link, "text"));

    EXPECT_TRUE (link.isSymbolicLink());
    EXPECT_EQ (folder.getChildFile ("new/created.vexa").loadFileAsString(), "text");

    // Into a folder that does not exist, nothing can be saved.
    const auto nowhere = makeLink ("nowhere.vexa", "missing/file.vexa");
    EXPECT_FALSE (replace (nowhere, "text"));
    EXPECT_FALSE (folder.getChildFile ("missing").exists());
}

TEST_F (FileReplacementTest, LinksInALoopOrTooLongAChainFail)
{
    makeLink ("one.vexa", "two.vexa");
    makeLink ("two.vexa", "one.vexa");
    makeLink ("self.vexa", "self.vexa");

    // 41 links in a row: more than the system follows.
    for (int i = 0; i < 41; ++i)
        makeLink ("chain" + juce::String (i) + ".vexa", "chain" + juce::String (i + 1) + ".vexa");

    const auto before = namesIn (folder.getFolder());

    for (const auto* name : { "one.vexa", "self.vexa", "chain0.vexa" })
    {
        EXPECT_FALSE (replace (folder.getChildFile (name), "text")) << name;
        EXPECT_EQ (namesIn (folder.getFolder()), before) << name;
    }

    // 40 links are followed.
    EXPECT_TRUE (replace (folder.getChildFile ("chain1.vexa"), "text"));
    EXPECT_EQ (folder.getChildFile ("chain41.vexa").loadFileAsString(), "text");
}

TEST_F (FileReplacementTest, TheNewFileKeepsTheOldOnesPermissions)
{
    const auto file = folder.getChildFile ("file.vexa");

    for (const mode_t permissions : { 0600u, 0640u, 0604u, 0755u, 0444u })
    {
        ASSERT_TRUE (file.replaceWithText ("old"));
        ASSERT_EQ (::chmod (file.getFullPathName().toRawUTF8(), permissions), 0);

        ASSERT_TRUE (replace (file, "new"));

        EXPECT_EQ (permissionsOf (file), permissions) << std::oct << permissions;
        EXPECT_EQ (file.loadFileAsString(), "new");
    }

    // Through a link, the target's permissions count; the link keeps its own.
    ASSERT_EQ (::chmod (file.getFullPathName().toRawUTF8(), 0600), 0);
    const auto link = makeLink ("link.vexa", "file.vexa");
    ASSERT_TRUE (replace (link, "through the link"));
    EXPECT_EQ (permissionsOf (file), 0600u);
    EXPECT_EQ (permissionsOf (link), 0777u);
}

TEST_F (FileReplacementTest, WhatCannotBeReplacedStaysAsItWas)
{
    const auto subfolder = folder.getChildFile ("folder.vexa");
    ASSERT_TRUE (subfolder.getChildFile ("inside").create());
    const auto linkToFolder = makeLink ("link.vexa", "folder.vexa");
    const auto pipe = folder.getChildFile ("pipe.vexa");
    const auto socket = folder.getChildFile ("socket.vexa");
    ASSERT_TRUE (makeNamedPipe (pipe));
    ASSERT_TRUE (makeSocketFile (socket));
    const auto linkToPipe = makeLink ("pipe-link.vexa", "pipe.vexa");
    juce::StringArray names { "folder.vexa", "link.vexa", "pipe-link.vexa", "pipe.vexa", "socket.vexa" };
    juce::Array<juce::File> files { subfolder, linkToFolder, folder.getChildFile ("missing/file.vexa"),
                                    pipe, socket, linkToPipe };

    // A device node of the test's own, as the one the user's link may lead to: a save that
    // replaced a device would take it away from everyone.
    const auto device = folder.getChildFile ("device");

    if (makeNullDevice (device))
    {
        names.addArray ({ "device", "device-link.vexa" });
        files.add (makeLink ("device-link.vexa", "device"));
    }

    names.sort (false);

    for (const auto& file : files)
    {
        EXPECT_FALSE (replace (file, "text")) << file.getFullPathName();
        EXPECT_EQ (namesIn (folder.getFolder()), names) << file.getFullPathName();
        EXPECT_EQ (namesIn (subfolder), juce::StringArray ("inside"));
    }

    const auto kindOf = [] (const juce::File& file)
    {
        struct stat info {};
        return ::lstat (file.getFullPathName().toRawUTF8(), &info) == 0 ? (info.st_mode & S_IFMT) : 0u;
    };

    EXPECT_EQ (kindOf (pipe), (mode_t) S_IFIFO);
    EXPECT_EQ (kindOf (socket), (mode_t) S_IFSOCK);
    EXPECT_TRUE (! device.exists() || kindOf (device) == S_IFCHR);
}

// Any name the folder allows can be replaced, up to the longest: the temporary file beside it
// must fit too.
TEST_F (FileReplacementTest, ReplacesAFileOfTheLongestNameTheSystemAllows)
{
    for (const int nameLength : { 242, 243, 255 })
    {
        const auto name = juce::String::repeatedString ("n", nameLength - 5) + ".vexa";
        const auto file = folder.getChildFile (name);

        ASSERT_TRUE (replace (file, "first")) << nameLength;
        ASSERT_TRUE (replace (file, "second")) << nameLength;
        EXPECT_EQ (file.loadFileAsString(), "second");
        EXPECT_EQ (namesIn (folder.getFolder()), juce::StringArray (name));
        EXPECT_TRUE (file.deleteFile());
    }
}

//==============================================================================
namespace
{
    // The position of the first line from a position on that matches the pattern, or -1.
    int findCall (const juce::StringArray& calls, const std::string& pattern, int from = 0)
    {
        const std::regex expression (pattern);

        for (int i = juce::jmax (0, from); i < calls.size(); ++i)
            if (std::regex_search (calls[i].toStdString(), expression))
                return i;

        return -1;
    }

    // The descriptor that a traced call returned.
    std::string resultOf (const juce::String& call)
    {
        return call.fromLastOccurrenceOf ("= ", false, false).trim().toStdString();
    }

    constexpr auto savingCalls = "openat,write,fsync,fdatasync,rename,renameat,renameat2";
}

// A power cut leaves the old file or the new one: the new content is on the disk before it takes
// the old one's place, and the rename is on the disk before the save reports success.
TEST_F (FileReplacementTest, PutsTheContentThenTheRenameOnTheDisk)
{
    const auto file = folder.getChildFile ("file.vexa");
    ASSERT_TRUE (replace (file, "old"));

    SystemCallTrace trace (savingCalls);
    ASSERT_TRUE (trace.isAttached()) << "strace could not trace this process";
    ASSERT_TRUE (replace (file, "new content"));
    const auto calls = trace.finish();
    SCOPED_TRACE (calls.joinIntoString ("\n"));

    const auto created = findCall (calls, R"(^openat\(.*O_CREAT.*\)\s*= \d+$)");
    ASSERT_GE (created, 0);
    const auto temporary = resultOf (calls[created]);

    const auto written = findCall (calls, "^write\\(" + temporary + ", \"new content\"", created);
    const auto contentSynced = findCall (calls, "^f(data)?sync\\(" + temporary + "\\)\\s*= 0$", written);
    const auto renamed = findCall (calls, R"(^rename(at2?)?\(.*"file\.vexa".*\)\s*= 0$)", contentSynced);
    ASSERT_GE (written, 0);
    ASSERT_GE (contentSynced, 0);
    ASSERT_GE (renamed, 0);

    // The folder opened for reading: a descriptor that only names it (O_PATH) cannot be synced.
    const auto folderOpened = findCall (calls, R"(^openat\((?!.*O_PATH).*O_DIRECTORY.*\)\s*= \d+$)");
    ASSERT_GE (folderOpened, 0);
    EXPECT_GE (findCall (calls, "^f(data)?sync\\(" + resultOf (calls[folderOpened]) + "\\)\\s*= 0$", renamed), 0);

    EXPECT_EQ (file.loadFileAsString(), "new content");
}

TEST_F (FileReplacementTest, AWriteThatDoesNotReachTheDiskFails)
{
    const auto file = folder.getChildFile ("file.vexa");

    // The content's sync fails: the old file stays whole. The folder's fails: the new file is in
    // place, but the save cannot say it will last.
    const struct { const char* injection; const char* content; } cases[]
    {
        { "fsync:error=EIO:when=1", "old" },
        { "fsync:error=EIO:when=2", "new" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.injection);
        ASSERT_TRUE (replace (file, "old"));

        SystemCallTrace trace (savingCalls, c.injection);
        ASSERT_TRUE (trace.isAttached()) << "strace could not trace this process";
        EXPECT_FALSE (replace (file, "new"));
        trace.finish();

        EXPECT_EQ (file.loadFileAsString(), c.content);
        EXPECT_EQ (namesIn (folder.getFolder()), juce::StringArray ("file.vexa"));
    }
}
