#include "platform/ScreenFlush.h"

// JUCE's X11 layer holds the display connection that window changes wait in.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

void flushToScreen (juce::Component& component)
{
    auto* peer = component.getPeer();

    if (peer == nullptr)
        return;

   #if JUCE_LINUX || JUCE_BSD
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();

    if (windowSystem == nullptr || windowSystem->getDisplay() == nullptr)
        return;

    // A paint through shared memory counts as pending until the server's word that it is done
    // comes back as an event, and JUCE paints no more meanwhile; the message loop would take
    // that word, so it is taken here.
    windowSystem->processPendingPaintsForWindow ((::Window) peer->getNativeHandle());
    peer->performAnyPendingRepaintsNow();

    const juce::XWindowSystemUtilities::ScopedXLock xLock;
    juce::X11Symbols::getInstance()->xFlush (windowSystem->getDisplay());
   #else
    peer->performAnyPendingRepaintsNow();
   #endif
}
