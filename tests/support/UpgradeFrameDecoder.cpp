/*
 * Turns each nibble note into one byte and adds it to a frame buffer. After each byte the buffer
 * holds either part of the frame start, or the whole start followed by the rest of the frame;
 * bytes that break the start are dropped from the front. When the buffer reaches the length its
 * command calls for, finishFrame empties it, checks the checksum (and, for a data packet, header
 * byte 16), then reports the frame. handle is the only entry point, and reset drops a frame under
 * way.
 */
#include "support/UpgradeFrameDecoder.h"

namespace
{
    constexpr juce::uint8 frameStart[] = { 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55,
                                           0x1d, 0x03, 0x00, 0x49 };

    int sumOf (const juce::Array<juce::uint8>& bytes, int count)
    {
        int sum = 0;

        for (int i = 0; i < count; ++i)
            sum += bytes.getUnchecked (i);

        // Only the low eight bits of the sum are kept, since the checksum is a single byte.
        return sum & 0xff;
    }

    juce::String hex (int byte)
    {
        // Pads to two digits, e.g. 5 gives "05".
        return juce::String::toHexString (byte).paddedLeft ('0', 2);
    }

    UpgradeFrameDecoder::Result errorResult (const juce::String& text)
    {
        UpgradeFrameDecoder::Result result;
        result.kind = UpgradeFrameDecoder::Result::Kind::error;
        result.error = text;
        return result;
    }
}

UpgradeFrameDecoder::Result UpgradeFrameDecoder::handle (const juce::MidiMessage& message)
{
    const auto* data = message.getRawData();

    // A valid message is exactly three bytes: 9F, then two values of at most 0F; e.g. 9F 05 05
    // gives the byte 55. Anything else resets the frame and reports the raw bytes in hex.
    if (message.getRawDataSize() != 3 || data[0] != 0x9f || data[1] > 0x0f || data[2] > 0x0f)
    {
        reset();
        return errorResult ("not a nibble note: " + juce::String::toHexString (data, message.getRawDataSize()));
    }

    return addByte ((juce::uint8) ((data[1] << 4) | data[2]));
}

void UpgradeFrameDecoder::reset()
{
    frame.clearQuick();
    passingOver = false;
}

UpgradeFrameDecoder::Result UpgradeFrameDecoder::addByte (juce::uint8 byte)
{
    frame.add (byte);

    if (! startsLikeAFrame())
    {
        // passingOver is set before bytes are dropped, so only the first byte of a run of bad
        // bytes reports an error and the later ones return nothing.
        const auto wasPassingOver = std::exchange (passingOver, true);

        // Dropping one byte at a time finds a start that begins later in the buffer: eleven 55
        // bytes fail at byte 10, and dropping the first leaves ten that still match.
        while (! frame.isEmpty() && ! startsLikeAFrame())
            frame.remove (0);

        if (! wasPassingOver)
            return errorResult ("bytes outside a frame");

        return {};
    }

    // A byte that fits the start ends a run of bad bytes, so the next bad run reports an error
    // again.
    passingOver = false;

    if (frame.size() < commandBlockSize)
        return {};

    // Byte 14, the command, decides the length: 530 for the write-packet command, otherwise 17, so
    // a data packet keeps collecting bytes past 17.
    const auto isPacket = frame[14] == writePacketCommand;

    if (frame.size() == (isPacket ? dataPacketSize : commandBlockSize))
        return finishFrame();

    return {};
}

bool UpgradeFrameDecoder::startsLikeAFrame() const
{
    // Only as many start bytes as the buffer holds are compared, so a partial start counts as a
    // match.
    const auto count = juce::jmin (frame.size(), (int) std::size (frameStart));
    return std::equal (frameStart, frameStart + count, frame.begin());
}

UpgradeFrameDecoder::Result UpgradeFrameDecoder::finishFrame()
{
    // The buffer is emptied before any check, so a bad frame is dropped and the next byte starts a
    // new one.
    const auto bytes = std::exchange (frame, {});
    const auto command = (int) bytes[14], argument = (int) bytes[15];
    const auto isPacket = command == writePacketCommand;
    // The checksum is the last byte, at index 16 for a command block and 529 for a data packet,
    // and it covers every byte before it.
    const auto checksumIndex = bytes.size() - 1;
    const auto expected = sumOf (bytes, checksumIndex);
    const auto name = isPacket ? "data packet " + juce::String (argument) : "command block " + hex (command);

    if (bytes[checksumIndex] != expected)
        return errorResult (name + " with checksum " + hex (bytes[checksumIndex]) + ", expected " + hex (expected));

    if (isPacket && bytes[16] != 0)
        return errorResult (name + " with header byte 16 " + hex (bytes[16]) + ", expected 00");

    Result result;
    result.kind = isPacket ? Result::Kind::dataPacket : Result::Kind::commandBlock;
    result.command = command;
    result.argument = argument;

    if (isPacket)
        result.data.append (bytes.begin() + commandBlockSize, (size_t) packetDataSize);

    return result;
}
