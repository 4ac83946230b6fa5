#pragma once

#include "model/MappingTree.h"

/*  The device model: the product id of the surface, the MIDI output a mapping is sent to, one
    mapping per control mode and which of them is current. One instance per run, created by the
    first getInstance and never again after deleteInstance; its modes go to the settings store
    when it is deleted.
*/
class SorvikTarsel
{
public:
    virtual ~SorvikTarsel();

    /** The start-up hook; there is nothing to do. */
    void initialise();

    /** The current mapping, shared: edits through it change the model. */
    MappingTree getMapping() const;

    /** The mode the current mapping names; mackie when there is no current mapping. */
    ControlMode getControlMode() const;

    /** Makes the mapping of a mode current. */
    void setControlMode (ControlMode);

    int getProductId() const;
    void setProductId (int);

    /** The MIDI device that a mapping is sent to. */
    void setDeviceName (const juce::String&);

    /** Sends the current mapping to the device's output; fails when the output is gone by the
        end of the send, as a device unplugged during it would be. */
    juce::Result sendMapping();

    /** Reads a mapping file and makes it the mapping of its mode, which becomes current. A file
        that is not a whole mapping of an offered mode is refused and changes nothing. */
    juce::Result loadMapping (const juce::File&);

    /** Writes the current mapping to a file, replacing the file only once it is fully written. */
    juce::Result saveMapping (const juce::File&);

    JUCE_DECLARE_SINGLETON (SorvikTarsel, true)

private:
    SorvikTarsel();

    class Impl;
    std::unique_ptr<Impl> impl;

    JUCE_DECLARE_NON_COPYABLE (SorvikTarsel)
};

/** The data byte of a control's row in the message map of the current mapping's mode; 0 while
    there is no device model. */
int getCurrentMapData1 (int controlId);
