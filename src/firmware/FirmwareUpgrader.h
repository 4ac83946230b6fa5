#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Starting the firmware upgrader from the editor.

/*  Runs the firmware upgrader for a product as a modal dialog centred on the given component and
    returns when it closes, with the dialog's result; 0 when the user declines the warning that
    comes first if showWarning is set. serverMode takes the firmware from the firmware server
    rather than from a file.
*/
int launchFirmwareUpgrader (int productId, juce::Component* componentToCentreAround,
                            bool showWarning, bool serverMode);

// Warns that an upgrade is about to start and what to mind; true when the user confirms with OK.
bool confirmFirmwareUpgradeStart();
