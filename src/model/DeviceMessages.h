#pragma once

#include "model/ControlMode.h"
#include <juce_audio_basics/juce_audio_basics.h>

/** The two device messages that frame a mapping transfer. */

/** The mode SysEx template: F0 1D 03, the family id in two 7-bit bytes, 00, the mode code, 7F F7. */
extern const juce::uint8 modeSysExTemplate[9];

/** The SysEx that tells the surface which mode the following mapping is for. */
juce::MidiMessage makeModeSysEx (int familyId, ControlMode mode);

/** The note-on that ends a mapping transfer: channel 15, note 127, velocity 127. */
juce::MidiMessage makeMappingEndMessage();
