#pragma once

#include "support/DeviceModelTest.h"

// Everything a mapping load may change, taken from the device model: the current mode, each
// offered mode's mapping tree (by identity and content) and the two writable message maps. For
// tests that check a refused load left the model as it was.
class DeviceModelState
{
public:
    explicit DeviceModelState (SorvikTarsel& model);

    void expectUnchanged (SorvikTarsel& model) const;

private:
    const ControlMode currentMode;
    const MessageMap userMap, mcpMap;
    juce::Array<juce::ValueTree> mappings;
    juce::StringArray documents;
};
