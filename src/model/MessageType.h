#pragma once

#include "model/ControlKind.h"

/** The message type of a control in its three forms: the type code (MIDI status high nibble, as
    held in message maps), the type word (as stored in a mapping's "type" property) and the index
    of that word: 0 "note", 1 "cc", 2 "pitch", 3 "program". */
namespace MessageType
{
    enum Code : int
    {
        note          = 9,
        controlChange = 11,
        programChange = 12,
        pitchBend     = 14
    };

    /** The type word of an index, or an empty string for an index outside 0-3. */
    juce::String toString (int typeIndex);
}

/** The type word of a type index; an empty string outside 0-3. */
juce::String messageTypeWord (int typeIndex);

/** The type word of a type code; any code without a word (such as the 0 of an unfilled map row)
    reads as "cc". */
juce::String getTypeWord (int typeCode);

/** The index of a type code (9 -> 0, 11 -> 1, 14 -> 2, 12 -> 3), or -1 for any other code. */
int messageTypeIndex (int typeCode) noexcept;

/** The type code of an index (0 -> 9, 1 -> 11, 2 -> 14, 3 -> 12); any other index gives note. */
int getTypeCode (int typeIndex) noexcept;

/** The index of a stored type word: "cc" 1, "pitch" 2, "program" 3, any other text 0 (note). */
int parseMessageTypeWord (const juce::String& word);

/** The message types in the editor's order, with their display names. */
extern const char* const messageTypeDisplayNames[4];
extern const int messageTypeCodes[4];

/** The number of message types a kind offers: Note, CC, Program for a button, CC, Pitch otherwise. */
int getNumTypesOfKind (ControlKind kind) noexcept;

/** The entry of messageTypeDisplayNames and messageTypeCodes at a position of a kind's type list,
    or -1 for a position outside the list. */
int getTypeEntryOfKind (ControlKind kind, int position) noexcept;

/** The position of a type code in a kind's type list; 0 when the code is not in the list. */
int getTypeIndexInKind (ControlKind kind, int typeCode) noexcept;
