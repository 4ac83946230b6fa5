#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <array>
#include <optional>

/*  Decodes the mapping stream that a surface receives on its normal port, one message at a
    time, as the unit does: 32 clear notes, the mode SysEx, the assignments of the buttons, the
    buttons' values, the assignments of knobs, jog wheel, faders and master fader, their values,
    then the end note; 250 messages in all. A stream starts with the first clear note (9F 00 00)
    and ends with the end note (9E 7F 7F) wherever it comes.

    The first message that breaks the order, has a wrong status or length, or carries a data
    byte out of its range spoils the stream: the error is kept and the rest is passed over up to
    the end note. An end note before the 250th message makes the stream incomplete.
*/
class MappingStreamDecoder final
{
public:
    static constexpr int numControls = 108;
    static constexpr int streamLength = 250;

    struct Control
    {
        int channel = 0;            // 1 to 16
        int typeCode = -1;          // the device type code, 0 to 3
        int value = -1;             // 0 to 127
        bool assignedFlag = false;  // buttons: the 8 flag of the value, set unless the value is 126
    };

    struct Mapping
    {
        int modeCode = -1;
        int familyId = -1;
        std::array<Control, numControls> controls {};   // by control id - 1
        int numMessages = 0;        // the stream's messages, the end note included
        juce::String error;         // empty when the stream was whole and well-formed

        bool isValid() const                          { return error.isEmpty(); }
        const Control& getControl (int controlId) const;
    };

    /** What a message did: it belonged to a stream, ended one, or came outside any stream. */
    enum class Outcome { partOfStream, endedStream, outsideStream };

    Outcome handle (const juce::MidiMessage&);

    /** Ends a stream that is under way as cut short; returns it, or nothing when none is. */
    std::optional<Mapping> cutShort();

    bool isInStream() const      { return current.has_value(); }

    /** The stream that the last endedStream outcome (or cutShort) finished. */
    const Mapping& getLastMapping() const    { return last; }

private:
    juce::String check (const juce::MidiMessage&, int position);
    juce::String checkModeSysEx (const juce::MidiMessage&);
    juce::String checkAssignment (const juce::uint8* data, int controlId);
    juce::String checkValue (const juce::uint8* data, int controlId);
    void finish (const juce::String& error);

    std::optional<Mapping> current;
    Mapping last;
};
