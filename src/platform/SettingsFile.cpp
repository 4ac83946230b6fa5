/*
 * Reads the settings once on construction and writes them back on save or destruction. Every
 * property change sets needsWriting, which records that the file lags the properties.
 */
#include "platform/SettingsFile.h"
#include "platform/FileReplacement.h"
#include "platform/RegularFile.h"
#include "platform/SettingsFileFormat.h"

SettingsFile::SettingsFile (const juce::File& fileToUse)
    : file (fileToUse)
{
    const RegularFile existing (file, SettingsFileFormat::maxBytes);

    // A file that is too large, unreadable or in no known format leaves the set empty.
    if (existing.getStatus() == RegularFile::Status::read)
        if (const auto held = SettingsFileFormat::read (existing.getContent()))
            getAllProperties().addArray (*held);
}

SettingsFile::~SettingsFile()
{
    const juce::ScopedLock sl (getLock());

    if (needsWriting)
        save();
}

bool SettingsFile::save()
{
    const juce::ScopedLock sl (getLock());
    const auto bytes = SettingsFileFormat::write (getAllProperties());

    // On failure needsWriting stays set, so the destructor tries again.
    if (! file.getParentDirectory().createDirectory() || ! FileReplacement::replace (file, bytes.getData(), bytes.getSize()))
        return false;

    needsWriting = false;
    return true;
}

void SettingsFile::propertyChanged()
{
    needsWriting = true;
}
