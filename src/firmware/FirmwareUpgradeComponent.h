#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The operating system's version as the upgrader's launch sets it: 7 or more from Windows 10 on,
// 512 on Linux. The transfer throttles its sends from 7 up.
extern int windowsVersionIndex;

// The value windowsVersionIndex takes on the running system.
int currentWindowsVersionIndex();

namespace brenmark
{

// The firmware upgrader's window: it leads the user through the steps that bring new firmware
// onto a device, and shows the transfer's phase and progress.
class FirmwareUpgradeComponent : public juce::Component
{
public:
    FirmwareUpgradeComponent (int productId, bool serverMode);

    // Whether a firmware file suits a product; fileName is the file's name without folder and
    // extension, lower-cased and trimmed.
    static bool isMatchingFirmwareFile (juce::String fileName, int productId);

    // Shows the transfer's current phase in the status line.
    void setStatusText (const juce::String&);

    // Moves the progress bar through its last fifth as the transfer goes on.
    void setTransferProgress (int done, int total);

    juce::String getStatusText() const      { return statusLabel.getText(); }
    double getProgress() const              { return progress; }

    class MidiInputHandler;

private:
    bool serverMode;
    int productId;
    juce::Label statusLabel { {}, "Upgrade Progress" };
    double progress = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FirmwareUpgradeComponent)
};

} // namespace brenmark
