/*
 * Runs each stored regression input found under "mapping" through loadMapping under a watchdog. An
 * input that RegressionInputs::mustLoad rejects must fail with the text listed in refusals and
 * leave the model as it was. Any other input must load, show no parser error, and come back
 * identical after a save and a reload.
 */
#include "support/DeviceModelState.h"
#include "support/DeviceModelTest.h"
#include "support/RegressionInputs.h"
#include "support/Watchdog.h"

namespace
{
    // How each input that must be refused ends, by file name.
    const RegressionInputs::Refusals refusals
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
}

class MappingRegressions : public DeviceModelTest,
                           public ::testing::WithParamInterface<std::string>
{
protected:
    // Loads under a watchdog with the shared timeout, so an input that hangs the parser shows up
    // as a named failure.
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

    // Refused inputs are checked against their entry in refusals, and the snapshot shows that the
    // load changed nothing.
    if (! RegressionInputs::mustLoad (input))
    {
        RegressionInputs::expectRefusal (refusals, input, loaded.getErrorMessage());
        before.expectUnchanged (*model);
        return;
    }

    ASSERT_TRUE (loaded.wasOk()) << loaded.getErrorMessage();
    // An input that loads must also have no error from the parser that RegressionInputs uses.
    EXPECT_EQ (RegressionInputs::getParserError (input), "");
    const auto mode = model->getControlMode();
    const auto mapping = juce::ValueTree (model->getMapping()).toXmlString();

    const auto saved = files.getChildFile ("saved.vexa");
    ASSERT_TRUE (model->saveMapping (saved).wasOk());
    // Switching to another mode before reloading makes the reload itself restore the mode.
    model->setControlMode (mode == ControlMode::mackie ? ControlMode::logic : ControlMode::mackie);

    const auto reloaded = loadWithinTime (saved);
    ASSERT_TRUE (reloaded.wasOk()) << reloaded.getErrorMessage();
    EXPECT_EQ (model->getControlMode(), mode);
    EXPECT_EQ (juce::ValueTree (model->getMapping()).toXmlString(), mapping);
}

// One test instance runs for each input file found, named by RegressionInputs::nameOf.
INSTANTIATE_TEST_SUITE_P (Inputs, MappingRegressions,
                          ::testing::ValuesIn (RegressionInputs::find ("mapping")), RegressionInputs::nameOf);
