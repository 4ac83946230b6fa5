#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/*  Reassembles the frames of the firmware upgrade exchange from what a surface in upgrade mode
    receives: every byte as a note-on on channel 16 carrying its two nibbles (9F hi lo).

    A frame starts with 55 x10, 1D 03 00 49. A command block is 17 bytes: that start, the
    command, its argument and the sum of bytes 0-15 modulo 256. A data packet (command 01) is
    530 bytes: a 17-byte header whose argument is the packet counter and whose byte 16 is 00,
    512 data bytes, then the sum of bytes 0-528 modulo 256. Bytes that cannot begin a frame are
    passed over until one can (reported once per run of them); a message that is not a nibble
    note drops the frame under way.
*/
class UpgradeFrameDecoder final
{
public:
    static constexpr int commandBlockSize = 17;
    static constexpr int dataPacketSize = 530;
    static constexpr int packetDataSize = 512;
    static constexpr int writePacketCommand = 0x01;

    struct Result
    {
        enum class Kind { nothing, commandBlock, dataPacket, error };

        Kind kind = Kind::nothing;
        int command = 0;            // byte 14
        int argument = 0;           // byte 15: the packet counter of a data packet
        juce::MemoryBlock data;     // a data packet's 512 bytes
        juce::String error;
    };

    /** Takes the next message; the result says whether it completed a frame or broke one. */
    Result handle (const juce::MidiMessage&);

    /** Forgets a frame under way. */
    void reset();

private:
    Result addByte (juce::uint8);
    Result finishFrame();
    bool startsLikeAFrame() const;

    juce::Array<juce::uint8> frame;
    bool passingOver = false;
};
