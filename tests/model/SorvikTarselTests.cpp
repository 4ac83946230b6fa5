/*
 * Tests the device model's singleton and its modes. The instance is created once and never again
 * after deletion. The model starts in mackie mode with four default mappings, and setting a mode
 * makes that mode's shared mapping tree current. At the fixture's exit, the modes are written as a
 * "modes" tree, together with the current mode and any edits made through the mapping. Further
 * tests cover the fallback to the user's settings file and the keeping of keys that differ only in
 * case.
 */
#include "model/MappingIds.h"
#include "model/MessageMaps.h"
#include "support/DeviceModelTest.h"

namespace
{
    // Collects each stored mapping's mode name, in child order, so the test can check both which
    // modes were stored and in what order.
    juce::StringArray modeKeysOf (const juce::ValueTree& modes)
    {
        juce::StringArray keys;

        for (const auto& mapping : modes)
            keys.add (mapping[MappingIds::mode].toString());

        return keys;
    }
}

TEST (SorvikTarselInstance, IsCreatedOnceAndNeverAgainAfterDeletion)
{
    // The temporary settings folder keeps any settings the singleton reads or writes out of the
    // real locations.
    const TemporarySettingsFolder settingsFolder;

    auto* first = SorvikTarsel::getInstance();
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (SorvikTarsel::getInstance(), first);

    SorvikTarsel::deleteInstance();
    EXPECT_EQ (SorvikTarsel::getInstanceWithoutCreating(), nullptr);
    // Once deleted, getInstance gives null rather than building a fresh instance.
    EXPECT_EQ (SorvikTarsel::getInstance(), nullptr);
    // With no instance, the map-data lookup answers 0 instead of failing.
    EXPECT_EQ (getCurrentMapData1 (83), 0);
}

using SorvikTarselModel = DeviceModelTest;

TEST_F (SorvikTarselModel, StartsWithTheFourDefaultMappingsAndMackieCurrent)
{
    EXPECT_EQ (model->getControlMode(), ControlMode::mackie);
    EXPECT_EQ (model->getProductId(), 176);

    const auto mapping = model->getMapping();
    EXPECT_EQ (juce::ValueTree (mapping)[MappingIds::mode].toString(), "mackie");
    EXPECT_EQ (mapping.getControlById (108)[MappingIds::chan].toString(), "9");

    // The exit runs here so that the stored modes can be read back within this test; they keep the
    // default order, with mackie current.
    TearDown();
    const auto modes = readStoredModes();
    EXPECT_EQ (modes.getType().toString(), "modes");
    EXPECT_EQ (modes["current"].toString(), "mackie");
    EXPECT_EQ (modeKeysOf (modes), juce::StringArray ({ "mackie", "logic", "pro-tools", "user-defined" }));
}

TEST_F (SorvikTarselModel, SettingTheModeMakesItsMappingCurrent)
{
    for (const auto mode : { ControlMode::proTools, ControlMode::userDefined, ControlMode::logic })
    {
        model->setControlMode (mode);
        EXPECT_EQ (model->getControlMode(), mode);
        // The free getControlMode reads the mode from the mapping tree itself, so the model's own
        // record and the current mapping must agree.
        EXPECT_EQ (getControlMode (model->getMapping()), mode);
    }

    model->setControlMode (ControlMode::proTools);
    const auto proToolsMapping = juce::ValueTree (model->getMapping());
    model->setControlMode (ControlMode::mackie);
    model->setControlMode (ControlMode::proTools);
    // ValueTree equality compares the shared object, not its contents, so this proves that
    // switching back returns the very tree pro-tools used before.
    EXPECT_EQ (juce::ValueTree (model->getMapping()), proToolsMapping) << "the same shared tree, not a copy";

    TearDown();
    EXPECT_EQ (readStoredModes()["current"].toString(), "pro-tools");
}

TEST_F (SorvikTarselModel, EditsThroughTheMappingReachTheStoredModes)
{
    model->setControlMode (ControlMode::userDefined);
    // Because the mapping is the shared tree inside the model's modes, this edit needs no extra
    // call to reach what the exit stores; the null undo manager records no undo step.
    model->getMapping().getControlById (83).setProperty (MappingIds::value, 12, nullptr);

    TearDown();
    const auto stored = readStoredModes().getChildWithProperty (MappingIds::mode, "user-defined");
    EXPECT_EQ (MappingTree (stored).getControlById (83)[MappingIds::value].toString(), "12");
}

TEST_F (SorvikTarselModel, AModeWithoutAMappingLeavesNoCurrentMapping)
{
    // The cubase mode has no mapping: the current mapping becomes invalid, yet the reported mode
    // stays mackie.
    model->setControlMode (ControlMode::cubase);

    EXPECT_FALSE (juce::ValueTree (model->getMapping()).isValid());
    EXPECT_EQ (model->getControlMode(), ControlMode::mackie);
    // With no current mapping, saving fails with this message and creates no file.
    EXPECT_EQ (model->saveMapping (files.getChildFile ("none.vexa")).getErrorMessage(),
               "Could not save current mapping to disk");
    EXPECT_FALSE (files.getChildFile ("none.vexa").exists());
}

TEST_F (SorvikTarselModel, KeepsTheProductIdAsGiven)
{
    model->setProductId (2000);
    EXPECT_EQ (model->getProductId(), 2000);

    // initialise leaves a product id set earlier as it is.
    model->initialise();
    EXPECT_EQ (model->getProductId(), 2000);
}

TEST_F (SorvikTarselModel, CurrentMapDataFollowsTheCurrentMode)
{
    EXPECT_EQ (getCurrentMapData1 (83), 0x5e);
    // Control 49 has no data in the mackie table, but the logic table gives it a value once that
    // mode is current.
    EXPECT_EQ (getCurrentMapData1 (49), 0x00);

    model->setControlMode (ControlMode::logic);
    EXPECT_EQ (getCurrentMapData1 (49), 0x47);

    model->setControlMode (ControlMode::userDefined);
    // Changing a row of the user-defined table shows at once through the current map data, because
    // user-defined is the current mode.
    findUserMapRow (83)->setData1 (0x20);
    EXPECT_EQ (getCurrentMapData1 (83), 0x20);
}

TEST_F (SorvikTarselModel, StoresTheModesInTheUserFileWhenTheAllUsersFileCannotBeWritten)
{
    settingsFolder.getCommonBaseFolder().createDirectory();
    // A plain file takes the name of the folder the all-users file needs, so that folder cannot be
    // created and the exit has to write to the user's file.
    settingsFolder.getCommonBaseFolder().getChildFile ("Brenmark").replaceWithText ("in the way");

    TearDown();

    juce::PropertiesFile::Options options;
    options.storageFormat = juce::PropertiesFile::storeAsCompressedBinary;
    const juce::PropertiesFile userSettings (settingsFolder.getUserFile(), options);

    const auto xml = userSettings.getXmlValue ("modes");
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getNumChildElements(), 4);
    // No all-users file appears, so the modes exist only in the user's file.
    EXPECT_FALSE (settingsFolder.getCommonFile().exists());
}

// JUCE's properties files tell keys apart by the case of their letters: two keys that differ only
// in case both come through the exit, with their values.
TEST_F (SorvikTarselModel, KeepsSettingsKeysThatDifferOnlyInCase)
{
    const auto settingsFile = settingsFolder.getCommonFile();
    ASSERT_TRUE (settingsFile.getParentDirectory().createDirectory());

    {
        juce::PropertiesFile::Options options;
        // A negative delay stops automatic saving, so only the explicit save below writes the
        // file.
        options.millisecondsBeforeSaving = -1;
        juce::PropertiesFile written (settingsFile, options);
        written.setValue ("lastFolder", "/home/user/mappings");
        written.setValue ("LastFolder", "/media/stick");
        ASSERT_TRUE (written.save());
    }

    TearDown();

    juce::PropertiesFile stored (settingsFile, {});
    // The keys that were already there keep their order and their case, and "modes" comes after
    // them.
    EXPECT_EQ (stored.getAllProperties().getAllKeys().joinIntoString (", "), "lastFolder, LastFolder, modes");
    EXPECT_EQ (stored.getValue ("lastFolder"), "/home/user/mappings");
    EXPECT_EQ (stored.getValue ("LastFolder"), "/media/stick");
    EXPECT_EQ (readStoredModes().getNumChildren(), 4);
}
