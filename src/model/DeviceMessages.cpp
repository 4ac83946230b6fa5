/*
 * Builds the two fixed device messages that bracket a mapping transfer.
 */
#include "model/DeviceMessages.h"

constexpr juce::uint8 modeSysExTemplate[9] { 0xf0, 0x1d, 0x03, 0x00, 0x5e, 0x00, 0x02, 0x7f, 0xf7 };

juce::MidiMessage makeModeSysEx (int familyId, ControlMode mode)
{
    juce::uint8 bytes[std::size (modeSysExTemplate)];
    std::copy (std::begin (modeSysExTemplate), std::end (modeSysExTemplate), bytes);

    // Family id 176 splits into 0x01 and 0x30; ids above 16383 lose their higher bits.
    bytes[3] = (juce::uint8) ((familyId >> 7) & 0x7f);
    bytes[4] = (juce::uint8) (familyId & 0x7f);
    bytes[6] = mode.getSysExCode();

    return juce::MidiMessage (bytes, (int) std::size (bytes));
}

juce::MidiMessage makeMappingEndMessage()
{
    return juce::MidiMessage::noteOn (15, 127, (juce::uint8) 127);
}
