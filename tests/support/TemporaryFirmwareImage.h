#pragma once

#include "support/TemporaryFolder.h"
#include <vector>

// A firmware image file of a given size in a temporary folder of its own, filled with a byte
// pattern that differs from packet to packet; deleted when the object goes.
class TemporaryFirmwareImage final
{
public:
    explicit TemporaryFirmwareImage (size_t numBytes);

    juce::File getFile() const                          { return folder.getChildFile ("firmware.bin"); }
    const std::vector<juce::uint8>& getBytes() const    { return bytes; }

private:
    TemporaryFolder folder;
    std::vector<juce::uint8> bytes;

    JUCE_DECLARE_NON_COPYABLE (TemporaryFirmwareImage)
};
