#pragma once

#include <gtest/gtest.h>

#include "model/MessageMaps.h"
#include "model/SorvikTarsel.h"
#include "support/TemporaryFolder.h"
#include "support/TemporarySettingsFolder.h"

// A fixture that creates the device model with its settings in a temporary folder and deletes
// it after the test. The model is created once per process: each test runs in its own process.
class DeviceModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model = SorvikTarsel::getInstance();
        ASSERT_NE (model, nullptr) << "the device model was deleted earlier in this process; "
                                      "run each test in a process of its own (ctest does)";
    }

    void TearDown() override
    {
        SorvikTarsel::deleteInstance();
        model = nullptr;
    }

    // The "modes" tree the deleted model left in its settings file.
    juce::ValueTree readStoredModes() const;

    // The mapping of a mode, made current and saved, as an XML element to edit.
    std::unique_ptr<juce::XmlElement> saveMapping (ControlMode);

    // Writes an edited mapping to a file in the test's folder.
    juce::File writeMapping (const juce::XmlElement&, const juce::String& fileName = "edited.vexa") const;

    TemporarySettingsFolder settingsFolder;
    TemporaryFolder files;
    SorvikTarsel* model = nullptr;
};

// True when two message maps hold the same bytes in every row.
inline bool haveSameRows (const MessageMap& a, const MessageMap& b)
{
    return std::memcmp (a.data(), b.data(), sizeof (MessageMap)) == 0;
}

// The control element of an id in a mapping's XML.
juce::XmlElement* findControlElement (juce::XmlElement& map, int controlId);

// Puts a mapping's control elements in reverse order.
void reverseControls (juce::XmlElement& map);
