/*
 * Keeps a stack of live settings folders: a file-scope pointer names the innermost one, and each
 * object points to the one it encloses. The settings location is redirected to the innermost
 * folder's base folders, so objects must be destroyed in reverse order of creation.
 */
#include "support/TemporarySettingsFolder.h"
#include "platform/SettingsLocation.h"

namespace
{
    constexpr auto settingsPath = "Brenmark/SorvikTarsel/SorvikTarsel.conf";

    TemporarySettingsFolder* innermost = nullptr;
}

// This object becomes the innermost and remembers the previous one as enclosing.
TemporarySettingsFolder::TemporarySettingsFolder()
    : enclosing (std::exchange (innermost, this))
{
    SettingsLocation::redirect (getUserBaseFolder(), getCommonBaseFolder());
}

TemporarySettingsFolder::~TemporarySettingsFolder()
{
    // Hands the location back to the enclosing folder, or to the platform folders when there is
    // none.
    innermost = enclosing;

    if (enclosing != nullptr)
        SettingsLocation::redirect (enclosing->getUserBaseFolder(), enclosing->getCommonBaseFolder());
    else
        SettingsLocation::restorePlatformFolders();
}

juce::File TemporarySettingsFolder::getUserFile() const
{
    return getUserBaseFolder().getChildFile (settingsPath);
}

juce::File TemporarySettingsFolder::getCommonFile() const
{
    return getCommonBaseFolder().getChildFile (settingsPath);
}
