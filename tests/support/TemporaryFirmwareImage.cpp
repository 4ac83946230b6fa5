#include "support/TemporaryFirmwareImage.h"

TemporaryFirmwareImage::TemporaryFirmwareImage (size_t numBytes)
    : file (juce::File::createTempFile (".bin")),
      bytes (numBytes)
{
    for (size_t i = 0; i < numBytes; ++i)
        bytes[i] = (juce::uint8) ((i * 31 + i / 512 * 7 + 1) & 0xff);

    file.replaceWithData (bytes.data(), bytes.size());
}

TemporaryFirmwareImage::~TemporaryFirmwareImage()
{
    file.deleteFile();
}
