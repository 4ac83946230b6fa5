#pragma once

#include <juce_core/juce_core.h>

/*  The bytes of a settings file and the properties they hold: read from any of the three
    formats of JUCE's properties files, with limits, and written byte for byte as JUCE writes
    juce::PropertiesFile::storeAsCompressedBinary.

    A sound settings file is at most maxBytes long, and its first four bytes, read as a
    little-endian int, choose its format:
    - 'CPRP' (compressed binary): the rest is exactly one zlib stream, whose checksum holds and
      which nothing follows, and it inflates to a binary body of at most maxBytes;
    - 'PROP' (binary): the rest is a binary body;
    - anything else (XML): the whole file is a document that StrictXmlParser takes, whose root
      element is PROPERTIES with at most maxProperties VALUE elements among its children.
    A binary body is a little-endian int count from 0 to maxProperties, then exactly that many
    pairs of key and value, each well-formed UTF-8 (no overlong form, surrogate or code point
    past U+10FFFF) ending in a zero byte, and nothing after the last pair. In XML a VALUE
    element's name attribute is the key, and the value is its first child element written on one
    line (without the text in it, which the strict parser leaves out) or, when it has none, its
    val attribute; other elements are left out. In every format a property with an empty key is
    skipped, keys are compared exactly, as JUCE's properties files compare them (so "lastFolder" and
    "LastFolder" are two keys), and a repeated key keeps its last value.
*/
class SettingsFileFormat final
{
public:
    // The properties of a sound settings file, in the file's order; nothing for any other bytes.
    static std::optional<juce::StringPairArray> read (const juce::MemoryBlock& file);

    // The compressed binary file that holds the properties.
    static juce::MemoryBlock write (const juce::StringPairArray&);

    // The most a settings file may hold, on disk and once inflated.
    static constexpr int maxBytes = 1 << 20;

    // Far more than the editor stores (one), few enough that filling a juce::StringPairArray,
    // which looks for each key among those before it, stays quick.
    static constexpr int maxProperties = 256;
};
