/*
 * Holds the one definition of the surface's chosen MIDI output name.
 */
#include "editor/SelectedDeviceName.h"

juce::String selectedDeviceName;
