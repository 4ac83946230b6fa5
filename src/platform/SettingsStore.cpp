/*
 * Opens the per-user and all-users settings files on first use and makes the user file fall back
 * on the common one. It also learns, from one save of the common file, whether the common file can
 * be written.
 */
#include "platform/SettingsStore.h"
#include "platform/SettingsLocation.h"

SettingsStore::SettingsStore (const juce::PropertiesFile::Options& storeOptions)
    : options (storeOptions)
{
}

void SettingsStore::openFiles()
{
    auto fileOptions = options;

    if (userProps == nullptr)
    {
        fileOptions.commonToAllUsers = false;
        userProps = std::make_unique<SettingsFile> (SettingsLocation::getFile (fileOptions));
    }

    if (commonProps == nullptr)
    {
        fileOptions.commonToAllUsers = true;
        commonProps = std::make_unique<SettingsFile> (SettingsLocation::getFile (fileOptions));
    }

    // This runs on every call; repeating it links the same two files again.
    userProps->setFallbackPropertySet (commonProps.get());
}

SettingsFile& SettingsStore::getCommonSettings (bool returnUserPropsIfReadOnly)
{
    openFiles();

    if (returnUserPropsIfReadOnly)
    {
        if (! commonSettingsAreWritable.has_value())
            commonSettingsAreWritable = commonProps->save();

        if (! *commonSettingsAreWritable)
            return *userProps;
    }

    return *commonProps;
}
