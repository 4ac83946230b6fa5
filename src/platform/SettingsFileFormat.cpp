#include "platform/SettingsFileFormat.h"
#include "platform/StrictXmlParser.h"
#include <zlib.h>

namespace
{
    constexpr auto binaryMagic = (int) juce::ByteOrder::makeInt ('P', 'R', 'O', 'P');
    constexpr auto compressedMagic = (int) juce::ByteOrder::makeInt ('C', 'P', 'R', 'P');
    constexpr size_t intSize = 4;   // the magic number and the count, as juce::OutputStream::writeInt writes them
    constexpr int compressionLevel = 9;

    constexpr auto fileTag = "PROPERTIES";
    constexpr auto valueTag = "VALUE";
    constexpr auto nameAttribute = "name";
    constexpr auto valueAttribute = "val";

    using Properties = std::optional<juce::StringPairArray>;

    // Keys that differ only in the case of a letter are two keys, as in JUCE's properties files.
    constexpr bool ignoreCaseOfKeys = false;

    // The well-formed sequences of more than one byte in UTF-8, by their first byte, as
    // Unicode lists them: the range of the first byte, how many bytes follow, and the range of
    // the second (the others take 0x80 to 0xbf).
    struct Utf8Sequence
    {
        juce::uint8 lowestFirst, highestFirst;
        size_t numFollowing;
        juce::uint8 lowestSecond, highestSecond;
    };

    constexpr Utf8Sequence utf8Sequences[] {
        { 0xc2, 0xdf, 1, 0x80, 0xbf },
        { 0xe0, 0xe0, 2, 0xa0, 0xbf },
        { 0xe1, 0xec, 2, 0x80, 0xbf },
        { 0xed, 0xed, 2, 0x80, 0x9f },
        { 0xee, 0xef, 2, 0x80, 0xbf },
        { 0xf0, 0xf0, 3, 0x90, 0xbf },
        { 0xf1, 0xf3, 3, 0x80, 0xbf },
        { 0xf4, 0xf4, 3, 0x80, 0x8f },
    };

    // True for well-formed UTF-8: no overlong form, surrogate or code point past U+10FFFF.
    // juce::String takes anything else loosely, and writes some of it back shorter than it
    // counted, without the zero byte that ends it.
    bool isWellFormedUtf8 (const juce::uint8* bytes, size_t numBytes)
    {
        for (size_t i = 0; i < numBytes;)
        {
            const auto first = bytes[i];

            if (first < 0x80)
            {
                ++i;
                continue;
            }

            const auto* sequence = std::find_if (std::begin (utf8Sequences), std::end (utf8Sequences),
                                                 [first] (const auto& s) { return first >= s.lowestFirst && first <= s.highestFirst; });

            if (sequence == std::end (utf8Sequences)
                 || numBytes - i <= sequence->numFollowing
                 || bytes[i + 1] < sequence->lowestSecond || bytes[i + 1] > sequence->highestSecond)
                return false;

            for (size_t k = 2; k <= sequence->numFollowing; ++k)
                if ((bytes[i + k] & 0xc0) != 0x80)
                    return false;

            i += sequence->numFollowing + 1;
        }

        return true;
    }

    // Reads the zero-terminated strings of a binary body, one after the other.
    class StringReader
    {
    public:
        StringReader (const char* stringsData, size_t stringsSize) : data (stringsData), size (stringsSize) {}

        std::optional<juce::String> read()
        {
            const auto* start = data + position;
            const auto* end = static_cast<const char*> (std::memchr (start, 0, size - position));

            if (end == nullptr || ! isWellFormedUtf8 (reinterpret_cast<const juce::uint8*> (start), (size_t) (end - start)))
                return {};

            position += (size_t) (end - start) + 1;
            return juce::String::fromUTF8 (start, (int) (end - start));
        }

        bool isAtEnd() const noexcept   { return position == size; }

    private:
        const char* const data;
        const size_t size;
        size_t position = 0;
    };

    Properties readBody (const char* data, size_t size)
    {
        if (size < intSize)
            return {};

        const auto count = (int) juce::ByteOrder::littleEndianInt (data);

        if (count < 0 || count > SettingsFileFormat::maxProperties)
            return {};

        StringReader strings (data + intSize, size - intSize);
        juce::StringPairArray properties (ignoreCaseOfKeys);

        for (int i = 0; i < count; ++i)
        {
            const auto key = strings.read();
            const auto value = key.has_value() ? strings.read() : std::nullopt;

            if (! value.has_value())
                return {};

            if (key->isNotEmpty())
                properties.set (*key, *value);
        }

        return strings.isAtEnd() ? Properties (properties) : std::nullopt;
    }

    struct InflateEnd
    {
        void operator() (z_stream* stream) const   { inflateEnd (stream); }
    };

    // The bytes of one whole zlib stream that makes up all of the data, when they come to at
    // most SettingsFileFormat::maxBytes; inflating stops a piece past that. zlib itself, as
    // juce::GZIPDecompressorInputStream cannot tell a stream that ended from one that was cut
    // short or failed its checksum.
    std::optional<juce::MemoryBlock> inflateWhole (const char* data, size_t size)
    {
        z_stream stream {};

        if (inflateInit (&stream) != Z_OK)
            return {};

        const std::unique_ptr<z_stream, InflateEnd> ending (&stream);
        stream.next_in = reinterpret_cast<Bytef*> (const_cast<char*> (data));
        stream.avail_in = (uInt) size;

        const auto isWithinLimit = [] (const juce::MemoryOutputStream& bytes)
        {
            return bytes.getDataSize() <= (size_t) SettingsFileFormat::maxBytes;
        };

        juce::MemoryOutputStream inflated;
        Bytef piece[16384];
        auto result = Z_OK;

        while (result == Z_OK && isWithinLimit (inflated))
        {
            stream.next_out = piece;
            stream.avail_out = sizeof (piece);
            result = inflate (&stream, Z_NO_FLUSH);
            inflated.write (piece, sizeof (piece) - stream.avail_out);
        }

        if (result != Z_STREAM_END || stream.avail_in != 0 || ! isWithinLimit (inflated))
            return {};

        return inflated.getMemoryBlock();
    }

    juce::String valueOf (const juce::XmlElement& value)
    {
        if (const auto* element = value.getFirstChildElement())
            return element->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());

        return value.getStringAttribute (valueAttribute);
    }

    Properties readXml (const juce::MemoryBlock& file)
    {
        StrictXmlParser parser;
        const auto root = parser.parse (file);

        if (root == nullptr || root->getTagName() != fileTag)
            return {};

        juce::StringPairArray properties (ignoreCaseOfKeys);
        int numValues = 0;

        for (const auto* value : root->getChildIterator())
        {
            if (value->getTagName() != valueTag)
                continue;

            if (++numValues > SettingsFileFormat::maxProperties)
                return {};

            const auto key = value->getStringAttribute (nameAttribute);

            if (key.isNotEmpty())
                properties.set (key, valueOf (*value));
        }

        return properties;
    }
}

std::optional<juce::StringPairArray> SettingsFileFormat::read (const juce::MemoryBlock& file)
{
    const auto* data = static_cast<const char*> (file.getData());
    const auto size = file.getSize();

    if (size > (size_t) maxBytes)
        return {};

    const auto magic = size >= intSize ? (int) juce::ByteOrder::littleEndianInt (data) : 0;

    if (magic == compressedMagic)
    {
        const auto body = inflateWhole (data + intSize, size - intSize);
        return body.has_value() ? readBody (static_cast<const char*> (body->getData()), body->getSize()) : std::nullopt;
    }

    if (magic == binaryMagic)
        return readBody (data + intSize, size - intSize);

    return readXml (file);
}

juce::MemoryBlock SettingsFileFormat::write (const juce::StringPairArray& properties)
{
    juce::MemoryOutputStream file;
    file.writeInt (compressedMagic);

    {
        juce::GZIPCompressorOutputStream body (file, compressionLevel);
        body.writeInt (properties.size());

        for (int i = 0; i < properties.size(); ++i)
        {
            body.writeString (properties.getAllKeys()[i]);
            body.writeString (properties.getAllValues()[i]);
        }
    }

    return file.getMemoryBlock();
}
