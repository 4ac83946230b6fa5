/*
 * Runs the device model's exit over every settings file found among the "settings" regression
 * inputs. Each input is copied into the all-users settings place, and the fixture is torn down
 * under a watchdog. The result must then be a compressed properties file whose only key is
 * "modes", holding four mappings, whatever the input held.
 */
#include "support/DeviceModelTest.h"
#include "support/RegressionInputs.h"
#include "support/Watchdog.h"

namespace
{
    // Far past the exit's writing of the settings: only a hang meets it.
    constexpr int exitTimeoutMilliseconds = 10000;

    // Returns zero when the file cannot be opened, so the marker check below fails instead of the
    // test crashing.
    int firstIntOf (const juce::File& file)
    {
        juce::FileInputStream in (file);
        return in.openedOk() ? in.readInt() : 0;
    }
}

class SettingsRegressions : public DeviceModelTest,
                            public ::testing::WithParamInterface<std::string>
{
};

TEST_P (SettingsRegressions, CountsAsAbsentAndTheExitWritesTheModesAloneCompressed)
{
    const juce::File input (GetParam());
    const auto settingsFile = settingsFolder.getCommonFile();
    ASSERT_TRUE (settingsFile.getParentDirectory().createDirectory());
    ASSERT_TRUE (input.copyFileTo (settingsFile));

    {
        const Watchdog watchdog ("the device model's exit over " + input.getFileName(), exitTimeoutMilliseconds);
        // TearDown is called inside this scope so the watchdog times the exit that writes the
        // settings; the assertions below then read what that exit left.
        TearDown();
    }

    juce::PropertiesFile::Options options;
    options.storageFormat = juce::PropertiesFile::storeAsCompressedBinary;
    juce::PropertiesFile stored (settingsFile, options);

    // The first four bytes must be the marker JUCE's compressed properties files begin with, so an
    // XML or plain binary input has been rewritten.
    EXPECT_EQ (firstIntOf (settingsFile), (int) juce::ByteOrder::makeInt ('C', 'P', 'R', 'P'));
    EXPECT_EQ (stored.getAllProperties().getAllKeys().joinIntoString (", "), "modes");
    EXPECT_EQ (readStoredModes().getNumChildren(), 4);
}

INSTANTIATE_TEST_SUITE_P (Inputs, SettingsRegressions,
                          ::testing::ValuesIn (RegressionInputs::find ("settings")), RegressionInputs::nameOf);
