#include <gtest/gtest.h>

#include "platform/SettingsLocation.h"
#include "platform/SettingsStore.h"
#include "support/TemporarySettingsFolder.h"

namespace
{
    juce::PropertiesFile::Options storeOptions (bool commonToAllUsers = true)
    {
        juce::PropertiesFile::Options options;
        options.applicationName = "SorvikTarsel";
        options.folderName = "Brenmark/SorvikTarsel";
        options.filenameSuffix = ".conf";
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
               "/var/lib/Brenmark/SorvikTarsel/SorvikTarsel.conf");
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
                   c.expectedBase.getChildFile ("Brenmark/SorvikTarsel/SorvikTarsel.conf"))
            << (c.xdgConfigHome != nullptr ? c.xdgConfigHome : "(unset)");
    }
}

TEST (SettingsLocation, RedirectionMovesBothFilesAndNestsInTests)
{
    const TemporarySettingsFolder outer;

    {
        const TemporarySettingsFolder inner;
        EXPECT_EQ (SettingsLocation::getFile (storeOptions (true)), inner.getCommonFile());
        EXPECT_EQ (SettingsLocation::getFile (storeOptions (false)), inner.getUserFile());
    }

    EXPECT_EQ (SettingsLocation::getFile (storeOptions (true)), outer.getCommonFile());
    EXPECT_EQ (SettingsLocation::getFile (storeOptions (false)), outer.getUserFile());
}

TEST (SettingsStore, WritesTheAllUsersFileCompressedWhenItCanBeWritten)
{
    const TemporarySettingsFolder folder;

    {
        SettingsStore store (storeOptions());
        auto& settings = store.getCommonSettings (true);
        EXPECT_EQ (settings.getFile(), folder.getCommonFile());
        settings.setValue ("modes", "<modes current=\"mackie\"/>");
    }

    EXPECT_EQ (readModesFrom (folder.getCommonFile()), "<modes current=\"mackie\"/>");
    EXPECT_EQ (firstIntOf (folder.getCommonFile()), (int) juce::ByteOrder::makeInt ('C', 'P', 'R', 'P'));
    EXPECT_FALSE (folder.getUserFile().exists());
}

TEST (SettingsStore, FallsBackToTheUserFileWhenTheAllUsersFileCannotBeWritten)
{
    const TemporarySettingsFolder folder;

    // A plain file where the all-users folder should be: its settings folder cannot be made.
    folder.getCommonBaseFolder().createDirectory();
    folder.getCommonBaseFolder().getChildFile ("Brenmark").replaceWithText ("in the way");

    {
        SettingsStore store (storeOptions());
        EXPECT_EQ (store.getCommonSettings (false).getFile(), folder.getCommonFile());

        auto& settings = store.getCommonSettings (true);
        EXPECT_EQ (settings.getFile(), folder.getUserFile());
        settings.setValue ("modes", "kept");
    }

    EXPECT_EQ (readModesFrom (folder.getUserFile()), "kept");
    EXPECT_FALSE (folder.getCommonFile().exists());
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
