/*
 * Checks that every PNG compiled into the binary data is a well-formed PNG of the recorded size
 * and pixel format, and that it decodes to an image with transparent corners and enough dark
 * opaque pixels. Each entry of the image table drives both parameterised tests. The first test
 * reads header fields at fixed offsets and walks the chunk list with chunkTypesUpToImageData. The
 * second decodes the data through the image cache and scans every pixel.
 */
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <BinaryData.h>

namespace
{
    // The values are the colour-type byte of the PNG IHDR chunk, so a table entry compares
    // directly with byte 25 of the file.
    enum PngColourType { palette = 3, rgba = 6 };

    struct EmbeddedImage
    {
        const char* name;
        const char* data;
        int size;
        int width, height;
        PngColourType colourType;
    };

    const EmbeddedImage embeddedImages[] =
    {
        { "BrenmarkLogo",  BinaryData::BrenmarkLogo_png,  BinaryData::BrenmarkLogo_pngSize,  175, 51, rgba },
        { "scvs",          BinaryData::scvs_png,          BinaryData::scvs_pngSize,          177, 58, rgba },
        { "slms",          BinaryData::slms_png,          BinaryData::slms_pngSize,          392, 84, rgba },
        { "SorvikTarsel",  BinaryData::SorvikTarsel_png,  BinaryData::SorvikTarsel_pngSize,  392, 84, palette },
        { "SorvikTarselS", BinaryData::SorvikTarselS_png, BinaryData::SorvikTarselS_pngSize, 392, 84, palette },
        { "scv",           BinaryData::scv_png,           BinaryData::scv_pngSize,           165, 54, rgba },
        { "slm",           BinaryData::slm_png,           BinaryData::slm_pngSize,           392, 84, rgba },
    };

    uint32_t readBigEndian (const juce::uint8* bytes)
    {
        return juce::ByteOrder::bigEndianInt (bytes);
    }

    // The chunk types of a PNG file in file order, up to and including the first IDAT.
    juce::StringArray chunkTypesUpToImageData (const EmbeddedImage& image)
    {
        juce::StringArray types;
        auto* bytes = reinterpret_cast<const juce::uint8*> (image.data);

        // Starts after the 8-byte signature. Each chunk is a 4-byte big-endian length, a 4-byte
        // type, the data and a 4-byte CRC, hence the step of 12 plus the length. The loop stops
        // once IDAT has been added or when fewer than 8 bytes are left for a length and a type.
        for (size_t pos = 8; pos + 8 <= (size_t) image.size && ! types.contains ("IDAT");)
        {
            types.add (juce::String (reinterpret_cast<const char*> (bytes + pos + 4), 4));
            pos += 12 + readBigEndian (bytes + pos);
        }

        return types;
    }

    class EmbeddedImageTest : public testing::TestWithParam<EmbeddedImage> {};
}

TEST_P (EmbeddedImageTest, IsAPngFileOfItsPixelFormat)
{
    const auto& image = GetParam();
    auto* bytes = reinterpret_cast<const juce::uint8*> (image.data);

    // 33 bytes cover the 8-byte signature plus the whole IHDR chunk (4 length, 4 type, 13 data, 4
    // CRC), so every fixed-offset read below stays inside the data.
    ASSERT_GT (image.size, 33);
    EXPECT_EQ (0, std::memcmp (bytes, "\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ (0, std::memcmp (bytes + 12, "IHDR", 4));
    EXPECT_EQ ((uint32_t) image.width,  readBigEndian (bytes + 16));
    EXPECT_EQ ((uint32_t) image.height, readBigEndian (bytes + 20));
    EXPECT_EQ (8, bytes[24]) << "bit depth";
    EXPECT_EQ (image.colourType, bytes[25]) << "colour type";

    auto chunks = chunkTypesUpToImageData (image);
    // IDAT is last only if the walk reached it before it ran out of bytes.
    EXPECT_EQ (juce::String ("IDAT"), chunks[chunks.size() - 1]);

    if (image.colourType == palette)
    {
        EXPECT_TRUE (chunks.contains ("PLTE"));
        EXPECT_TRUE (chunks.contains ("tRNS")) << "a palette picture carries its transparency";
    }
}

TEST_P (EmbeddedImageTest, DecodesToItsSizeWithTransparentCornersAndDarkLines)
{
    const auto& image = GetParam();
    auto decoded = juce::ImageCache::getFromMemory (image.data, image.size);

    ASSERT_TRUE (decoded.isValid());
    EXPECT_EQ (image.width, decoded.getWidth());
    EXPECT_EQ (image.height, decoded.getHeight());
    EXPECT_TRUE (decoded.hasAlphaChannel());
    EXPECT_EQ (0, decoded.getPixelAt (0, 0).getAlpha());
    EXPECT_EQ (0, decoded.getPixelAt (image.width - 1, image.height - 1).getAlpha());

    int darkOpaquePixels = 0;

    for (int y = 0; y < decoded.getHeight(); ++y)
        for (int x = 0; x < decoded.getWidth(); ++x)
            if (auto c = decoded.getPixelAt (x, y); c.getAlpha() == 255 && c.getBrightness() < 0.3f)
                ++darkOpaquePixels;

    // More dark opaque pixels than the image is wide means at least one row's worth, e.g. over 175
    // for the 175-pixel-wide entry. A brightness below 0.3 counts as dark.
    EXPECT_GT (darkOpaquePixels, image.width) << "dark lines that stand out on the light grey panel";
}

// Each instance is named after its entry's name, so a failure reports which image broke. Google
// Test requires these names to be unique and made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P (Resources, EmbeddedImageTest, testing::ValuesIn (embeddedImages),
                          [] (const auto& paramInfo) { return std::string (paramInfo.param.name); });
