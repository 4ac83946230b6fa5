// Fuzzes the upgrader's MIDI input: each input is a stream of bytes from a device in firmware-
// upgrade mode, cut into messages as JUCE's MIDI input does and handed to the transfer's input
// callback. The first byte sets how many bytes each read from the port holds (1 to 256), so that
// messages, SysEx above all, also arrive split over several reads.

#include "FuzzTarget.h"
#include "firmware/MidiInputHandler.h"
#include <juce_audio_basics/midi/juce_MidiDataConcatenator.h>

namespace
{
    struct Environment
    {
        const juce::ScopedJuceInitialiser_GUI juce;
        brenmark::FirmwareUpgradeComponent window { 176, false };
        brenmark::FirmwareUpgradeComponent::MidiInputHandler handler { window };
    };
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static Environment environment;

    if (size == 0)
        return 0;

    const auto readSize = (size_t) data[0] + 1;
    juce::MidiDataConcatenator concatenator (256);

    for (size_t offset = 1; offset < size; offset += readSize)
        concatenator.pushMidiData (data + offset, (int) juce::jmin (readSize, size - offset), 0.0,
                                   static_cast<juce::MidiInput*> (nullptr), environment.handler);

    environment.handler.clearAcks();
    return 0;
}
