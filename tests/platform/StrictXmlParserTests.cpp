/*
 * Tests `StrictXmlParser`, which turns a byte block into a `juce::XmlElement` tree or returns null
 * with an error naming the reason, line and column. Accepted documents keep element and attribute
 * order and the declared encoding. Text, comments and processing instructions are dropped.
 * Documents that are malformed, carry a document type declaration, use "base64:" attribute names,
 * or exceed the depth or attribute limits are refused. Other tests bound parse time with a
 * watchdog and check that what JUCE writes is read back unchanged.
 */
#include <gtest/gtest.h>
#include "platform/StrictXmlParser.h"
#include "support/Watchdog.h"
#include <juce_data_structures/juce_data_structures.h>

namespace
{
    // Uses the string's size rather than stopping at a NUL, so embedded zero bytes, as in UTF-16,
    // are kept.
    juce::MemoryBlock bytesOf (const std::string& text)
    {
        return { text.data(), text.size() };
    }

    // `nested (2)` gives "<a><a></a></a>", a single chain of elements `depth` deep.
    juce::String nested (int depth)
    {
        return juce::String::repeatedString ("<a>", depth) + juce::String::repeatedString ("</a>", depth);
    }

    // Follows only the first child at each level, which is the whole chain for `nested`.
    int depthOf (const juce::XmlElement& element)
    {
        auto* child = element.getFirstChildElement();
        return child == nullptr ? 1 : 1 + depthOf (*child);
    }

    struct RefusedDocument
    {
        const char* what;
        std::string document;
        const char* error;
    };

    // The array size is deduced from the argument. One parser is reused for every case, so each
    // parse must replace the previous error.
    template <size_t numCases>
    void expectRefusals (const RefusedDocument (&cases)[numCases])
    {
        StrictXmlParser parser;

        for (const auto& c : cases)
        {
            EXPECT_EQ (parser.parse (bytesOf (c.document)), nullptr) << c.what;
            EXPECT_EQ (parser.getLastError(), c.error) << c.what;
        }
    }
}

TEST (StrictXmlParser, BuildsElementsAndAttributesInDocumentOrder)
{
    StrictXmlParser parser;
    // Starts with the UTF-8 byte-order mark and mixes CRLF line ends, both quote styles, entity
    // references and numeric references. `&#48;` and `&#x31;` give "01", followed by raw UTF-8
    // bytes expected as U+00E9.
    const auto root = parser.parse (bytesOf ("\xef\xbb\xbf<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                             "<!-- a comment -->\r\n"
                                             "<map mode=\"user-defined\" name='User &amp; &lt;more&gt;'>\r\n"
                                             "  <controls>\r\n"
                                             "    <control id=\"1\" kind=\"button\"\r\n"
                                             "             value=\"&#48;&#x31;\xc3\xa9\"/>\r\n"
                                             "    <control id=\"2\"></control>\r\n"
                                             "  </controls>\r\n"
                                             "  <extra/>\r\n"
                                             "</map>\r\n"));
    ASSERT_NE (root, nullptr) << parser.getLastError();
    EXPECT_EQ (parser.getLastError(), "");

    EXPECT_EQ (root->getTagName(), "map");
    ASSERT_EQ (root->getNumAttributes(), 2);
    EXPECT_EQ (root->getAttributeName (0), "mode");
    EXPECT_EQ (root->getAttributeValue (1), "User & <more>");
    ASSERT_EQ (root->getNumChildElements(), 2);
    EXPECT_EQ (root->getChildElement (1)->getTagName(), "extra");

    const auto* controls = root->getChildByName ("controls");
    ASSERT_EQ (controls->getNumChildElements(), 2);
    const auto* first = controls->getChildElement (0);
    // Index 2 is "value" only if attributes keep their document order across the line break inside
    // the tag.
    EXPECT_EQ (first->getAttributeName (2), "value");
    EXPECT_EQ (first->getStringAttribute ("value"), "01" + juce::String::charToString (0xe9));
    EXPECT_EQ (controls->getChildElement (1)->getStringAttribute ("id"), "2");
}

TEST (StrictXmlParser, LeavesOutTextCommentsAndProcessingInstructions)
{
    StrictXmlParser parser;
    const auto root = parser.parse (bytesOf ("<map><?note inside?>text after it<![CDATA[<b/>]]><!-- c --><b x=\"1\">more</b></map>"));
    ASSERT_NE (root, nullptr) << parser.getLastError();

    // CDATA that looks like an element must not become one, and the text "more" inside `b` is
    // dropped as well.
    EXPECT_EQ (root->toString (juce::XmlElement::TextFormat().withoutHeader().singleLine()), "<map><b x=\"1\"/></map>");
}

TEST (StrictXmlParser, ReadsTheEncodingTheDocumentDeclares)
{
    StrictXmlParser parser;
    // The byte 0xE9 in a document declared as ISO-8859-1 must read as U+00E9, not as invalid
    // UTF-8.
    const auto latin1 = parser.parse (bytesOf ("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a b=\"\xe9\"/>"));
    ASSERT_NE (latin1, nullptr) << parser.getLastError();
    EXPECT_EQ (latin1->getStringAttribute ("b"), juce::String::charToString (0xe9));

    // UTF-16 little-endian with a byte-order mark: 2 mark bytes plus 10 characters of 2 bytes each
    // gives 22. The explicit length is needed because the bytes contain NULs.
    const auto utf16 = parser.parse (bytesOf (std::string ("\xff\xfe<\0a\0 \0b\0=\0\"\0\xe9\0\"\0/\0>\0", 22)));
    ASSERT_NE (utf16, nullptr) << parser.getLastError();
    EXPECT_EQ (utf16->getStringAttribute ("b"), juce::String::charToString (0xe9));
}

TEST (StrictXmlParser, RefusesWhatIsNotWellFormedWithTheReasonAndPlace)
{
    const RefusedDocument cases[] =
    {
        { "empty",                  "",                                            "no element found (line 1, column 1)" },
        { "only blanks",            " \r\n",                                       "no element found (line 2, column 1)" },
        { "invalid UTF-8",          "<a b=\"\xff\"/>",                             "not well-formed (invalid token) (line 1, column 7)" },
        { "UTF-8 cut off",          "<a b=\"\xc3\"/>",                             "not well-formed (invalid token) (line 1, column 7)" },
        { "UTF-8 cut off at end",   "<a>\xc3",                                     "partial character (line 1, column 4)" },
        { "reference cut off",      "<a>&#12",                                     "unclosed token (line 1, column 4)" },
        { "reference to nothing",   "<a>&#0;</a>",                                 "reference to invalid character number (line 1, column 4)" },
        { "repeated attribute",     "<a b=\"1\" b=\"2\"/>",                        "duplicate attribute (line 1, column 10)" },
        { "undefined entity",       "<a b=\"&nothing;\"/>",                        "undefined entity (line 1, column 1)" },
        { "unclosed element",       "<a><b></a>",                                  "mismatched tag (line 1, column 9)" },
        { "two roots",              "<a/><b/>",                                    "junk after document element (line 1, column 5)" },
        { "document type",          "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>",  "a document type declaration is not accepted (line 1, column 13)" },
        { "external document type", "<?xml version=\"1.0\"?>\n<!DOCTYPE a SYSTEM \"/etc/passwd\"><a/>",
                                                                                   "a document type declaration is not accepted (line 2, column 33)" },
        { "unknown encoding",       "<?xml version=\"1.0\" encoding=\"EBCDIC\"?><a/>",
                                                                                   "unknown encoding (line 1, column 31)" },
    };

    expectRefusals (cases);
}

// juce::ValueTree::fromXml decodes such an attribute as binary data whose size comes from the
// text before the first dot: "-1." asks for nearly 2^64 bytes, and "base64:chan" beside "chan"
// would give an element two properties "chan".
TEST (StrictXmlParser, RefusesAttributesThatJuceWouldDecodeAsBinaryData)
{
    const RefusedDocument cases[] =
    {
        { "a size of -1",           "<map base64:x=\"-1.\"/>",                              "the attribute name \"base64:x\" is not accepted (line 1, column 1)" },
        { "beside the plain name",  "<a>\n <control chan=\"1\" base64:chan=\"4.AAAA\"/></a>", "the attribute name \"base64:chan\" is not accepted (line 2, column 2)" },
        { "valid binary data",      "<a base64:b=\"3.AAAA\"/>",                             "the attribute name \"base64:b\" is not accepted (line 1, column 1)" },
        { "only the prefix",        "<a base64:=\"1.\"/>",                                  "the attribute name \"base64:\" is not accepted (line 1, column 1)" },
    };

    expectRefusals (cases);
}

// The framework's conversion looks for this one prefix, in this letter case, at the start.
TEST (StrictXmlParser, TakesNamesThatOnlyResembleTheBinaryPrefix)
{
    StrictXmlParser parser;
    const auto root = parser.parse (bytesOf ("<a Base64:x=\"-1.\" xbase64:y=\"-1.\" base64=\"-1.\" base:64=\"-1.\"/>"));
    ASSERT_NE (root, nullptr) << parser.getLastError();

    // All four names must survive as plain string properties holding "-1.", with none decoded as
    // binary.
    const auto tree = juce::ValueTree::fromXml (*root);
    ASSERT_EQ (tree.getNumProperties(), 4);

    for (int i = 0; i < tree.getNumProperties(); ++i)
        EXPECT_EQ (tree[tree.getPropertyName (i)], juce::var ("-1.")) << tree.getPropertyName (i).toString();
}

TEST (StrictXmlParser, RefusesElementsNestedTooDeep)
{
    StrictXmlParser parser;

    // `maxDepth` is 256 according to the error text, and a chain exactly that deep must be
    // accepted whole.
    const auto deepest = parser.parse (bytesOf (nested (StrictXmlParser::maxDepth).toStdString()));
    ASSERT_NE (deepest, nullptr) << parser.getLastError();
    EXPECT_EQ (depthOf (*deepest), StrictXmlParser::maxDepth);

    EXPECT_EQ (parser.parse (bytesOf (nested (StrictXmlParser::maxDepth + 1).toStdString())), nullptr);
    // 256 openings of "<a>" fill columns 1 to 768, so the 257th opening starts at column 769.
    EXPECT_EQ (parser.getLastError(), "elements nested more than 256 deep (line 1, column 769)");

    // A deeply nested document of a few megabytes is refused as soon as it gets too deep.
    EXPECT_EQ (parser.parse (bytesOf (nested (1000000).toStdString())), nullptr);
    // The document is about 7 MB, and it is refused at the depth limit rather than after building
    // the whole chain.
    EXPECT_TRUE (parser.getLastError().startsWith ("elements nested more than 256 deep"));
}

TEST (StrictXmlParser, TakesTimeInProportionToTheDocument)
{
    // Far longer than a linear build takes (a fraction of a second in a release build; up to
    // half a minute under the sanitizers, whose slow unwinder walks the stack at every
    // allocation), far shorter than a quadratic one.
   #if defined (__SANITIZE_ADDRESS__)
    const Watchdog watchdog ("parsing 200,000 siblings", 120000);
   #else
    // The watchdog fails the test if parsing takes longer than its limit in milliseconds;
    // sanitizer builds get four times as long.
    const Watchdog watchdog ("parsing 200,000 siblings", 30000);
   #endif

    // Several pieces of input, and far more siblings than a quadratic build could handle.
    std::string document ("<list>");

    for (int i = 0; i < 200000; ++i)
        document += "<entry index=\"" + std::to_string (i) + "\" text=\"xxxxxxxxxxxxxxxxxxxx\"/>";

    document += "</list>";
    // At about 45 bytes per entry plus the index digits, the document is near 9 MB, well over the
    // 2 MiB checked here.
    ASSERT_GT (document.size(), (size_t) 2 << 20);

    StrictXmlParser parser;
    const auto root = parser.parse (bytesOf (document));
    ASSERT_NE (root, nullptr) << parser.getLastError();
    EXPECT_EQ (root->getNumChildElements(), 200000);
    EXPECT_EQ (root->getFirstChildElement()->getIntAttribute ("index"), 0);
    EXPECT_EQ (root->getChildElement (199999)->getIntAttribute ("index"), 199999);
}

TEST (StrictXmlParser, RefusesAnElementWithTooManyAttributes)
{
    const auto element = [] (int numAttributes)
    {
        std::string text ("<a");

        for (int i = 0; i < numAttributes; ++i)
            text += " n" + std::to_string (i) + "=\"" + std::to_string (i) + "\"";

        return text + "/>";
    };

    StrictXmlParser parser;
    const auto most = parser.parse (bytesOf (element (StrictXmlParser::maxAttributes)));
    ASSERT_NE (most, nullptr) << parser.getLastError();
    EXPECT_EQ (most->getNumAttributes(), StrictXmlParser::maxAttributes);
    // With 64 attributes (per the error text), "n63" is the last one, so none is dropped at the
    // limit.
    EXPECT_EQ (most->getAttributeName (63), "n63");

    EXPECT_EQ (parser.parse (bytesOf (element (StrictXmlParser::maxAttributes + 1))), nullptr);
    EXPECT_EQ (parser.getLastError(), "an element with more than 64 attributes (line 1, column 1)");

    // An element of 200,000 attributes is refused in time, however expat gathers them.
    const auto many = bytesOf (element (200000));
    const Watchdog watchdog ("parsing an element of 200,000 attributes", 30000);
    EXPECT_EQ (parser.parse (many), nullptr);
    EXPECT_EQ (parser.getLastError(), "an element with more than 64 attributes (line 1, column 1)");
}

TEST (StrictXmlParser, ReadsBackWhatJuceWritesWithTheSameAttributes)
{
    // Markup characters, both quote types, tab, CR and LF must all come back exactly as written.
    juce::String everyOddCharacter ("a<b>&\"c' \t\r\n");

    // Other control characters have no place in XML 1.0, and so none in what the program reads.
    for (const juce::juce_wchar c : { 0x7f, 0xe9, 0x20ac, 0x1f39b })
        everyOddCharacter += juce::String::charToString (c);

    juce::XmlElement map ("map");
    map.setAttribute ("mode", "user-defined");
    auto* controls = map.createNewChildElement ("controls");
    auto* control = controls->createNewChildElement ("control");
    control->setAttribute ("id", 1);
    control->setAttribute ("comment", juce::String::repeatedString ("x", 80));
    control->setAttribute ("odd", everyOddCharacter);
    controls->createNewChildElement ("control")->setAttribute ("id", 2);

    // As mapping files and the settings are written.
    juce::XmlElement::TextFormat format;
    format.customEncoding = "UTF-8";
    // The 80-character comment exceeds the 60-column wrap, so the attributes are written across
    // several lines.
    format.lineWrapLength = 60;
    const auto text = map.toString (format);

    StrictXmlParser parser;
    const auto read = parser.parse (juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()));
    ASSERT_NE (read, nullptr) << parser.getLastError();
    // Passing false makes attribute order count in the equivalence.
    EXPECT_TRUE (read->isEquivalentTo (&map, false)) << read->toString();
    // The value is checked directly as well, so whitespace or escape changes inside it show up as
    // a mismatch.
    EXPECT_EQ (read->getChildByName ("controls")->getChildElement (0)->getStringAttribute ("odd"), everyOddCharacter);
}
