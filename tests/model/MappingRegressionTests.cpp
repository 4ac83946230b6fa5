#include "platform/StrictXmlParser.h"
#include "support/DeviceModelState.h"
#include "support/DeviceModelTest.h"
#include "support/RegressionInputs.h"
#include "support/Watchdog.h"
#include <map>

namespace
{
    // How each input that must be refused ends: the loader's text, and the XML parser's reason
    // (empty for a document the parser takes, refused for what it holds).
    struct Refusal
    {
        const char* text;
        const char* parserError;
    };

    const std::map<std::string, Refusal> refusals
    {
        { "binary-attribute-of-size-minus-one.vexa", { "Could not load mapping data", "the attribute name \"base64:x\" is not accepted (line 3, column 1)" } },
        { "binary-channel-beside-the-channel.vexa",  { "Could not load mapping data", "the attribute name \"base64:chan\" is not accepted (line 9, column 5)" } },
        { "cut-off-character-reference.vexa",        { "Could not load mapping data", "not well-formed (invalid token) (line 3, column 53)" } },
        { "doctype-with-entity.vexa",                { "Could not load mapping data", "a document type declaration is not accepted (line 2, column 15)" } },
        { "invalid-utf8.vexa",                       { "Could not load mapping data", "not well-formed (invalid token) (line 3, column 37)" } },
        { "repeated-chan.vexa",                      { "Could not load mapping data", "duplicate attribute (line 9, column 56)" } },
        { "repeated-kind.vexa",                      { "Could not load mapping data", "duplicate attribute (line 95, column 34)" } },
        { "repeated-value.vexa",                     { "Could not load mapping data", "duplicate attribute (line 87, column 68)" } },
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

class MappingRegressions : public DeviceModelTest,
                           public ::testing::WithParamInterface<std::string>
{
protected:
    juce::Result loadWithinTime (const juce::File& file)
    {
        const Watchdog watchdog ("loading " + file.getFullPathName(), RegressionInputs::timeoutMilliseconds);
        return model->loadMapping (file);
    }
};

TEST_P (MappingRegressions, EndsInItsClearRefusalOrARoundTrip)
{
    const juce::File input (GetParam());

    // Edits a refused load must keep: another mode current, a changed user-defined row.
    model->setControlMode (ControlMode::logic);
    findUserMapRow (3)->setChannel (7);
    const DeviceModelState before (*model);

    const auto loaded = loadWithinTime (input);

    if (! RegressionInputs::mustLoad (input))
    {
        const auto refusal = refusals.find (input.getFileName().toStdString());
        ASSERT_NE (refusal, refusals.end()) << "add the refusal of " << input.getFileName() << " to the table";

        EXPECT_EQ (loaded.getErrorMessage(), refusal->second.text);
        EXPECT_EQ (parserErrorOf (input), refusal->second.parserError);
        before.expectUnchanged (*model);
        return;
    }

    ASSERT_TRUE (loaded.wasOk()) << loaded.getErrorMessage();
    EXPECT_EQ (parserErrorOf (input), "");
    const auto mode = model->getControlMode();
    const auto mapping = juce::ValueTree (model->getMapping()).toXmlString();

    const auto saved = files.getChildFile ("saved.vexa");
    ASSERT_TRUE (model->saveMapping (saved).wasOk());
    model->setControlMode (mode == ControlMode::mackie ? ControlMode::logic : ControlMode::mackie);

    const auto reloaded = loadWithinTime (saved);
    ASSERT_TRUE (reloaded.wasOk()) << reloaded.getErrorMessage();
    EXPECT_EQ (model->getControlMode(), mode);
    EXPECT_EQ (juce::ValueTree (model->getMapping()).toXmlString(), mapping);
}

INSTANTIATE_TEST_SUITE_P (Inputs, MappingRegressions,
                          ::testing::ValuesIn (RegressionInputs::find ("mapping")), RegressionInputs::nameOf);
