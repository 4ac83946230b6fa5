/*
 * Defines the upgrader's switches, zero or off at start, and computes the running system's version
 * index.
 */
#include "firmware/UpgraderSwitches.h"
#include <juce_core/juce_core.h>

int windowsVersionIndex = 0;
bool testModeEnabled = false;
bool selectingFirmware = false;

int currentWindowsVersionIndex()
{
    return juce::SystemStats::getOperatingSystemType() - juce::SystemStats::Windows;
}
