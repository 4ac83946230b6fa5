#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** The protocol family of a control mode. */
struct ControlProtocol
{
    static constexpr int mcu = 1;
    static constexpr int hui = 2;
};

/** The DAW mode the surface works in, stored in a mapping as its key and shown by its display name. */
class ControlMode
{
public:
    enum : int
    {
        mackie      = 0,
        logic       = 1,
        proTools    = 2,
        userDefined = 3,
        cubase      = 4,
        samplitude  = 5,
        abletonLive = 6,
        reaper      = 7,
        studioOne   = 8,
        reason      = 9,
        bitwig      = 10
    };

    /** The modes that the editor offers and that have a message map: mackie to user-defined. */
    static constexpr int numOfferedModes = 4;

    constexpr ControlMode (int modeValue = mackie) noexcept : value (modeValue) {}

    /** Parses a mode key: trimmed, then compared case-sensitively; no match gives mackie. */
    explicit ControlMode (const juce::String& key);

    constexpr operator int() const noexcept     { return value; }

    /** The key of this mode, or an empty string for a value outside the table. */
    juce::String toString() const;

    juce::String getDisplayName() const;

    /** ControlProtocol::hui for pro-tools, ControlProtocol::mcu for every other value. */
    int getProtocol() const noexcept;
    bool isHui() const noexcept;
    bool isMcu() const noexcept;
    bool isUserDefined() const noexcept;

    /** True where the editor names a button by its DAW function rather than by its note: logic and pro-tools. */
    bool usesFunctionLabel() const noexcept;

    /** True for the four modes the editor offers, which have a message map and a mode code. */
    bool isOffered() const noexcept;

    /** The code the mode SysEx carries: mackie 1, logic 2, pro-tools 3, user-defined 4; a mode
        without a code of its own is sent as mackie. */
    juce::uint8 getSysExCode() const noexcept;

private:
    int value;
};

/** The display name of a mode value, or an empty string outside 0-10. */
juce::String controlModeDisplayName (int mode);

/** The mode of a mapping document: its "mode" property parsed as a mode key (mackie when absent). */
ControlMode getControlMode (const juce::ValueTree& mapping);
