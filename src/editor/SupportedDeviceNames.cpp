/*
 * Filters the system's MIDI output names down to the surface's own, after dropping repeated and
 * blank names, and keeps the system's order.
 */
#include "editor/SupportedDeviceNames.h"
#include "platform/MidiPorts.h"

bool isSupportedDeviceName (const juce::String& name)
{
    return name.containsIgnoreCase ("Sorvik")
        || (name.containsIgnoreCase ("brenmark") && name.containsIgnoreCase ("midi"));
}

juce::StringArray getSupportedDeviceNames()
{
    auto names = MidiPorts::current().getOutputNames();
    // False makes the duplicate check case-sensitive.
    names.removeDuplicates (false);
    names.removeEmptyStrings (true);

    juce::StringArray supported;

    for (const auto& name : names)
        if (isSupportedDeviceName (name))
            supported.add (name);

    return supported;
}
