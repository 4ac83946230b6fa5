#include <gtest/gtest.h>

#include "platform/SettingsLocation.h"
#include "platform/SettingsStore.h"
#include "support/TemporarySettingsFolder.h"

namespace
{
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
            if (const auto* old = std::getenv (name))
                oldValue = old;

            if (value != nullptr)
                setenv (name, value, 1);
            else
                unsetenv (name);
        }

        ~ScopedEnvironmentVariable()
        {
            if (oldValue.has_value())
                setenv (name, oldValue->c_str(), 1);
            else
                unsetenv (name);
        }

    private:
        const char* name;
        std::optional<std::string> oldValue;
    };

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
        return in.openedOk() ? in.readInt() : 0;
    }
}

TEST (SettingsLocation, PlacesTheAllUsersFileUnderVarLib)
{
    EXPECT_EQ (SettingsLocation::getPlatformFile (storeOptions (true)).getFullPathName(),
               "/var/lib/Maker/StoreTest/StoreTest.settings");
}

TEST (SettingsLocation, PlacesTheUserFileUnderTheXdgConfigFolder)
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);

    struct Case { const char* xdgConfigHome; juce::File expectedBase; };

    const Case cases[] = {
        { "/tmp/xdg-config", juce::File ("/tmp/xdg-config") },
        { nullptr,           home.getChildFile (".config") },
        { "",                home.getChildFile (".config") },
        { "relative/config", home.getChildFile (".config") },   // not absolute: ignored
    };

    for (const auto& c : cases)
    {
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
        EXPECT_EQ (SettingsLocation::getFile (storeOptions (true)), commonFileIn (inner));
        EXPECT_EQ (SettingsLocation::getFile (storeOptions (false)), userFileIn (inner));
    }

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
        store.getCommonSettings (true).setValue ("other", 42);
    }

    SettingsStore store (storeOptions());
    EXPECT_EQ (store.getCommonSettings (true).getIntValue ("other"), 42);
}
