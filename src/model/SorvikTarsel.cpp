/*
 * Keeps the single device model behind a private Impl, which holds one mapping per offered control
 * mode as children of a "modes" tree, with currentMapping sharing data with the current child.
 * Loading a file swaps in the child of the file's mode and makes it current; sending opens the
 * chosen output by name and streams the current mapping built for the product id. The modes tree,
 * with the mode that is current, goes to the settings store as XML when the singleton is deleted.
 */
#include "model/SorvikTarsel.h"
#include "model/MappingFile.h"
#include "model/MappingIds.h"
#include "model/MappingTransfer.h"
#include "model/MessageMaps.h"
#include "model/MessageType.h"
#include "model/ProductTable.h"
#include "platform/MidiPorts.h"
#include "platform/SettingsStore.h"
#include <juce_events/juce_events.h>

namespace
{
    // The type of the modes tree, its property naming the current mode, and the settings key its
    // XML is stored under.
    const juce::Identifier modesType ("modes");
    const juce::Identifier currentProperty ("current");
    constexpr auto modesSettingsKey = "modes";

    // Settings shared by every user of the machine, kept in a compressed binary file.
    juce::PropertiesFile::Options settingsOptions()
    {
        juce::PropertiesFile::Options options;
        options.applicationName = "SorvikTarsel";
        options.folderName = "Brenmark/SorvikTarsel";
        options.filenameSuffix = ".conf";
        options.commonToAllUsers = true;
        options.storageFormat = juce::PropertiesFile::storeAsCompressedBinary;
        return options;
    }
}

//==============================================================================
class SorvikTarsel::Impl
{
public:
    // The defaults are filled first, so currentMapping is set from construction on.
    Impl()
    {
        ensureDefaultModes();
    }

    MappingTree getMapping() const          { return MappingTree (currentMapping); }
    ControlMode getControlMode() const      { return ::getControlMode (currentMapping); }

    // findMode gives an invalid tree when no child has the mode. The mode is also recorded on the
    // modes tree, so the saved XML names the current one.
    void setCurrentMode (ControlMode mode)
    {
        currentMapping = findMode (mode);
        modes.setProperty (currentProperty, mode.toString(), nullptr);
    }

    juce::Result loadMapping (const juce::File& file)
    {
        juce::ValueTree mapping;
        const auto result = readMappingFile (file, mapping);

        if (result.failed())
            return result;

        // The index is taken before the removal, so the loaded tree goes in at the old one's place
        // and the order of the modes is kept.
        const auto mode = ::getControlMode (mapping);
        const auto index = modes.indexOf (findMode (mode));
        modes.removeChild (index, nullptr);
        modes.addChild (mapping, index, nullptr);
        // Called after the swap, so currentMapping refers to the new child rather than the removed
        // one.
        setCurrentMode (mode);

        // Only a user-defined mapping rewrites the rows of the user message map.
        if (mode == ControlMode::userDefined)
            loadUserMessageMap (MappingTree (mapping));

        return juce::Result::ok();
    }

    juce::Result saveMapping (const juce::File& file) const
    {
        return writeMappingFile (currentMapping, file);
    }

    // Runs on the message thread, which it holds for the whole send.
    juce::Result sendMapping() const
    {
        JUCE_ASSERT_MESSAGE_THREAD

        const auto mapping = getMapping();

        // Fails before touching the ports when no device has been named.
        if (outputDeviceName.isEmpty())
            return juce::Result::fail ("No device selected");

        auto& ports = MidiPorts::current();
        // The output is found by its exact name in the current list, and that index is opened
        // straight after.
        const auto index = ports.getOutputNames().indexOf (outputDeviceName);

        if (index < 0)
            return deviceDoesNotExist();

        const auto output = ports.openOutput (index);

        if (output == nullptr)
            return juce::Result::fail (outputDeviceName + ": could not open device");

        // The stream is built for the model's product id, so it follows setProductId.
        sendMappingStream (*output, createMappingStream (mapping, productId));

        // A port sends without telling whether anything received it: a device unplugged
        // during the send shows only as its output gone from the list.
        if (! ports.getOutputNames().contains (outputDeviceName))
            return deviceDoesNotExist();

        return juce::Result::ok();
    }

    void saveModes()
    {
        // Nothing is written when the tree gives no XML; otherwise the whole tree goes, every mode
        // and the "current" property.
        if (const auto xml = modes.createXml())
            settings.getCommonSettings (true).setValue (modesSettingsKey, xml.get());
    }

    int productId = mainUnitProductId;
    SettingsStore settings { settingsOptions() };
    juce::ValueTree modes { modesType };
    juce::ValueTree currentMapping;
    juce::String inputDeviceName, outputDeviceName;

private:
    // Acts only while modes is empty: one default mapping per offered mode, numbered from 0, then
    // the Mackie mode is made current.
    void ensureDefaultModes()
    {
        if (modes.getNumChildren() > 0)
            return;

        for (int mode = 0; mode < ControlMode::numOfferedModes; ++mode)
            modes.appendChild (createDefaultMode (mode), nullptr);

        setCurrentMode (ControlMode::mackie);
    }

    juce::Result deviceDoesNotExist() const
    {
        return juce::Result::fail (outputDeviceName + ": device does not exist");
    }

    static juce::ValueTree createDefaultMode (ControlMode mode)
    {
        return MappingTree (mode);
    }

    juce::ValueTree findMode (ControlMode mode) const
    {
        return modes.getChildWithProperty (MappingIds::mode, mode.toString());
    }

    static void loadUserMessageMap (const MappingTree& mapping)
    {
        // Controls run from 1 to numControls, and findUserMapRow's result is dereferenced, so
        // every id needs a row. A control missing from the mapping gets channel 1 and data byte 0,
        // with an empty type word.
        for (int id = 1; id <= numControls; ++id)
        {
            const auto entry = mapping.getControlById (id);
            auto& row = *findUserMapRow (id);

            row.setType (getTypeCode (parseMessageTypeWord (entry[MappingIds::type].toString())));
            row.setChannel (entry.getProperty (MappingIds::chan, 1));
            row.setData1 (entry.getProperty (MappingIds::value, 0));
        }
    }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Impl)
};

//==============================================================================
JUCE_IMPLEMENT_SINGLETON (SorvikTarsel)

SorvikTarsel::SorvikTarsel()
    : impl (std::make_unique<Impl>())
{
}

// The modes are saved while impl still exists; impl then goes before the singleton pointer is
// cleared.
SorvikTarsel::~SorvikTarsel()
{
    impl->saveModes();
    impl.reset();
    clearSingletonInstance();
}

void SorvikTarsel::initialise()                                {}
MappingTree SorvikTarsel::getMapping() const                   { return impl->getMapping(); }
ControlMode SorvikTarsel::getControlMode() const               { return impl->getControlMode(); }
void SorvikTarsel::setControlMode (ControlMode mode)           { impl->setCurrentMode (mode); }
int SorvikTarsel::getProductId() const                         { return impl->productId; }
void SorvikTarsel::setProductId (int newProductId)             { impl->productId = newProductId; }
juce::Result SorvikTarsel::sendMapping()                       { return impl->sendMapping(); }
juce::Result SorvikTarsel::loadMapping (const juce::File& f)   { return impl->loadMapping (f); }
juce::Result SorvikTarsel::saveMapping (const juce::File& f)   { return impl->saveMapping (f); }

// Input and output take the same name; sendMapping uses only the output name.
void SorvikTarsel::setDeviceName (const juce::String& name)
{
    impl->inputDeviceName = name;
    impl->outputDeviceName = name;
}

// Looks for the model without creating one, so a call before the first getInstance or after
// deleteInstance builds no model.
int getCurrentMapData1 (int controlId)
{
    const auto* model = SorvikTarsel::getInstanceWithoutCreating();
    return model != nullptr ? getMapData1 (model->getControlMode(), controlId) : 0;
}
