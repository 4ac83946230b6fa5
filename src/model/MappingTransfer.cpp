/*
 * Turns a mapping into the ordered list of MIDI messages that programs the surface, and plays that
 * list out. StreamBuilder does all the work in its constructor: it groups the controls by kind,
 * then appends clear notes, the mode SysEx, each control's assignment and value, and the end note.
 * Assignments take their channel and type from the mode's message map, while values come from the
 * mapping tree. sendMappingStream sends the list in order and pauses after each paced note-on.
 */
#include "model/MappingTransfer.h"
#include "model/DeviceMessages.h"
#include "model/MappingIds.h"
#include "model/MessageMaps.h"
#include "model/MessageType.h"
#include "model/ProductTable.h"
#include "platform/PreciseSleep.h"

namespace
{
    constexpr int streamChannel = 16;
    constexpr int numClearNotes = 32;
    constexpr int noTypeCode = -1;

    // The device type codes of each kind family: the index of a message type code is the code sent.
    constexpr int buttonTypeCodes[] { MessageType::note, noTypeCode, MessageType::controlChange, MessageType::programChange };
    constexpr int knobTypeCodes[]   { noTypeCode, MessageType::pitchBend, MessageType::controlChange, noTypeCode };
    constexpr int faderTypeCodes[]  { MessageType::controlChange, MessageType::pitchBend, noTypeCode, noTypeCode };

    // noTypeCode is caught first because the tables use it as a filler, and a search for -1 would
    // otherwise find a slot such as index 1 of the button table. A code missing from the table
    // also gives 0, for example a program change for a knob.
    int deviceTypeCode (const int (&table)[4], int typeCode) noexcept
    {
        if (typeCode == noTypeCode)
            return 0;

        const auto* found = std::find (std::begin (table), std::end (table), typeCode);
        return found != std::end (table) ? (int) (found - std::begin (table)) : 0;
    }

    using TypeCodeFunction = int (*) (int) noexcept;

    // A control value as the high and the low nibble of its 7-bit data byte. Values come in
    // range from files and the editor; the mask keeps any other within the stream's byte ranges.
    struct Nibbles
    {
        int high, low;
    };

    // Value 100 (0x64) gives a high nibble of 6 and a low nibble of 4; the 0x70 mask keeps the
    // high nibble within 0 to 7.
    Nibbles splitNibbles (int value) noexcept
    {
        return { (value & 0x70) >> 4, value & 0x0f };
    }

    class StreamBuilder
    {
    public:
        StreamBuilder (const MappingTree& mappingToSend, int productId)
            : mapping (mappingToSend), mode (getControlMode (mappingToSend))
        {
            // Each list comes back sorted by id, so the controls of a kind are sent in id order.
            mapping.getControlsByKind (buttons, knobs, jogWheels, faders, masterFaders);
            addClearNotes();
            stream.push_back ({ makeModeSysEx (familyIdForSysEx (productId), mode), false });
            addControls();
            stream.push_back ({ makeMappingEndMessage(), false });
        }

        std::vector<MappingStreamMessage> stream;

    private:
        void addNote (int data1, int data2)
        {
            stream.push_back ({ juce::MidiMessage::noteOn (streamChannel, data1, (juce::uint8) data2), true });
        }

        void addClearNotes()
        {
            for (int note = 0; note < numClearNotes; ++note)
                addNote (note, 0);
        }

        void addControls()
        {
            // Buttons send their assignments and then their values before any other kind. The
            // other kinds send all their assignments first, then all their values, in the same
            // kind order.
            addAssignments (buttons, buttonTypeCode);
            addValues (buttons, true);

            addAssignments (knobs, knobTypeCode);
            addAssignments (jogWheels, knobTypeCode);
            addAssignments (faders, faderTypeCode);
            addAssignments (masterFaders, faderTypeCode);

            for (const auto* entries : { &knobs, &jogWheels, &faders, &masterFaders })
                addValues (*entries, false);
        }

        void addAssignments (const juce::Array<juce::ValueTree>& entries, TypeCodeFunction typeCodeOfKind)
        {
            for (const auto& entry : entries)
            {
                const auto id = getControlId (entry);
                // data1 is the map's channel minus 1 (0 to 15) and data2 is the device code of the
                // map's message type; the entry's own chan property is not read here.
                addNote (getMapChannel (mode, id) - 1, typeCodeOfKind (getMapMessageType (mode, id)));
            }
        }

        void addValues (const juce::Array<juce::ValueTree>& entries, bool areButtons)
        {
            for (const auto& entry : entries)
            {
                const int value = entry[MappingIds::value];
                const auto nibbles = splitNibbles (value);
                // Bit 0x08 of data1 flags an assigned button, so an assigned button with value 100
                // becomes data1 14 (6 | 8) and data2 4.
                const auto assignedFlag = areButtons && value != unassignedValue ? 0x08 : 0;
                addNote (nibbles.high | assignedFlag, nibbles.low);
            }
        }

        const MappingTree& mapping;
        const ControlMode mode;
        juce::Array<juce::ValueTree> buttons, knobs, jogWheels, faders, masterFaders;
    };
}

int familyIdForSysEx (int productId) noexcept
{
    return getProductModel (productId).mappingFamilyId;
}

int buttonTypeCode (int typeCode) noexcept   { return deviceTypeCode (buttonTypeCodes, typeCode); }
int knobTypeCode (int typeCode) noexcept     { return deviceTypeCode (knobTypeCodes, typeCode); }
int faderTypeCode (int typeCode) noexcept    { return deviceTypeCode (faderTypeCodes, typeCode); }

std::vector<MappingStreamMessage> createMappingStream (const MappingTree& mapping, int productId)
{
    return StreamBuilder (mapping, productId).stream;
}

void sendMappingStream (MidiOutputPort& output, const std::vector<MappingStreamMessage>& stream)
{
    juce::MidiBuffer buffer;

    for (const auto& item : stream)
    {
        // Unpaced messages go straight out. Each paced message is sent as a one-event buffer,
        // which is then cleared so the next send holds only the next message, and the pause
        // follows.
        if (! item.paced)
        {
            output.sendMessageNow (item.message);
            continue;
        }

        buffer.addEvent (item.message, 0);
        sendMidiBufferNow (output, buffer);
        buffer.clear();
        sleepPrecisely (mappingStreamPauseMs);
    }
}
