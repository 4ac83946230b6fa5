/*
 * Checks which MIDI port names count as supported devices, and the list of supported output names
 * built from the ports the system reports. In the port tests a ScopedMidiPortsReplacement swaps
 * the system's MIDI ports for a VirtualMidiPorts set for its scope, so only the ports added in
 * each test are seen.
 */
#include "editor/SupportedDeviceNames.h"
#include "platform/VirtualMidiPorts.h"
#include "support/ScopedMidiPortsReplacement.h"
#include <gtest/gtest.h>

TEST (SupportedDeviceNames, NameRule)
{
    struct Case { const char* name; bool supported; };

    // A name passes if it holds the table's first word in any case, even run into other letters,
    // or the second word together with MIDI in either order; a word split by a space, the second
    // word without MIDI, unrelated names and blank names fail.
    const Case table[] =
    {
        { "Sorvik Lumetra",            true },
        { "SORVIK LUMETRA SIDE",       true },
        { "2- sorvik lumetra MIDI 1",  true },
        { "sOrViK",                    true },
        { "Brenmark MIDI",             true },
        { "bReNmArK usb mIdI port",    true },
        { "MIDIBRENMARK",              true },
        { "Brenmark",                  false },
        { "Brenmark firmware upgrade", false },
        { "USB MIDI Interface",        false },
        { "Sorvi k",                   false },
        { "Bren mark MIDI",            false },
        { "",                          false },
        { "   ",                       false },
    };

    for (const auto& c : table)
        EXPECT_EQ (c.supported, isSupportedDeviceName (c.name)) << "\"" << c.name << "\"";
}

TEST (SupportedDeviceNames, ListsEachSupportedOutputOnceInSystemOrder)
{
    VirtualMidiPorts ports;
    ScopedMidiPortsReplacement replacement (ports);

    for (auto* name : { "USB MIDI Interface", "Sorvik Lumetra", "", "Brenmark MIDI", "Sorvik Lumetra",
                        "   ", "sorvik lumetra", "Brenmark firmware upgrade", "Sorvik Lumetra Side" })
        ports.addOutput (name, [] (const juce::MidiMessage&) {});

    ports.addInput ("Sorvik Lumetra In");

    // Only outputs are listed, in the order added; an exact repeat is dropped, but a repeat
    // differing only in case is kept.
    EXPECT_EQ (juce::StringArray ({ "Sorvik Lumetra", "Brenmark MIDI", "sorvik lumetra", "Sorvik Lumetra Side" }),
               getSupportedDeviceNames());
}

TEST (SupportedDeviceNames, NothingListedWithoutSupportedOutputs)
{
    VirtualMidiPorts ports;
    ScopedMidiPortsReplacement replacement (ports);
    EXPECT_TRUE (getSupportedDeviceNames().isEmpty());

    ports.addInput ("Sorvik Lumetra");
    ports.addOutput ("USB MIDI Interface", [] (const juce::MidiMessage&) {});
    EXPECT_TRUE (getSupportedDeviceNames().isEmpty());
}
