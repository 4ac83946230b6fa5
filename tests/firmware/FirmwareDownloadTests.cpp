#include <gtest/gtest.h>
#include "firmware/FirmwareDownload.h"
#include "support/LocalFirmwareServer.h"

namespace
{
    // The largest image the transfer accepts, with every byte value in it.
    juce::MemoryBlock makeImage()
    {
        juce::MemoryBlock image (63487);
        juce::Random random (20240501);

        for (size_t i = 0; i < image.getSize(); ++i)
            image[i] = (char) (i < 256 ? i : (size_t) random.nextInt (256));

        return image;
    }
}

class FirmwareDownloadTest : public testing::Test
{
protected:
    LocalFirmwareServer server;
    juce::TemporaryFile target;
};

TEST_F (FirmwareDownloadTest, DownloadsTheImageByteForByte)
{
    const auto image = makeImage();
    server.addFile ("bin/sorviklumetra_sorviklumetraside_v1.bin", image);

    ASSERT_TRUE (downloadFirmware (juce::URL (server.getBaseUrl() + "bin/sorviklumetra_sorviklumetraside_v1.bin"),
                                   target.getFile()));

    juce::MemoryBlock downloaded;
    ASSERT_TRUE (target.getFile().loadFileAsData (downloaded));
    EXPECT_EQ (downloaded, image);
}

TEST_F (FirmwareDownloadTest, ReplacesWhatTheFileHeld)
{
    const auto image = makeImage();
    server.addFile ("image.bin", image);
    target.getFile().replaceWithText (juce::String::repeatedString ("stale", 20000));

    ASSERT_TRUE (downloadFirmware (juce::URL (server.getBaseUrl() + "image.bin"), target.getFile()));

    juce::MemoryBlock downloaded;
    target.getFile().loadFileAsData (downloaded);
    EXPECT_EQ (downloaded, image);
}

TEST_F (FirmwareDownloadTest, FailureLeavesNoFile)
{
    const struct { const char* what; juce::String url; } failures[] =
    {
        { "missing file (404 page)", server.getBaseUrl() + "bin/missing.bin" },
        { "nothing listening",       LoopbackHttpServer::getUnusedBaseUrl() + "image.bin" },
        { "no URL",                  {} },
    };

    for (const auto& failure : failures)
    {
        target.getFile().replaceWithText ("left from before");

        EXPECT_FALSE (downloadFirmware (juce::URL (failure.url), target.getFile())) << failure.what;
        EXPECT_FALSE (target.getFile().exists()) << failure.what;
    }
}
