#include "support/DeviceModelState.h"
#include "support/DeviceModelTest.h"
#include "support/RegressionInputs.h"
#include "support/Watchdog.h"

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
        EXPECT_TRUE (loaded.getErrorMessage().startsWith ("Could not load mapping data")) << loaded.getErrorMessage();
        before.expectUnchanged (*model);
        return;
    }

    ASSERT_TRUE (loaded.wasOk()) << loaded.getErrorMessage();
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
