/*
 * Lists the system's MIDI output or input names, dropping repeated and blank names before
 * returning them.
 */
#include "firmware/MidiDeviceNames.h"
#include "platform/MidiPorts.h"

juce::StringArray getMidiDeviceNames (bool outputs)
{
    auto& ports = MidiPorts::current();
    auto names = outputs ? ports.getOutputNames() : ports.getInputNames();

    names.removeDuplicates (false);
    names.removeEmptyStrings (true);
    return names;
}
