/*
 * Records and later checks everything a mapping load may touch. The constructor switches the model
 * into each offered mode in turn, keeping that mode's mapping tree and its XML text. It then puts
 * the starting mode back. expectUnchanged walks the modes the same way and compares them, along
 * with the current mode and both message maps, and it also restores the mode it found.
 */
#include "support/DeviceModelState.h"

DeviceModelState::DeviceModelState (SorvikTarsel& model)
    : currentMode (model.getControlMode()),
      userMap (userMessageMap),
      mcpMap (mcpMessageMap)
{
    for (int mode = 0; mode < ControlMode::numOfferedModes; ++mode)
    {
        model.setControlMode (mode);
        // A copied ValueTree shares the model's tree, so the == check later tests identity, while
        // the XML text kept next to it tests content.
        mappings.add (model.getMapping());
        documents.add (mappings.getReference (mode).toXmlString());
    }

    // The loop leaves the last offered mode current, so the mode that was current is set again.
    model.setControlMode (currentMode);
}

void DeviceModelState::expectUnchanged (SorvikTarsel& model) const
{
    EXPECT_EQ (model.getControlMode(), currentMode);
    EXPECT_TRUE (haveSameRows (userMessageMap, userMap));
    EXPECT_TRUE (haveSameRows (mcpMessageMap, mcpMap));

    for (int mode = 0; mode < ControlMode::numOfferedModes; ++mode)
    {
        model.setControlMode (mode);
        const auto modeKey = ControlMode (mode).toString();
        // juce::ValueTree's == is true only for the same shared tree, so a load that replaced the
        // tree fails here even if its content is the same.
        EXPECT_EQ (juce::ValueTree (model.getMapping()), mappings[mode]) << modeKey;
        EXPECT_EQ (juce::ValueTree (model.getMapping()).toXmlString(), documents[mode]) << modeKey;
    }

    // The comparison loop switched modes as well, so the starting mode is restored here too.
    model.setControlMode (currentMode);
}
