#include "firmware/FirmwareCatalogue.h"
#include "platform/StrictXmlParser.h"
#include "support/RegressionInputs.h"
#include "support/Watchdog.h"
#include <map>

namespace
{
    // How each reply that must be refused ends: the fetch's text, and the XML parser's reason
    // (empty for a document the parser takes, refused for what it holds).
    struct Refusal
    {
        const char* text;
        const char* parserError;
    };

    const std::map<std::string, Refusal> refusals
    {
        { "binary-attribute-of-size-minus-one.xml",  { "Error connecting to server", "the attribute name \"base64:x\" is not accepted (line 2, column 1)" } },
        { "cut-off-character-reference.xml",         { "Error connecting to server", "not well-formed (invalid token) (line 3, column 41)" } },
        { "doctype-with-entity.xml",                 { "Error connecting to server", "a document type declaration is not accepted (line 2, column 21)" } },
        { "invalid-utf8.xml",                        { "Error connecting to server", "not well-formed (invalid token) (line 3, column 36)" } },
        { "repeated-attribute.xml",                  { "Error connecting to server", "duplicate attribute (line 3, column 23)" } },
    };

    juce::String parserErrorOf (const juce::File& input)
    {
        juce::MemoryBlock bytes;
        EXPECT_TRUE (input.loadFileAsData (bytes));

        StrictXmlParser parser;
        parser.parse (bytes);
        return parser.getLastError();
    }
}

// Each input is a reply of the firmware server, read for the main unit (176).
class CatalogueRegressions : public ::testing::TestWithParam<std::string>
{
};

TEST_P (CatalogueRegressions, EndsInItsClearRefusalOrTheProductsEntries)
{
    const juce::File input (GetParam());
    juce::FileInputStream reply (input);
    ASSERT_TRUE (reply.openedOk());

    juce::ValueTree catalogue ("firmwares");
    auto result = juce::Result::ok();

    {
        const Watchdog watchdog ("reading " + input.getFullPathName(), RegressionInputs::timeoutMilliseconds);
        result = readFirmwareCatalogue (reply, 176, catalogue);
    }

    if (! RegressionInputs::mustLoad (input))
    {
        const auto refusal = refusals.find (input.getFileName().toStdString());
        ASSERT_NE (refusal, refusals.end()) << "add the refusal of " << input.getFileName() << " to the table";

        EXPECT_EQ (result.getErrorMessage(), refusal->second.text);
        EXPECT_EQ (parserErrorOf (input), refusal->second.parserError);
        EXPECT_EQ (catalogue.getNumChildren(), 0);
        return;
    }

    ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();
    EXPECT_EQ (parserErrorOf (input), "");
    EXPECT_GT (catalogue.getNumChildren(), 0);

    for (const auto& entry : catalogue)
        EXPECT_EQ (entry["pid"].toString(), "176");
}

INSTANTIATE_TEST_SUITE_P (Inputs, CatalogueRegressions,
                          ::testing::ValuesIn (RegressionInputs::find ("catalogue")), RegressionInputs::nameOf);
