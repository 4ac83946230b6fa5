#include "platform/StrictXmlParser.h"
#include <expat.h>

namespace
{
    constexpr auto binaryDataPrefix = "base64:";

    juce::String describePosition (XML_Parser parser)
    {
        return " (line " + juce::String ((juce::int64) XML_GetCurrentLineNumber (parser))
             + ", column " + juce::String ((juce::int64) XML_GetCurrentColumnNumber (parser) + 1) + ")";
    }

    // Builds the element tree from expat's events, and stops the parser at the first thing
    // it refuses beyond what expat itself refuses. Appending to a juce::XmlElement walks its
    // list of children or attributes, so each element's children are gathered first and
    // prepended in reverse when it ends, and an element may carry only a few attributes: a
    // document of many siblings or attributes takes time in proportion to its size.
    class TreeBuilder
    {
    public:
        explicit TreeBuilder (XML_Parser p) : parser (p)
        {
            XML_SetUserData (parser, this);
            XML_SetElementHandler (parser, startElement, endElement);
            XML_SetStartDoctypeDeclHandler (parser, startDoctype);
        }

        std::unique_ptr<juce::XmlElement> root;
        juce::String refusal;

    private:
        struct OpenElement
        {
            std::unique_ptr<juce::XmlElement> element;
            std::vector<std::unique_ptr<juce::XmlElement>> children;
        };

        static void XMLCALL startElement (void* userData, const XML_Char* name, const XML_Char** attributes)
        {
            static_cast<TreeBuilder*> (userData)->open (name, attributes);
        }

        static void XMLCALL endElement (void* userData, const XML_Char*)
        {
            static_cast<TreeBuilder*> (userData)->close();
        }

        static void XMLCALL startDoctype (void* userData, const XML_Char*, const XML_Char*, const XML_Char*, int)
        {
            static_cast<TreeBuilder*> (userData)->refuse ("a document type declaration is not accepted");
        }

        void open (const XML_Char* name, const XML_Char** attributes)
        {
            if ((int) openElements.size() >= StrictXmlParser::maxDepth)
                return refuse ("elements nested more than " + juce::String (StrictXmlParser::maxDepth) + " deep");

            if (XML_GetSpecifiedAttributeCount (parser) > 2 * StrictXmlParser::maxAttributes)
                return refuse ("an element with more than " + juce::String (StrictXmlParser::maxAttributes) + " attributes");

            auto element = std::make_unique<juce::XmlElement> (juce::String::fromUTF8 (name));

            for (auto** attribute = attributes; *attribute != nullptr; attribute += 2)
            {
                const auto attributeName = juce::String::fromUTF8 (attribute[0]);

                // juce::ValueTree::fromXml reads such an attribute as binary data, and takes its
                // size from the text before the first dot.
                if (attributeName.startsWith (binaryDataPrefix))
                    return refuse ("the attribute name " + attributeName.quoted() + " is not accepted");

                element->setAttribute (attributeName, juce::String::fromUTF8 (attribute[1]));
            }

            openElements.push_back ({ std::move (element), {} });
        }

        void close()
        {
            // expat still reports the end of an empty-element tag after a refusal stopped it.
            if (refusal.isNotEmpty())
                return;

            auto closed = std::move (openElements.back());
            openElements.pop_back();

            for (auto child = closed.children.rbegin(); child != closed.children.rend(); ++child)
                closed.element->prependChildElement (child->release());

            if (openElements.empty())
                root = std::move (closed.element);
            else
                openElements.back().children.push_back (std::move (closed.element));
        }

        void refuse (const juce::String& reason)
        {
            refusal = reason + describePosition (parser);
            XML_StopParser (parser, XML_FALSE);
        }

        XML_Parser parser;
        std::vector<OpenElement> openElements;
    };

    struct ParserDeleter
    {
        void operator() (XML_Parser parser) const   { XML_ParserFree (parser); }
    };
}

std::unique_ptr<juce::XmlElement> StrictXmlParser::parse (const juce::MemoryBlock& document)
{
    const std::unique_ptr<XML_ParserStruct, ParserDeleter> parser (XML_ParserCreate (nullptr));
    TreeBuilder builder (parser.get());

    // expat takes the bytes in pieces that an int can count.
    constexpr size_t pieceSize = 1 << 20;
    auto* bytes = static_cast<const char*> (document.getData());
    auto remaining = document.getSize();

    do
    {
        const auto numBytes = juce::jmin (pieceSize, remaining);
        remaining -= numBytes;

        if (XML_Parse (parser.get(), bytes, (int) numBytes, remaining == 0) != XML_STATUS_OK)
        {
            lastError = builder.refusal.isNotEmpty() ? builder.refusal
                                                     : XML_ErrorString (XML_GetErrorCode (parser.get())) + describePosition (parser.get());
            return nullptr;
        }

        bytes += numBytes;
    }
    while (remaining > 0);

    lastError = {};
    return std::move (builder.root);
}
