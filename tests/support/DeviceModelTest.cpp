/*
 * Helpers for DeviceModelTest. They read back the stored "modes" tree from the temporary settings
 * file, save and write mapping files in the test's folder, and find or reorder control elements in
 * a mapping's XML.
 */
#include "support/DeviceModelTest.h"

juce::ValueTree DeviceModelTest::readStoredModes() const
{
    juce::PropertiesFile::Options options;
    // The settings file is opened as compressed binary; reading it in another format would not
    // find the "modes" value.
    options.storageFormat = juce::PropertiesFile::storeAsCompressedBinary;

    const juce::PropertiesFile settings (settingsFolder.getCommonFile(), options);

    if (const auto xml = settings.getXmlValue ("modes"))
        return juce::ValueTree::fromXml (*xml);

    // With no "modes" value, an invalid tree is returned.
    return {};
}

std::unique_ptr<juce::XmlElement> DeviceModelTest::saveMapping (ControlMode mode)
{
    model->setControlMode (mode);
    // Every call writes to the same "saved.vexa", so a later save replaces the earlier file.
    const auto file = files.getChildFile ("saved.vexa");
    // EXPECT rather than ASSERT, so a failed save is reported and the function still returns;
    // parseXML then yields null if the file can't be read.
    EXPECT_TRUE (model->saveMapping (file).wasOk());
    return juce::parseXML (file);
}

juce::File DeviceModelTest::writeMapping (const juce::XmlElement& xml, const juce::String& fileName) const
{
    const auto file = files.getChildFile (fileName);
    EXPECT_TRUE (xml.writeTo (file));
    return file;
}

juce::XmlElement* findControlElement (juce::XmlElement& map, int controlId)
{
    // Requires the map to have a "controls" child; it returns nullptr when no control has that id.
    return map.getChildByName ("controls")->getChildByAttribute ("id", juce::String (controlId));
}

void reverseControls (juce::XmlElement& map)
{
    auto* controls = map.getChildByName ("controls");
    juce::Array<juce::XmlElement*> entries;

    // Each first child is detached without being deleted and put at the front of the list, so A,
    // B, C becomes C, B, A. The loop ends when controls is empty.
    while (auto* first = controls->getFirstChildElement())
    {
        controls->removeChildElement (first, false);
        entries.insert (0, first);
    }

    // Adding the elements back appends them, so controls now holds them in reverse order.
    for (auto* entry : entries)
        controls->addChildElement (entry);
}
