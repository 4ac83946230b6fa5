// Fuzzes the reading of a settings file: each input is the file's bytes. What is read holds no
// more properties than the limit and no empty key, and what it writes reads back to the same
// properties in the same order.

#include "FuzzTarget.h"
#include "platform/SettingsFileFormat.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto properties = SettingsFileFormat::read (juce::MemoryBlock (data, size));

    if (! properties.has_value())
        return 0;

    fuzzCheck (properties->size() <= SettingsFileFormat::maxProperties, "a read file holds no more properties than the limit");
    fuzzCheck (! properties->getAllKeys().contains ({}), "a read file holds no empty key");

    // Escaping can make an XML value up to six times as long as its text in the file, so only a
    // file of at most an eighth of the limit is sure to write one within the limit.
    if (size > (size_t) SettingsFileFormat::maxBytes / 8)
        return 0;

    const auto reread = SettingsFileFormat::read (SettingsFileFormat::write (*properties));

    fuzzCheck (reread.has_value(), "what a read file holds writes a sound file");
    fuzzCheck (reread->getAllKeys() == properties->getAllKeys() && reread->getAllValues() == properties->getAllValues(),
               "a written file reads back to the same properties in the same order");
    return 0;
}
