#pragma once

#include <juce_core/juce_core.h>
#include <vector>

// A firmware image file of a given size in a temporary folder, filled with a byte pattern that
// differs from packet to packet; deleted when the object goes.
class TemporaryFirmwareImage final
{
public:
    explicit TemporaryFirmwareImage (size_t numBytes);
    ~TemporaryFirmwareImage();

    const juce::File& getFile() const                   { return file; }
    const std::vector<juce::uint8>& getBytes() const    { return bytes; }

private:
    juce::File file;
    std::vector<juce::uint8> bytes;

    JUCE_DECLARE_NON_COPYABLE (TemporaryFirmwareImage)
};
