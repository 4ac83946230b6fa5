/*
 * Works out where a settings file lives from the PropertiesFile options. On Linux and BSD the base
 * folder is $XDG_CONFIG_HOME when isAbsolutePath accepts it and ~/.config otherwise, or /var/lib
 * for the all-users file; on other platforms JUCE's own default file is used. A redirection kept
 * in a function-local static replaces both base folders, but only for getFile, until
 * restorePlatformFolders clears it.
 */
#include "platform/SettingsLocation.h"

namespace
{
    struct BaseFolders
    {
        juce::File user, common;
    };

    std::optional<BaseFolders>& redirectedFolders()
    {
        static std::optional<BaseFolders> folders;
        return folders;
    }

   #if JUCE_LINUX || JUCE_BSD
    juce::File platformUserFolder()
    {
        const auto xdgConfigHome = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});

        // An unset variable gives an empty string, which is not absolute, so it falls back to
        // ~/.config.
        if (juce::File::isAbsolutePath (xdgConfigHome))
            return juce::File (xdgConfigHome);

        return juce::File ("~/.config");
    }

    juce::File platformCommonFolder()
    {
        return juce::File ("/var/lib");
    }
   #endif

    juce::File fileInFolder (const juce::File& baseFolder, const juce::PropertiesFile::Options& options)
    {
        // An empty folderName means the application name is used as the folder.
        const auto folder = baseFolder.getChildFile (options.folderName.isNotEmpty() ? options.folderName
                                                                                     : options.applicationName);
        const auto& suffix = options.filenameSuffix;

        // For example, applicationName "Editor", no folderName and suffix ".settings" give
        // <base>/Editor/Editor.settings, and suffix "xml" gives <base>/Editor/Editor.xml.
        return suffix.startsWithChar ('.') ? folder.getChildFile (options.applicationName).withFileExtension (suffix)
                                           : folder.getChildFile (options.applicationName + "." + suffix);
    }
}

juce::File SettingsLocation::getFile (const juce::PropertiesFile::Options& options)
{
    // The redirection applies only here; getPlatformFile always ignores it.
    if (const auto& redirected = redirectedFolders())
        return fileInFolder (options.commonToAllUsers ? redirected->common : redirected->user, options);

    return getPlatformFile (options);
}

juce::File SettingsLocation::getPlatformFile (const juce::PropertiesFile::Options& options)
{
   #if JUCE_LINUX || JUCE_BSD
    return fileInFolder (options.commonToAllUsers ? platformCommonFolder() : platformUserFolder(), options);
   #else
    return options.getDefaultFile();
   #endif
}

void SettingsLocation::redirect (const juce::File& userBaseFolder, const juce::File& commonBaseFolder)
{
    redirectedFolders() = BaseFolders { userBaseFolder, commonBaseFolder };
}

void SettingsLocation::restorePlatformFolders()
{
    redirectedFolders().reset();
}
