/*
 * Fills a byte vector with a pattern and writes it to the image file, so tests can compare the
 * bytes that were sent with getBytes.
 */
#include "support/TemporaryFirmwareImage.h"

TemporaryFirmwareImage::TemporaryFirmwareImage (size_t numBytes)
    : bytes (numBytes)
{
    // Byte 0 is 1 but byte 512 is 8, because the i / 512 * 7 term shifts each 512-byte block.
    for (size_t i = 0; i < numBytes; ++i)
        bytes[i] = (juce::uint8) ((i * 31 + i / 512 * 7 + 1) & 0xff);

    getFile().replaceWithData (bytes.data(), bytes.size());
}
