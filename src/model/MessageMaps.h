#pragma once

#include "model/ControlIds.h"
#include "model/ControlMode.h"
#include <array>

/** One control's row of a message map: the MIDI message the surface sends for the control. */
struct MessageMapEntry
{
    juce::uint8 type;     // status high nibble: 9 note, 11 CC, 12 program change, 14 pitch bend, 0 unfilled
    juce::uint8 status;   // (type << 4) | (channel - 1); only the low nibble is read
    juce::uint8 data1;    // note or controller number, 0 for pitch bend

    int getChannel() const noexcept         { return (status & 0x0f) + 1; }

    /** Sets the type byte and the status high nibble, keeping the channel. */
    void setType (int typeCode) noexcept;

    /** Sets the status low nibble to channel - 1, keeping the status high nibble. */
    void setChannel (int channel) noexcept;

    /** Sets the data byte to the low eight bits of the value. */
    void setData1 (int value) noexcept;

    bool operator== (const MessageMapEntry& other) const noexcept
    {
        return type == other.type && status == other.status && data1 == other.data1;
    }

    bool operator!= (const MessageMapEntry& other) const noexcept     { return ! operator== (other); }
};

/** For each of the 108 controls (row controlId - 1) the message it sends in one control mode. */
using MessageMap = std::array<MessageMapEntry, numControls>;

/** The control value that assigns no function to a control. */
constexpr int unassignedValue = 126;

/** The factory layout of the Mackie Control family. */
extern const MessageMap userMessageMapDefaults;
extern const MessageMap logicMessageMap;

/** The pro-tools map: note on channel 1 for ids 1-54, unfilled rows for 55-108; HUI values come
    from the HUI tables, never from its data bytes. */
extern const MessageMap huiMessageMap;

/** The two maps that change at run time (mackie and user-defined); they start out equal to
    userMessageMapDefaults and are written only through the functions below. */
extern const MessageMap& mcpMessageMap;
extern const MessageMap& userMessageMap;

/** The map of a mode: logic, pro-tools and user-defined have their own, every other mode value
    reads mcpMessageMap. */
const MessageMap& getMessageMap (ControlMode mode) noexcept;

/** The row of a control in the map of a mode, or nullptr for an id outside 1-108. */
const MessageMapEntry* findMapRow (ControlMode mode, int controlId) noexcept;

/** The MIDI channel 1-16 of a control's row; 1 for an id without a row. */
int getMapChannel (ControlMode mode, int controlId) noexcept;

/** The type code of a control's row: 9, 11, 12, 14, or 0 for an unfilled row or an id without a row. */
int getMapMessageType (ControlMode mode, int controlId) noexcept;

/** The data byte of a control's row; 0 for an id without a row. */
int getMapData1 (ControlMode mode, int controlId) noexcept;

/** The default data byte of the button at a position (0-89): the position itself below 40, else the
    data byte of map row position; 0 for a position outside the map. */
int getButtonData1 (ControlMode mode, int position) noexcept;

/** The userMessageMap row of a control, for the editor and the mapping loader to write;
    nullptr for an id outside 1-108. */
MessageMapEntry* findUserMapRow (int controlId) noexcept;

/** Sets userMessageMap back to userMessageMapDefaults, then mcpMessageMap to userMessageMap. */
void resetWritableMessageMaps() noexcept;

/** Sets mcpMessageMap back to userMessageMapDefaults; userMessageMap keeps the user's edits. */
void resetMcpMessageMap() noexcept;
