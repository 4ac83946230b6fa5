/*
 * Maps control modes to and from stored keys and display names through two static tables in the
 * same order, and derives each mode's protocol, label style and SysEx code.
 */
#include "model/ControlMode.h"
#include "model/MappingIds.h"

namespace
{
    const juce::StringArray& getModeKeys()
    {
        static const juce::StringArray keys { "mackie", "logic", "pro-tools", "user-defined", "cubase",
                                              "samplitude", "ableton-live", "reaper", "studio-one",
                                              "reason", "bitwig" };
        return keys;
    }
}

// No match gives -1 from indexOf, raised to 0 (mackie).
ControlMode::ControlMode (const juce::String& key)
    : value (juce::jmax (0, getModeKeys().indexOf (key.trim())))
{
}

juce::String ControlMode::toString() const
{
    return getModeKeys()[value];
}

juce::String ControlMode::getDisplayName() const
{
    return controlModeDisplayName (value);
}

int ControlMode::getProtocol() const noexcept
{
    return value == proTools ? ControlProtocol::hui : ControlProtocol::mcu;
}

bool ControlMode::isHui() const noexcept            { return getProtocol() == ControlProtocol::hui; }
bool ControlMode::isMcu() const noexcept            { return getProtocol() == ControlProtocol::mcu; }
bool ControlMode::isUserDefined() const noexcept    { return value == userDefined; }
bool ControlMode::usesFunctionLabel() const noexcept { return value == logic || value == proTools; }
bool ControlMode::isOffered() const noexcept        { return juce::isPositiveAndBelow (value, numOfferedModes); }

juce::uint8 ControlMode::getSysExCode() const noexcept
{
    // Offered modes send value + 1; any other falls back to mackie's code, so reaper (7) sends 1.
    return (juce::uint8) (isOffered() ? value + 1 : mackie + 1);
}

juce::String controlModeDisplayName (int mode)
{
    static const juce::StringArray names { "MCP", "Logic", "HUI", "User Defined (MCP)", "Cubase",
                                           "Samplitude", "Ableton Live", "Reaper", "Studio One",
                                           "Reason", "Bitwig" };
    // Out-of-range values give an empty string from the array.
    return names[mode];
}

ControlMode getControlMode (const juce::ValueTree& mapping)
{
    return ControlMode (mapping.getProperty (MappingIds::mode, juce::String()).toString());
}
