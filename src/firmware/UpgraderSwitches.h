#pragma once

// The firmware upgrader's process-wide switches, and the port name of firmware-upgrade mode.
// They are set and read on the message thread only.

// The operating system's version as the upgrader's launch sets it: 7 or more from Windows 10 on,
// 512 on Linux. The transfer throttles its sends from 7 up.
extern int windowsVersionIndex;

// The value windowsVersionIndex takes on the running system.
int currentWindowsVersionIndex();

// The hidden test mode (the T key): Connect then takes an unrecognised device for the product the
// upgrader was launched for, and Activate takes any port. Off at every launch.
extern bool testModeEnabled;

// Set while the firmware is being selected or loaded, so that a click arriving meanwhile does not
// start that step a second time.
extern bool selectingFirmware;

// The name of the MIDI ports a device shows up under in firmware-upgrade mode.
constexpr const char* upgradeModePortName = "Brenmark firmware upgrade";
