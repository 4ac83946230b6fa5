/*
 * Converts a control's message type between the code held in message maps, the stored type word
 * and that word's index. It also maps the editor's per-kind type lists onto one shared table of
 * display names and codes. The tables are looked up by position, so typeCodesByIndex must stay in
 * the order of the type words, and messageTypeCodes in the order of messageTypeDisplayNames.
 */
#include "model/MessageType.h"

namespace
{
    // The position in this table is the type index: 9 -> 0, 11 -> 1, 14 -> 2, 12 -> 3.
    constexpr int typeCodesByIndex[] { MessageType::note, MessageType::controlChange,
                                       MessageType::pitchBend, MessageType::programChange };

    const juce::StringArray& getTypeWords()
    {
        static const juce::StringArray words { "note", "cc", "pitch", "program" };
        return words;
    }
}

juce::String MessageType::toString (int typeIndex)
{
    return getTypeWords()[typeIndex];
}

juce::String messageTypeWord (int typeIndex)
{
    return MessageType::toString (typeIndex);
}

juce::String getTypeWord (int typeCode)
{
    const auto index = messageTypeIndex (typeCode);
    // A code without an index falls back to index 1, so the 0 of an unfilled row gives "cc".
    return MessageType::toString (index >= 0 ? index : 1);
}

int messageTypeIndex (int typeCode) noexcept
{
    const auto* found = std::find (std::begin (typeCodesByIndex), std::end (typeCodesByIndex), typeCode);
    return found != std::end (typeCodesByIndex) ? (int) (found - std::begin (typeCodesByIndex)) : -1;
}

int getTypeCode (int typeIndex) noexcept
{
    return juce::isPositiveAndBelow (typeIndex, (int) std::size (typeCodesByIndex)) ? typeCodesByIndex[typeIndex]
                                                                                 : MessageType::note;
}

int parseMessageTypeWord (const juce::String& word)
{
    // indexOf gives -1 for an unknown word, and jmax turns that into 0 (note).
    return juce::jmax (0, getTypeWords().indexOf (word));
}

//==============================================================================
const char* const messageTypeDisplayNames[4] { "Note", "CC", "Program", "Pitch" };
const int messageTypeCodes[4] { MessageType::note, MessageType::controlChange,
                                MessageType::programChange, MessageType::pitchBend };

int getNumTypesOfKind (ControlKind kind) noexcept
{
    return kind == ControlKind::button ? 3 : 2;
}

int getTypeEntryOfKind (ControlKind kind, int position) noexcept
{
    if (! juce::isPositiveAndBelow (position, getNumTypesOfKind (kind)))
        return -1;

    // Buttons take entries 0-2 (Note, CC, Program) and other kinds take entries 1 and 3 (CC,
    // Pitch), so position 1 of a knob is entry 3, Pitch.
    return kind == ControlKind::button ? position : 2 * position + 1;
}

int getTypeIndexInKind (ControlKind kind, int typeCode) noexcept
{
    for (int position = 0; position < getNumTypesOfKind (kind); ++position)
        if (messageTypeCodes[getTypeEntryOfKind (kind, position)] == typeCode)
            return position;

    return 0;
}
