#pragma once

#include <juce_graphics/juce_graphics.h>
#include <optional>
#include <sys/types.h>

struct _XDisplay;

// A test's own connection to an X server: finds a process's top-level window, reads its name,
// bounds, window-manager hints and pixels, watches the root window, and sends input and close requests
// the way a user and a window manager would.
class XClientConnection final
{
public:
    using WindowId = unsigned long;

    explicit XClientConnection (const juce::String& displayName);
    ~XClientConnection();

    bool isOpen() const noexcept    { return display != nullptr; }

    // Makes sure the named atoms exist, so that clients that only set hints a window manager
    // would read (they look the atoms up first) set them.
    void createAtoms (const juce::StringArray& names);

    // The process's mapped top-level window (by its _NET_WM_PID), or 0 when none shows in time.
    WindowId waitForWindowOf (pid_t, int timeoutMs);

    juce::String getName (WindowId);
    juce::Rectangle<int> getBounds (WindowId);
    std::optional<long> getMotifFunctions (WindowId);

    // What the screen shows of this area of a window (in the window's coordinates).
    juce::Image capture (WindowId, juce::Rectangle<int> area);

    // A window of the test's own, mapped and given the keyboard focus.
    WindowId createFocusedWindow();
    WindowId getFocusedWindow();
    void setFocus (WindowId);

    void requestClose (WindowId);           // WM_DELETE_WINDOW, as a window manager sends it
    void pressAndReleaseEscape();            // goes to the focused window
    void click (juce::Point<int> onScreen);  // the left button

    // Starts collecting what happens to top-level windows: maps and activation requests.
    void watchTopLevelWindows();
    juce::Array<WindowId> takeMappedWindows();
    juce::Array<WindowId> takeActivationRequests();

private:
    void collectEvents();

    _XDisplay* display = nullptr;
    juce::Array<WindowId> mapped, activationRequests;

    JUCE_DECLARE_NON_COPYABLE (XClientConnection)
};
