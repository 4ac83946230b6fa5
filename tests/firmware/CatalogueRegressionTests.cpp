/*
 * Replays stored firmware-server replies through readFirmwareCatalogue for product 176, one test
 * per file found among the catalogue regression inputs. Each read runs under a watchdog, so a
 * reply that hangs the reader fails the test instead of stalling the run. A file that must not
 * load has to fail with the texts listed for it and leave the catalogue empty; every other file
 * has to read without a parser error and yield only entries for product 176.
 */
#include "firmware/FirmwareCatalogue.h"
#include "support/RegressionInputs.h"
#include "support/Watchdog.h"

namespace
{
    // How each reply that must be refused ends, by file name.
    const RegressionInputs::Refusals refusals
    {
        { "binary-attribute-of-size-minus-one.xml",  { "Error connecting to server", "the attribute name \"base64:x\" is not accepted (line 2, column 1)" } },
        { "cut-off-character-reference.xml",         { "Error connecting to server", "not well-formed (invalid token) (line 3, column 41)" } },
        { "doctype-with-entity.xml",                 { "Error connecting to server", "a document type declaration is not accepted (line 2, column 21)" } },
        { "invalid-utf8.xml",                        { "Error connecting to server", "not well-formed (invalid token) (line 3, column 36)" } },
        { "repeated-attribute.xml",                  { "Error connecting to server", "duplicate attribute (line 3, column 23)" } },
    };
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
        RegressionInputs::expectRefusal (refusals, input, result.getErrorMessage());
        EXPECT_EQ (catalogue.getNumChildren(), 0);
        return;
    }

    ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();
    EXPECT_EQ (RegressionInputs::getParserError (input), "");
    EXPECT_GT (catalogue.getNumChildren(), 0);

    for (const auto& entry : catalogue)
        EXPECT_EQ (entry["pid"].toString(), "176");
}

INSTANTIATE_TEST_SUITE_P (Inputs, CatalogueRegressions,
                          ::testing::ValuesIn (RegressionInputs::find ("catalogue")), RegressionInputs::nameOf);
