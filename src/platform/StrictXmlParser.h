#pragma once

#include <juce_core/juce_core.h>

/*  Reads XML that comes from outside the program (mapping files, server replies) with expat, a
    well-kept parser, so that JUCE's own parser never sees such bytes. A document is refused,
    with the reason, when it is not well-formed (invalid UTF-8, a repeated attribute and a
    cut-off reference included), holds a document type declaration (so no entity is ever
    expanded), nests elements deeper than maxDepth, gives one more than maxAttributes
    attributes, or has an attribute whose name starts with "base64:" (juce::ValueTree::fromXml
    would decode it as binary data of a size the document chooses). Elements and their
    attributes, in document order, become a juce::XmlElement; text, comments and processing
    instructions are left out, as a juce::ValueTree has no place for them.
*/
class StrictXmlParser final
{
public:
    StrictXmlParser() = default;

    // The document's root element, or null when the document is refused; getLastError then
    // says why and where.
    std::unique_ptr<juce::XmlElement> parse (const juce::MemoryBlock& document);

    // The reason for the last refusal, e.g. "duplicate attribute (line 3, column 40)".
    const juce::String& getLastError() const noexcept      { return lastError; }

    // Deeper than any mapping or catalogue nests, far shallower than could exhaust the stack
    // of the code that walks the tree.
    static constexpr int maxDepth = 256;

    // Far more than any mapping or catalogue element carries.
    static constexpr int maxAttributes = 64;

private:
    juce::String lastError;

    JUCE_DECLARE_NON_COPYABLE (StrictXmlParser)
};
