#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <X11/Xlib.h>

#include "support/TemporarySettingsFolder.h"

namespace
{
    // JUCE installs its X error handlers only in a standalone application. Without one, the
    // first dialog under a bare X server (no window manager) ends the process with BadAtom.
    int ignoreXError (Display*, XErrorEvent*)   { return 0; }
}

int main (int argc, char** argv)
{
    XSetErrorHandler (ignoreXError);
    testing::InitGoogleTest (&argc, argv);

    juce::ScopedJuceInitialiser_GUI juce;
    const TemporarySettingsFolder settingsFolder;   // no test writes the real settings
    return RUN_ALL_TESTS();
}
