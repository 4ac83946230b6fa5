#pragma once

#include "model/MappingTree.h"
#include "platform/MidiPorts.h"
#include <vector>

/*  The stream that carries a mapping to the surface over its normal MIDI output: 32 clear
    notes, the mode SysEx, every control's assignment (channel and device type code) and value
    as note-ons on channel 16, and the end note. Each note-on of the controls and the clear
    notes goes out alone and is followed by a pause of at least 2 ms; the SysEx and the end
    note go out at once.
*/

/** The family id that the mode SysEx carries for a product id, from the product table: 176 for
    the main unit and the extender, 79 for products 79 and 89, any other id unchanged. */
int familyIdForSysEx (int productId) noexcept;

/** The device type code of a message type code (0 when the kind has no code for it). */
int buttonTypeCode (int typeCode) noexcept;   // note 0, CC 2, program change 3
int knobTypeCode (int typeCode) noexcept;     // pitch bend 1, CC 2; also the jog wheel's
int faderTypeCode (int typeCode) noexcept;    // CC 0, pitch bend 1; also the master fader's

/** One message of the stream; a paced message goes out alone and is followed by a pause. */
struct MappingStreamMessage
{
    juce::MidiMessage message;
    bool paced;
};

/** The whole stream for a mapping sent to a product: the mode and every control's type and
    channel come from the mapping's mode and its message map, each value from the mapping. */
std::vector<MappingStreamMessage> createMappingStream (const MappingTree& mapping, int productId);

/** The pause after each paced message, in milliseconds. */
constexpr int mappingStreamPauseMs = 2;

/** Sends a stream through an open output, pausing after each paced message. */
void sendMappingStream (MidiOutputPort& output, const std::vector<MappingStreamMessage>& stream);
