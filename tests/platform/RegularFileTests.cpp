/*
 * Checks that RegularFile reads a path up to a byte limit and reports a status, a reason text and
 * the bytes it read. Regular files, whether reached directly or through links, must be read whole
 * up to the limit and cut one byte past it. For /proc files, the tests require that what the reads
 * return counts, not the size the file reports. Pipes, sockets, devices, folders, missing paths
 * and link loops must be refused with empty content. The open counts show that a non-regular file
 * is refused before anything opens it. Watchdogs turn a blocking open or an endless read into a
 * failure instead of a hang.
 */
#include <gtest/gtest.h>
#include "platform/RegularFile.h"
#include "support/NonRegularFiles.h"
#include "support/TemporaryFolder.h"
#include "support/Watchdog.h"

namespace
{
    // The limit shows up in the reason text, as "larger than 1000 bytes".
    constexpr juce::int64 limit = 1000;

    class RegularFileTest : public ::testing::Test
    {
    protected:
        juce::File writeFile (const juce::String& name, size_t numBytes) const
        {
            const auto file = folder.getChildFile (name);
            // The true argument zero-fills the block; only its size matters to these tests.
            const juce::MemoryBlock bytes (numBytes, true);
            juce::FileOutputStream out (file);
            // Seeking to the start and truncating makes a reused name hold exactly numBytes. A
            // zero-byte file needs only the truncation, so the write is skipped.
            EXPECT_TRUE (out.openedOk() && out.setPosition (0) && out.truncate().wasOk()
                         && (numBytes == 0 || out.write (bytes.getData(), bytes.getSize())));
            return file;
        }

        juce::File linkTo (const juce::File& target, const juce::String& name) const
        {
            const auto link = folder.getChildFile (name);
            // The true argument lets an existing link of the same name be replaced.
            EXPECT_TRUE (target.createSymbolicLink (link, true));
            return link;
        }

        TemporaryFolder folder;
    };
}

TEST_F (RegularFileTest, ReadsAFileUpToTheLimitWhole)
{
    // Empty, one-byte and exactly-at-the-limit files all count as read whole; only a file above
    // the limit is cut.
    for (const size_t numBytes : { (size_t) 0, (size_t) 1, (size_t) limit })
    {
        const auto file = writeFile ("file", numBytes);
        const RegularFile read (file, limit);

        EXPECT_EQ (read.getStatus(), RegularFile::Status::read) << numBytes;
        EXPECT_EQ (read.getReason(), "") << numBytes;
        EXPECT_EQ (read.getContent().getSize(), numBytes);
    }

    const auto file = folder.getChildFile ("text");
    ASSERT_TRUE (file.replaceWithText ("some text"));
    const RegularFile throughLink (linkTo (file, "link"), limit);
    EXPECT_EQ (throughLink.getStatus(), RegularFile::Status::read);
    EXPECT_EQ (throughLink.getContent().toString(), "some text");
}

// The content of a larger file is its first bytes, one past the limit, so that a reader can
// tell it from a file of the limit's size.
TEST_F (RegularFileTest, StopsOneBytePastTheLimit)
{
    // Both a file just past the limit and one far past it yield exactly limit + 1 bytes, so the
    // size read is bounded by the limit, not by the file.
    for (const size_t numBytes : { (size_t) limit + 1, (size_t) 1 << 20 })
    {
        const RegularFile read (writeFile ("large", numBytes), limit);

        EXPECT_EQ (read.getStatus(), RegularFile::Status::tooLarge) << numBytes;
        EXPECT_EQ (read.getReason(), "the file is larger than 1000 bytes");
        EXPECT_EQ (read.getContent().getSize(), (size_t) limit + 1);
    }
}

// /proc/self/pagemap reports a size of 0 and reads on for gigabytes; /proc/self/mem reports 0
// and fails to read at its start, where nothing is mapped.
TEST_F (RegularFileTest, TrustsWhatTheReadsGiveNotTheReportedSize)
{
    // A reader that believed the reported size of 0, or that read pagemap to its end, would run
    // far past two seconds.
    const Watchdog watchdog ("reading files below /proc", 2000);

    // The link gives a harmless-looking name; the status shows that the check applies to what the
    // link leads to. A 1 MiB limit appears in the reason as "1.0 MB".
    const RegularFile pagemap (linkTo (juce::File ("/proc/self/pagemap"), "x.vexa"), 1 << 20);
    EXPECT_EQ (pagemap.getStatus(), RegularFile::Status::tooLarge);
    EXPECT_EQ (pagemap.getReason(), "the file is larger than 1.0 MB");
    EXPECT_EQ (pagemap.getContent().getSize(), (size_t) (1 << 20) + 1);

    // /proc/self/smaps reports 0 too, and holds a few pages of text: all of it is read.
    const RegularFile smaps (juce::File ("/proc/self/smaps"), 1 << 20);
    EXPECT_EQ (smaps.getStatus(), RegularFile::Status::read);
    // More than three 4096-byte pages come back, although the reported size is 0.
    EXPECT_GT (smaps.getContent().getSize(), (size_t) 3 * 4096);
    EXPECT_TRUE (smaps.getContent().toString().endsWithChar ('\n'));

    const RegularFile memory (juce::File ("/proc/self/mem"), limit);
    // The failing read at offset 0 makes the status unreadable, and its reason carries the
    // system's error text.
    EXPECT_EQ (memory.getStatus(), RegularFile::Status::unreadable);
    EXPECT_EQ (memory.getReason(), "the file cannot be read: Input/output error");
    EXPECT_EQ (memory.getContent().getSize(), 0u);
}

TEST_F (RegularFileTest, RefusesWhatIsNoRegularFileWithoutWaitingOrReading)
{
    const auto pipe = folder.getChildFile ("pipe");
    const auto socket = folder.getChildFile ("socket");
    const auto subfolder = folder.getChildFile ("folder");
    ASSERT_TRUE (makeNamedPipe (pipe));
    ASSERT_TRUE (makeSocketFile (socket));
    ASSERT_TRUE (subfolder.createDirectory());
    // This link is named "loop" and points at its own path, so following it never ends.
    const auto loop = linkTo (folder.getChildFile ("loop"), "loop");

    // Each path must be refused with this status and reason. "pipe/below" treats a pipe as a
    // folder and counts as missing, like a dangling link. A link loop also counts as missing, with
    // the system's error text as its reason.
    const struct { juce::File file; RegularFile::Status status; const char* reason; } cases[] =
    {
        { pipe,                                     RegularFile::Status::notAFile, "it is a named pipe (FIFO), not a file" },
        { linkTo (pipe, "pipe-link"),               RegularFile::Status::notAFile, "it is a named pipe (FIFO), not a file" },
        { socket,                                   RegularFile::Status::notAFile, "it is a socket, not a file" },
        { linkTo (socket, "socket-link"),           RegularFile::Status::notAFile, "it is a socket, not a file" },
        { getEndlessDevice(),                       RegularFile::Status::notAFile, "it is a device, not a file" },
        { subfolder,                                RegularFile::Status::folder,   "it is a folder, not a file" },
        { folder.getChildFile ("missing"),          RegularFile::Status::missing,  "the file does not exist" },
        { folder.getChildFile ("pipe/below"),       RegularFile::Status::missing,  "the file does not exist" },
        { linkTo (folder.getChildFile ("gone"), "dangling"), RegularFile::Status::missing, "the file does not exist" },
        { loop,                                     RegularFile::Status::missing,  "the file cannot be read: Too many levels of symbolic links" },
    };

    for (const auto& c : cases)
    {
        // Opening a FIFO for reading with no writer blocks, so a reader that opened before
        // checking would trip this one-second watchdog.
        const Watchdog watchdog ("reading " + c.file.getFullPathName(), 1000);
        const RegularFile read (c.file, limit);

        EXPECT_EQ (read.getStatus(), c.status) << c.file.getFullPathName();
        EXPECT_EQ (read.getReason(), c.reason) << c.file.getFullPathName();
        EXPECT_EQ (read.getContent().getSize(), 0u) << c.file.getFullPathName();
    }
}

// Opening a device can act on it (a serial port raises its control lines): a path that names
// no regular file, directly or through a link, is refused before anything opens it.
TEST_F (RegularFileTest, RefusesWhatIsNoRegularFileWithoutOpeningIt)
{
    const auto pipe = folder.getChildFile ("pipe");
    ASSERT_TRUE (makeNamedPipe (pipe));
    OpenCounter opens (pipe);
    // The count starts at zero, so any open made by the reads below would show.
    ASSERT_EQ (opens.getNumOpens(), 0);

    for (const auto& path : { pipe, linkTo (pipe, "device.vexa") })
    {
        const RegularFile read (path, limit);
        EXPECT_EQ (read.getStatus(), RegularFile::Status::notAFile) << path.getFullPathName();
        EXPECT_EQ (read.getReason(), "it is a named pipe (FIFO), not a file");
    }

    EXPECT_EQ (opens.getNumOpens(), 0);

    // The watch does see an open: the one a reader that opens first would make.
    const juce::File text (folder.getChildFile ("text"));
    ASSERT_TRUE (text.replaceWithText ("x"));
    OpenCounter textOpens (text);
    EXPECT_EQ (RegularFile (text, limit).getStatus(), RegularFile::Status::read);
    // A regular file is opened exactly once, which shows the counter does see the open that
    // RegularFile makes.
    EXPECT_EQ (textOpens.getNumOpens(), 1);
}
