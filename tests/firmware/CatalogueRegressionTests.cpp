#include "firmware/FirmwareCatalogue.h"
#include "support/RegressionInputs.h"
#include "support/Watchdog.h"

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
        const juce::StringArray refusals { "Error connecting to server", "Could not read server response",
                                           "No firmware matches in the server, please try again manually!" };
        EXPECT_TRUE (refusals.contains (result.getErrorMessage())) << result.getErrorMessage();
        EXPECT_EQ (catalogue.getNumChildren(), 0);
        return;
    }

    ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();
    EXPECT_GT (catalogue.getNumChildren(), 0);

    for (const auto& entry : catalogue)
        EXPECT_EQ (entry["pid"].toString(), "176");
}

INSTANTIATE_TEST_SUITE_P (Inputs, CatalogueRegressions,
                          ::testing::ValuesIn (RegressionInputs::find ("catalogue")), RegressionInputs::nameOf);
