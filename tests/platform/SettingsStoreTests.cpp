/*
 * Tests where settings files live and how SettingsStore reads and writes them. SettingsLocation
 * places the all-users file under /var/lib and the user file under the XDG config folder, and a
 * TemporarySettingsFolder redirects both for as long as it lives. A store opens the all-users file
 * and falls back to the user's file when that file cannot be written. Once its scope ends, the
 * file holds JUCE's compressed format, byte for byte as JUCE writes it. Hand-built binary,
 * compressed and XML files that are unsound must read as empty and be replaced by the modes alone,
 * within a watchdog's time and with bounded memory.
 */
#include <gtest/gtest.h>

#include "platform/SettingsLocation.h"
#include "platform/SettingsStore.h"
#include "support/NonRegularFiles.h"
#include "support/PeakMemory.h"
#include "support/TemporarySettingsFolder.h"
#include "support/Watchdog.h"
#include <sys/stat.h>

using namespace std::string_literals;

namespace
{
    // Options shared by every store and reader here: the folder, name and suffix make up
    // storePath, commonToAllUsers picks between the two files, and the format is compressed
    // binary.
    juce::PropertiesFile::Options storeOptions (bool commonToAllUsers = true)
    {
        juce::PropertiesFile::Options options;
        options.applicationName = "StoreTest";
        options.folderName = "Maker/StoreTest";
        options.filenameSuffix = ".settings";
        options.commonToAllUsers = commonToAllUsers;
        options.storageFormat = juce::PropertiesFile::storeAsCompressedBinary;
        return options;
    }

    // Sets an environment variable for one scope and puts the old state back.
    class ScopedEnvironmentVariable
    {
    public:
        ScopedEnvironmentVariable (const char* variableName, const char* value)
            : name (variableName)
        {
            // The old value is copied into a string, because a later setenv may leave the pointer
            // getenv returned no longer valid.
            if (const auto* old = std::getenv (name))
                oldValue = old;

            // A null value means the variable should be absent for the scope, not set to empty.
            if (value != nullptr)
                setenv (name, value, 1);
            else
                unsetenv (name);
        }

        ~ScopedEnvironmentVariable()
        {
            // Restores the state from before: the old value if there was one, otherwise no
            // variable at all.
            if (oldValue.has_value())
                setenv (name, oldValue->c_str(), 1);
            else
                unsetenv (name);
        }

    private:
        const char* name;
        std::optional<std::string> oldValue;
    };

    // Built from folderName, applicationName and filenameSuffix in storeOptions; the expected
    // paths below join it to each base folder.
    constexpr auto storePath = "Maker/StoreTest/StoreTest.settings";

    juce::File commonFileIn (const TemporarySettingsFolder& folder)   { return folder.getCommonBaseFolder().getChildFile (storePath); }
    juce::File userFileIn (const TemporarySettingsFolder& folder)     { return folder.getUserBaseFolder().getChildFile (storePath); }

    juce::String readModesFrom (const juce::File& file)
    {
        const juce::PropertiesFile settings (file, storeOptions());
        return settings.getValue ("modes");
    }

    int firstIntOf (const juce::File& file)
    {
        juce::FileInputStream in (file);
        // Returns zero when the file cannot be opened, so a marker check against it fails rather
        // than passing by accident.
        return in.openedOk() ? in.readInt() : 0;
    }

    const juce::String modes ("<modes current=\"mackie\"/>");
    // The four-byte markers that begin JUCE's compressed and plain binary properties files;
    // writing them with writeInt puts the letters in file order.
    constexpr auto compressedMagic = (int) juce::ByteOrder::makeInt ('C', 'P', 'R', 'P');
    constexpr auto binaryMagic = (int) juce::ByteOrder::makeInt ('P', 'R', 'O', 'P');

    // Properties whose keys differ by case too, as in JUCE's properties files.
    juce::StringPairArray propertiesOf (std::initializer_list<std::pair<const char*, juce::String>> pairs)
    {
        // The false argument keeps keys case-sensitive, so "lastFolder" and "LastFolder" stay two
        // entries.
        juce::StringPairArray properties (false);

        for (const auto& [key, value] : pairs)
            properties.set (key, value);

        return properties;
    }

    // Writes the properties, in their order, as JUCE's own properties file does in a format.
    void writeWithJuce (const juce::File& file, const juce::StringPairArray& properties,
                        juce::PropertiesFile::StorageFormat format)
    {
        auto options = storeOptions();
        options.storageFormat = format;
        // Only the explicit save writes the file, so the write's success can be checked here.
        options.millisecondsBeforeSaving = -1;

        juce::PropertiesFile settings (file, options);

        // Keys and values are set by index, which keeps the given order in the file.
        for (int i = 0; i < properties.size(); ++i)
            settings.setValue (properties.getAllKeys()[i], properties.getAllValues()[i]);

        EXPECT_TRUE (settings.save()) << file.getFullPathName();
    }

    juce::MemoryBlock bytesOf (const juce::File& file)
    {
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        return bytes;
    }

    // Checks that a file holds these properties, byte for byte as JUCE's own properties file
    // writes them compressed.
    void expectHoldsExactly (const juce::File& file, const juce::StringPairArray& expected)
    {
        juce::PropertiesFile held (file, storeOptions());
        // The keys must match in order and in case, not only as a set.
        EXPECT_EQ (held.getAllProperties().getAllKeys().joinIntoString (", "), expected.getAllKeys().joinIntoString (", "));

        const juce::TemporaryFile byJuce;
        writeWithJuce (byJuce.getFile(), expected, juce::PropertiesFile::storeAsCompressedBinary);
        // JUCE writes the same properties to a temporary file, and the two files must be equal
        // byte for byte, which pins both the format and the key order.
        EXPECT_TRUE (bytesOf (file) == bytesOf (byJuce.getFile())) << file.getFullPathName();
    }

    // Far past any read and write of a settings file: only a hang meets it.
    constexpr int storeTimeoutMilliseconds = 10000;

    // Runs a store over whatever is at the all-users file's place, as the device model does at
    // exit: it must find no property there, and write the modes alone to the file given, by
    // default in that place.
    void expectReadAsAbsentAndReplacedByTheModes (const TemporarySettingsFolder& folder, const juce::String& what,
                                                  std::optional<juce::File> fileWithTheModes = {})
    {
        {
            // The store lives only inside this block; the file is checked after the block ends,
            // once the store has gone.
            const Watchdog watchdog ("the settings store over " + what, storeTimeoutMilliseconds);
            SettingsStore store (storeOptions());
            // True asks for a settings file the store can write, which is the user's file when the
            // all-users one cannot be written, as the fallback test shows.
            auto& settings = store.getCommonSettings (true);

            EXPECT_EQ (settings.getAllProperties().size(), 0) << what;
            settings.setValue ("modes", modes);
        }

        // By default the modes are expected at the all-users place; callers whose place cannot be
        // written pass the user's file instead.
        expectHoldsExactly (fileWithTheModes.value_or (commonFileIn (folder)), propertiesOf ({ { "modes", modes } }));
    }

    // The all-users file's place, in a folder made for it.
    juce::File placedFile (const TemporarySettingsFolder& folder)
    {
        const auto file = commonFileIn (folder);
        // Only the folder is made; each caller decides what occupies the file's own place.
        EXPECT_TRUE (file.getParentDirectory().createDirectory());
        return file;
    }

    juce::MemoryBlock bytesOf (const std::string& text)
    {
        // The size is taken from the string, so zero bytes inside a literal made with the s suffix
        // are kept.
        return { text.data(), text.size() };
    }

    // The left block is taken by value and extended, so both operands stay unchanged.
    juce::MemoryBlock operator+ (juce::MemoryBlock bytes, const juce::MemoryBlock& more)
    {
        bytes.append (more.getData(), more.getSize());
        return bytes;
    }

    juce::MemoryBlock intBytes (int value)
    {
        juce::MemoryOutputStream out;
        // writeInt writes four little-endian bytes, the same layout the JUCE reader expects for
        // the marker and the count.
        out.writeInt (value);
        return out.getMemoryBlock();
    }

    // A binary body: the count, then the strings as JUCE writes them, each ending in a zero byte.
    juce::MemoryBlock body (int count, const juce::StringArray& strings)
    {
        juce::MemoryOutputStream out;
        // The count is written as given rather than taken from the strings, so a case can make it
        // disagree with the pairs that follow.
        out.writeInt (count);

        for (const auto& string : strings)
            out.writeString (string);

        return out.getMemoryBlock();
    }

    juce::MemoryBlock compressed (const juce::MemoryBlock& bytes)
    {
        juce::MemoryOutputStream out;

        {
            // Level 9 compression. The inner scope ends the compressor, which finishes the stream
            // and its checksum before the bytes are taken from out.
            juce::GZIPCompressorOutputStream zipped (out, 9);
            zipped.write (bytes.getData(), bytes.getSize());
        }

        return out.getMemoryBlock();
    }

    juce::MemoryBlock withoutLastBytes (juce::MemoryBlock bytes, size_t numBytes)
    {
        // Assumes the block holds at least numBytes; here it cuts a final zero byte or the four
        // checksum bytes.
        bytes.setSize (bytes.getSize() - numBytes);
        return bytes;
    }

    // The keys and values of 257 properties: "other" first, then 256 more.
    juce::StringArray pastThePropertyLimit()
    {
        // One pair plus 256 more makes 257 pairs, that is 514 strings. The case using them writes
        // a count of 257, so the count agrees with the pairs and only the number of properties is
        // at fault.
        juce::StringArray strings { "other", "kept" };

        for (int i = 0; i < 256; ++i)
            strings.addArray ({ "key" + juce::String (i), "value" });

        return strings;
    }

    // A compressed file of some 400 KB whose body inflates to 400 MB: a count of one, then a key
    // that never ends.
    void writeInflatingFile (const juce::File& file)
    {
        juce::FileOutputStream out (file);
        // The marker is written raw in front of the compressed body, as in a compressed properties
        // file.
        out.writeInt (compressedMagic);

        juce::GZIPCompressorOutputStream zipped (out, 9);
        zipped.writeInt (1);

        // 1 MiB of 'k', written 400 times with no ending zero byte, so the single key grows to
        // about 400 MB once inflated.
        juce::MemoryBlock keyPart (1 << 20);
        keyPart.fillWith ('k');

        // The compressor is destroyed before the file stream, in reverse order of declaration, so
        // the compressed data is finished before the file closes.
        for (int i = 0; i < 400; ++i)
            zipped.write (keyPart.getData(), keyPart.getSize());
    }
}

TEST (SettingsLocation, PlacesTheAllUsersFileUnderVarLib)
{
    // With commonToAllUsers set, the file goes under /var/lib, followed by the folder, the name
    // and the suffix.
    EXPECT_EQ (SettingsLocation::getPlatformFile (storeOptions (true)).getFullPathName(),
               "/var/lib/Maker/StoreTest/StoreTest.settings");
}

TEST (SettingsLocation, PlacesTheUserFileUnderTheXdgConfigFolder)
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);

    struct Case { const char* xdgConfigHome; juce::File expectedBase; };

    // An unset variable, an empty one and a relative one all fall back to .config in the home
    // folder.
    const Case cases[] = {
        { "/tmp/xdg-config", juce::File ("/tmp/xdg-config") },
        { nullptr,           home.getChildFile (".config") },
        { "",                home.getChildFile (".config") },
        { "relative/config", home.getChildFile (".config") },   // not absolute: ignored
    };

    for (const auto& c : cases)
    {
        // Each case sets the variable only for its own iteration; the old state comes back before
        // the next case.
        const ScopedEnvironmentVariable xdg ("XDG_CONFIG_HOME", c.xdgConfigHome);
        EXPECT_EQ (SettingsLocation::getPlatformFile (storeOptions (false)),
                   c.expectedBase.getChildFile (storePath))
            << (c.xdgConfigHome != nullptr ? c.xdgConfigHome : "(unset)");
    }
}

TEST (SettingsLocation, RedirectionMovesBothFilesAndNestsInTests)
{
    const TemporarySettingsFolder outer;

    {
        const TemporarySettingsFolder inner;
        // The innermost temporary folder wins while it lives, for both the all-users file and the
        // user file.
        EXPECT_EQ (SettingsLocation::getFile (storeOptions (true)), commonFileIn (inner));
        EXPECT_EQ (SettingsLocation::getFile (storeOptions (false)), userFileIn (inner));
    }

    // When the inner folder is destroyed, the outer redirection applies again instead of the real
    // locations.
    EXPECT_EQ (SettingsLocation::getFile (storeOptions (true)), commonFileIn (outer));
    EXPECT_EQ (SettingsLocation::getFile (storeOptions (false)), userFileIn (outer));
}

TEST (SettingsStore, WritesTheAllUsersFileCompressedWhenItCanBeWritten)
{
    const TemporarySettingsFolder folder;

    {
        SettingsStore store (storeOptions());
        auto& settings = store.getCommonSettings (true);
        EXPECT_EQ (settings.getFile(), commonFileIn (folder));
        settings.setValue ("modes", "<modes current=\"mackie\"/>");
    }

    EXPECT_EQ (readModesFrom (commonFileIn (folder)), "<modes current=\"mackie\"/>");
    // The all-users file must start with the compressed marker, and no user file may appear beside
    // it.
    EXPECT_EQ (firstIntOf (commonFileIn (folder)), (int) juce::ByteOrder::makeInt ('C', 'P', 'R', 'P'));
    EXPECT_FALSE (userFileIn (folder).exists());
}

TEST (SettingsStore, FallsBackToTheUserFileWhenTheAllUsersFileCannotBeWritten)
{
    const TemporarySettingsFolder folder;

    // A plain file where the all-users folder should be: its settings folder cannot be made.
    folder.getCommonBaseFolder().createDirectory();
    folder.getCommonBaseFolder().getChildFile ("Maker").replaceWithText ("in the way");

    {
        SettingsStore store (storeOptions());
        // Without asking for a writable file, the store still reports the all-users place, even
        // though its folder cannot be made.
        EXPECT_EQ (store.getCommonSettings (false).getFile(), commonFileIn (folder));

        auto& settings = store.getCommonSettings (true);
        EXPECT_EQ (settings.getFile(), userFileIn (folder));
        settings.setValue ("modes", "kept");
    }

    EXPECT_EQ (readModesFrom (userFileIn (folder)), "kept");
    EXPECT_FALSE (commonFileIn (folder).exists());
}

TEST (SettingsStore, KeepsWhatTheFilesHeldBefore)
{
    const TemporarySettingsFolder folder;

    {
        SettingsStore store (storeOptions());
        // The store writes "other" when its scope ends; a second store must read that value back.
        store.getCommonSettings (true).setValue ("other", 42);
    }

    SettingsStore store (storeOptions());
    EXPECT_EQ (store.getCommonSettings (true).getIntValue ("other"), 42);
}

TEST (SettingsStore, KeepsWhatAFileInAnyOfJucesFormatsHeldAndWritesItBackAsJuceDoes)
{
    // Values that XML must escape or hold as an element, a non-ASCII UTF-8 value, and keys that
    // differ only in case, so that every format's reader is exercised.
    const auto held = propertiesOf ({ { "other", "42" },
                                      { "tree", "<tree kind=\"a &amp; b\"><leaf/></tree>" },   // an element of its own in XML
                                      { "text", "one < two & \"three\"" },
                                      { "place", juce::CharPointer_UTF8 ("Z\xc3\xbcrich") },
                                      { "lastFolder", "/home/user/mappings" },              // two keys that differ only in case
                                      { "LastFolder", "/media/stick" } });
    auto heldAndModes = held;
    heldAndModes.set ("modes", modes);

    // Each format gets a fresh folder, so nothing carries over from one format to the next.
    for (const auto format : { juce::PropertiesFile::storeAsXML,
                               juce::PropertiesFile::storeAsBinary,
                               juce::PropertiesFile::storeAsCompressedBinary })
    {
        const TemporarySettingsFolder folder;
        writeWithJuce (commonFileIn (folder), held, format);

        {
            SettingsStore store (storeOptions());
            auto& settings = store.getCommonSettings (true);
            // The descriptions list keys and values in order, so the store must read everything
            // JUCE wrote, exactly as it was.
            EXPECT_EQ (settings.getAllProperties().getDescription(), held.getDescription()) << "format " << format;
            settings.setValue ("modes", modes);
        }

        // Whatever the input format, the file is written back compressed, with the old properties
        // first and the modes after them.
        expectHoldsExactly (commonFileIn (folder), heldAndModes);
    }
}

TEST (SettingsStore, AnUnsoundFileCountsAsAbsentAndTheModesReplaceIt)
{
    const auto pair = body (1, { "other", "kept" });

    // Each file holds the key "other", which JUCE's own reader keeps.
    struct Case { const char* what; juce::MemoryBlock bytes; };

    // Each file has exactly one fault. For example, the first declares a count of 2 but holds one
    // pair. The 1 MB case has a count that agrees with its two pairs, but its padding value alone
    // makes the file larger than 1 MB.
    const Case cases[] = {
        { "a count above the pairs",             intBytes (binaryMagic) + body (2, { "other", "kept" }) },
        { "a pair past the count",               intBytes (binaryMagic) + body (1, { "other", "kept", "more", "pairs" }) },
        { "a value without its ending zero",     intBytes (binaryMagic) + withoutLastBytes (pair, 1) },
        { "a value that is not UTF-8",           intBytes (binaryMagic) + body (1, { "other" }) + bytesOf ("k\xffpt\0"s) },
        { "more properties than the limit",      intBytes (binaryMagic) + body (257, pastThePropertyLimit()) },
        { "more than 1 MB on disk",              intBytes (binaryMagic) + body (2, { "other", "kept", "padding", juce::String::repeatedString ("p", 1 << 20) }) },
        { "a zlib stream without its checksum",  intBytes (compressedMagic) + withoutLastBytes (compressed (pair), 4) },
        { "bytes after the zlib stream",         intBytes (compressedMagic) + compressed (pair) + bytesOf ("junk"s) },
        { "XML that is not UTF-8",               bytesOf ("<PROPERTIES><VALUE name=\"other\" val=\"k\xffpt\"/></PROPERTIES>"s) },
        { "XML with a repeated attribute",       bytesOf ("<PROPERTIES><VALUE name=\"other\" val=\"kept\" val=\"again\"/></PROPERTIES>"s) },
        { "XML with a document type",            bytesOf ("<!DOCTYPE PROPERTIES [<!ENTITY k \"kept\">]><PROPERTIES><VALUE name=\"other\" val=\"&k;\"/></PROPERTIES>"s) },
    };

    for (const auto& c : cases)
    {
        const TemporarySettingsFolder folder;
        // Every case gets a fresh folder with its bytes at the all-users place, and the case's
        // name is added to any failure.
        ASSERT_TRUE (placedFile (folder).replaceWithData (c.bytes.getData(), c.bytes.getSize())) << c.what;
        expectReadAsAbsentAndReplacedByTheModes (folder, c.what);
    }
}

// A save replaces nothing but a regular file: the pipe stays, so the all-users file cannot be
// written and the modes go to the user's own.
TEST (SettingsStore, ANamedPipeInTheFilesPlaceCountsAsAbsentAndStaysWhileTheModesGoToTheUserFile)
{
    const TemporarySettingsFolder folder;
    const auto pipe = placedFile (folder);
    ASSERT_TRUE (makeNamedPipe (pipe));

    // The pipe cannot be replaced, so the all-users file counts as unwritable and the modes are
    // expected in the user's file.
    expectReadAsAbsentAndReplacedByTheModes (folder, "a named pipe", userFileIn (folder));

    struct stat info {};
    // stat follows the path and must still find a FIFO, so the save left the pipe as it was.
    EXPECT_TRUE (::stat (pipe.getFullPathName().toRawUTF8(), &info) == 0 && S_ISFIFO (info.st_mode));
}

TEST (SettingsStore, AFileThatInflatesTo400MbCountsAsAbsentAndTakesLittleMemory)
{
    // A few times the megabyte that the reading may hold at once, far below the inflated size.
    constexpr long maxGrowthKb = 16 * 1024;

    const TemporarySettingsFolder folder;
    writeInflatingFile (placedFile (folder));
    // The peak is taken before the store runs, so only what reading the inflating file adds is
    // measured.
    const auto idlePeakKb = peakMemoryKb();

    expectReadAsAbsentAndReplacedByTheModes (folder, "a file that inflates to 400 MB");

    // The growth is checked only where the support flag says the peak memory figure reflects what
    // this program takes.
    if (memoryShowsWhatTheProgramTakes)
    {
        EXPECT_LT (peakMemoryKb() - idlePeakKb, maxGrowthKb);
    }
}
