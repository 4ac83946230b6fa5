/*
 * Decodes a stream message by message. handle opens a Mapping in current at the first clear note
 * and numbers each message by its 0-based position. It hands each message to check, which picks
 * the clear, SysEx, assignment or value check by position; those checks fill in controls as they
 * pass. Only the first error is kept, prefixed with the message's number and bytes. The end note,
 * or cutShort, calls finish, which copies current into last and empties current, so getLastMapping
 * holds the latest finished stream.
 */
#include "support/MappingStreamDecoder.h"

namespace
{
    // Positions of the parts of a whole stream.
    constexpr int numClears = 32;
    // Positions start at 0: positions 0 to 31 are the clear notes, so the SysEx comes at 32.
    constexpr int sysExPosition = 32;
    constexpr int numButtons = 90;
    constexpr int firstOtherId = 91;    // knobs, jog wheel, faders, master fader
    constexpr int numOthers = 18;
    // Worked out: button assignments take positions 33 to 122, button values 123 to 212, other
    // assignments 213 to 230, other values 231 to 248, and the end note comes at 249, the 250th
    // message.
    constexpr int buttonAssignments = sysExPosition + 1;
    constexpr int buttonValues = buttonAssignments + numButtons;
    constexpr int otherAssignments = buttonValues + numButtons;
    constexpr int otherValues = otherAssignments + numOthers;
    constexpr int endPosition = otherValues + numOthers;

    // Keeps this layout in step with the public length: 249 + 1 = 250.
    static_assert (endPosition + 1 == MappingStreamDecoder::streamLength);

    constexpr int unassignedValue = 126;

    bool hasBytes (const juce::MidiMessage& m, std::initializer_list<int> bytes)
    {
        if (m.getRawDataSize() != (int) bytes.size())
            return false;

        // The sizes are compared first, so std::equal never reads past the message's bytes.
        return std::equal (bytes.begin(), bytes.end(), m.getRawData());
    }

    bool isEndNote (const juce::MidiMessage& m)      { return hasBytes (m, { 0x9e, 0x7f, 0x7f }); }
    bool isFirstClear (const juce::MidiMessage& m)   { return hasBytes (m, { 0x9f, 0x00, 0x00 }); }

    juce::String describe (const juce::MidiMessage& m)
    {
        return juce::String::toHexString (m.getRawData(), m.getRawDataSize());
    }
}

const MappingStreamDecoder::Control& MappingStreamDecoder::Mapping::getControl (int controlId) const
{
    // Control ids start at 1; at throws std::out_of_range for an id outside 1 to 108.
    return controls.at ((size_t) (controlId - 1));
}

MappingStreamDecoder::Outcome MappingStreamDecoder::handle (const juce::MidiMessage& message)
{
    if (! current.has_value())
    {
        if (! isFirstClear (message))
            return Outcome::outsideStream;

        // The first clear note both opens the stream and is checked below as position 0.
        current.emplace();
    }

    const auto position = current->numMessages++;

    // The end note ends the stream at any position, even in a spoiled one. Only at position 249,
    // with no earlier error, does it leave the error empty.
    if (isEndNote (message))
    {
        finish (position == endPosition ? juce::String()
                                        : "the end message came as message " + juce::String (position + 1)
                                            + " of " + juce::String (streamLength));
        return Outcome::endedStream;
    }

    // Once an error is kept, later messages are still counted but no longer checked, so the first
    // error stands.
    if (current->error.isEmpty())
    {
        const auto error = check (message, position);

        if (error.isNotEmpty())
            current->error = "message " + juce::String (position + 1) + " (" + describe (message) + "): " + error;
    }

    return Outcome::partOfStream;
}

std::optional<MappingStreamDecoder::Mapping> MappingStreamDecoder::cutShort()
{
    if (! current.has_value())
        return {};

    finish ("the stream was cut short after " + juce::String (current->numMessages) + " messages");
    return last;
}

void MappingStreamDecoder::finish (const juce::String& error)
{
    // An error kept earlier wins over the one finish is given.
    if (current->error.isEmpty())
        current->error = error;

    last = *current;
    current.reset();
}

juce::String MappingStreamDecoder::check (const juce::MidiMessage& message, int position)
{
    if (position == sysExPosition)
        return checkModeSysEx (message);

    // Only messages other than the end note reach this, because handle returns before check for
    // the end note.
    if (position >= endPosition)
        return "expected the end message 9e 7f 7f";

    const auto* data = message.getRawData();

    if (message.getRawDataSize() != 3 || data[0] != 0x9f)
        return "expected a note-on on channel 16";

    // Example: position 5 expects the bytes 9F 05 00.
    if (position < numClears)
        return data[1] == position && data[2] == 0 ? juce::String()
                                                   : "expected the clear note of " + juce::String (position);

    // Example: position 33 gives control 1, and position 122 gives control 90.
    if (position < buttonValues)
        return checkAssignment (data, 1 + position - buttonAssignments);

    if (position < otherAssignments)
        return checkValue (data, 1 + position - buttonValues);

    // Example: position 213 gives control 91, the first of the others.
    if (position < otherValues)
        return checkAssignment (data, firstOtherId + position - otherAssignments);

    return checkValue (data, firstOtherId + position - otherValues);
}

juce::String MappingStreamDecoder::checkModeSysEx (const juce::MidiMessage& message)
{
    const auto* data = message.getRawData();

    if (message.getRawDataSize() != 9 || data[0] != 0xf0 || data[1] != 0x1d || data[2] != 0x03
         || data[5] != 0x00 || data[7] != 0x7f || data[8] != 0xf7)
        return "expected the mode SysEx f0 1d 03 .. .. 00 .. 7f f7";

    if (data[6] < 1 || data[6] > 4)
        return "mode code outside 1 to 4";

    // The family id is made of two 7-bit bytes, high byte first: bytes 01 02 give 130.
    current->familyId = (data[3] << 7) | data[4];
    current->modeCode = data[6];
    return {};
}

juce::String MappingStreamDecoder::checkAssignment (const juce::uint8* data, int controlId)
{
    if (data[1] > 0x0f)
        return "channel byte of control " + juce::String (controlId) + " above 0f";

    if (data[2] > 3)
        return "device type code of control " + juce::String (controlId) + " above 3";

    auto& control = current->controls[(size_t) (controlId - 1)];
    // The channel byte 0 to 15 is stored as channel 1 to 16.
    control.channel = data[1] + 1;
    control.typeCode = data[2];
    return {};
}

juce::String MappingStreamDecoder::checkValue (const juce::uint8* data, int controlId)
{
    const auto high = data[1], low = data[2];
    const auto isButton = controlId <= numButtons;

    if (high > 0x0f || low > 0x0f)
        return "value nibble of control " + juce::String (controlId) + " above 0f";

    // Only buttons use the 8 bit of the high nibble as a flag; for the other controls that bit
    // must be clear.
    if (! isButton && high > 7)
        return "value of control " + juce::String (controlId) + " above 127";

    // Example: high 0F and low 0D give value 7D (125) with the flag set; high 07 and low 0E give
    // 126 with the flag clear.
    const auto value = ((high & 7) << 4) | low;
    const auto flag = (high & 8) != 0;

    // A button's flag must be set exactly when its value is not 126.
    if (isButton && flag != (value != unassignedValue))
        return "the flag of button " + juce::String (controlId) + " must be set unless its value is 126";

    auto& control = current->controls[(size_t) (controlId - 1)];
    control.value = value;
    control.assignedFlag = flag;
    return {};
}
