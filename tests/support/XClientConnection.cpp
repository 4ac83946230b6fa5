/*
 * Wraps one Xlib connection that a test opens to its own server, so it can inspect and drive other
 * clients' windows. Window lookups scan the root's direct children for a viewable window whose
 * _NET_WM_PID is the process id. Property, bounds and pixel reads are single synchronous requests.
 * Input goes through the XTest extension and close requests go as client messages, each followed
 * by XSync so the server has them before the call returns. Map and activation events are queued
 * only after watchTopLevelWindows selects them on the root; they are drained into two lists that
 * the take methods hand back and clear.
 */
#include "support/XClientConnection.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace
{
    // A property's data as 32-bit items (longs, as Xlib returns them).
    std::vector<long> readLongs (Display* display, Window window, Atom property)
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* data = nullptr;
        std::vector<long> values;

        // Asks for at most 64 items from offset 0 of any type, without deleting the property; a
        // missing property or any format other than 32 gives an empty vector.
        if (XGetWindowProperty (display, window, property, 0, 64, False, AnyPropertyType,
                                &type, &format, &count, &remaining, &data) == Success
             && data != nullptr && format == 32)
            values.assign (reinterpret_cast<long*> (data), reinterpret_cast<long*> (data) + count);

        // Xlib can return a buffer even when the format is rejected, so the buffer is freed
        // whenever one was returned.
        if (data != nullptr)
            XFree (data);

        return values;
    }

    Atom atom (Display* display, const char* name)
    {
        // With only_if_exists False, the server creates the atom when it doesn't exist yet.
        return XInternAtom (display, name, False);
    }
}

// XOpenDisplay returns null when the server can't be reached; isOpen reports that, and the other
// methods expect an open connection.
XClientConnection::XClientConnection (const juce::String& displayName)
    : display (XOpenDisplay (displayName.toRawUTF8()))
{
}

XClientConnection::~XClientConnection()
{
    if (display != nullptr)
        XCloseDisplay (display);
}

void XClientConnection::createAtoms (const juce::StringArray& names)
{
    // Interning each name is what creates it; the returned atoms aren't kept.
    for (const auto& name : names)
        atom (display, name.toRawUTF8());

    // XSync waits for the server, so the atoms exist before another client looks them up.
    XSync (display, False);
}

XClientConnection::WindowId XClientConnection::waitForWindowOf (pid_t pid, int timeoutMs)
{
    const auto pidAtom = atom (display, "_NET_WM_PID");
    // A timeout of 0 still gives one full scan, because the deadline is checked only after each
    // scan.
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    for (;;)
    {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        WindowId found = 0;

        // Lists the root's direct children, which are the top-level windows when nothing reparents
        // them.
        if (XQueryTree (display, DefaultRootWindow (display), &root, &parent, &children, &count) != 0)
        {
            for (unsigned int i = 0; i < count && found == 0; ++i)
            {
                XWindowAttributes attributes {};

                // The property must hold exactly one item equal to the pid, and the window must be
                // viewable, meaning it and all its ancestors are mapped; the loop stops at the
                // first match.
                if (readLongs (display, children[i], pidAtom) == std::vector<long> { (long) pid }
                     && XGetWindowAttributes (display, children[i], &attributes) != 0
                     && attributes.map_state == IsViewable)
                    found = children[i];
            }

            XFree (children);
        }

        // A match is returned even at the deadline; otherwise the scan repeats every 50 ms until
        // the counter passes end, and then 0 is returned.
        if (found != 0 || juce::Time::getMillisecondCounter() >= end)
            return found;

        juce::Thread::sleep (50);
    }
}

juce::String XClientConnection::getName (WindowId window)
{
    XTextProperty name {};

    // A window with no WM_NAME, or with an empty value, gives an empty string.
    if (XGetWMName (display, window, &name) == 0 || name.value == nullptr)
        return {};

    // nitems is the byte count here, and the text is decoded as UTF-8 whatever encoding the
    // property declares.
    const auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (name.value), (int) name.nitems);
    XFree (name.value);
    return text;
}

juce::Rectangle<int> XClientConnection::getBounds (WindowId window)
{
    XWindowAttributes attributes {};

    // x and y are relative to the window's parent, not the screen; a failed request gives an empty
    // rectangle.
    if (XGetWindowAttributes (display, window, &attributes) == 0)
        return {};

    return { attributes.x, attributes.y, attributes.width, attributes.height };
}

std::optional<long> XClientConnection::getMotifFunctions (WindowId window)
{
    // _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status; flag 1 = functions given.
    const auto hints = readLongs (display, window, atom (display, "_MOTIF_WM_HINTS"));

    // Fewer than two items, or a clear bit 0 in the flags, means no functions were given.
    if (hints.size() < 2 || (hints[0] & 1) == 0)
        return std::nullopt;

    return hints[1];
}

juce::Image XClientConnection::capture (WindowId window, juce::Rectangle<int> area)
{
    // The area is in the window's own coordinates; if XGetImage fails it returns null, and an
    // empty image comes back.
    auto* ximage = XGetImage (display, window, area.getX(), area.getY(), (unsigned int) area.getWidth(),
                              (unsigned int) area.getHeight(), AllPlanes, ZPixmap);

    if (ximage == nullptr)
        return {};

    // Each channel's bits, wherever the visual puts them, scaled to eight.
    const auto channel = [] (unsigned long pixel, unsigned long mask)
    {
        // mask & (~mask + 1) keeps the lowest set bit. For the 5-bit mask 0xF800 that bit is
        // 0x800, so a full channel gives 31 * 255 / 31 = 255; for 0xFF0000 the 8-bit value passes
        // through unchanged.
        const auto lowest = mask & (~mask + 1);
        return (juce::uint8) ((pixel & mask) / lowest * 255 / (mask / lowest));
    };

    // An RGB image without alpha, left uncleared because every pixel is written below.
    juce::Image picture (juce::Image::RGB, area.getWidth(), area.getHeight(), false);

    for (int y = 0; y < area.getHeight(); ++y)
        for (int x = 0; x < area.getWidth(); ++x)
        {
            const auto pixel = XGetPixel (ximage, x, y);
            picture.setPixelAt (x, y, juce::Colour (channel (pixel, ximage->red_mask),
                                                    channel (pixel, ximage->green_mask),
                                                    channel (pixel, ximage->blue_mask)));
        }

    // XDestroyImage frees both the XImage and its pixel data.
    XDestroyImage (ximage);
    return picture;
}

XClientConnection::WindowId XClientConnection::createFocusedWindow()
{
    // A 200 x 100 window at the root's origin, with no border and pixel 0 for both border and
    // background, then mapped and raised.
    const auto window = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 200, 100, 0, 0, 0);
    XMapRaised (display, window);
    // The sync makes the map reach the server before focus is requested, because X gives focus
    // only to a viewable window.
    XSync (display, False);
    setFocus (window);
    return window;
}

XClientConnection::WindowId XClientConnection::getFocusedWindow()
{
    Window focus = 0;
    int revertTo = 0;
    // The result can also be None (0) or PointerRoot rather than a client window.
    XGetInputFocus (display, &focus, &revertTo);
    return focus;
}

void XClientConnection::setFocus (WindowId window)
{
    // RevertToParent passes focus to the parent if the window becomes unviewable; the sync puts
    // the change into effect before the caller reads it back.
    XSetInputFocus (display, window, RevertToParent, CurrentTime);
    XSync (display, False);
}

void XClientConnection::requestClose (WindowId window)
{
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    // Same form a window manager sends: a WM_PROTOCOLS message whose first item is
    // WM_DELETE_WINDOW and whose second is a timestamp.
    event.xclient.message_type = atom (display, "WM_PROTOCOLS");
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long) atom (display, "WM_DELETE_WINDOW");
    event.xclient.data.l[1] = CurrentTime;

    // An empty event mask delivers the event to the client that created the window, with no
    // propagation.
    XSendEvent (display, window, False, NoEventMask, &event);
    XSync (display, False);
}

void XClientConnection::pressAndReleaseEscape()
{
    // The key code comes from the server's current keyboard map; with CurrentTime the fake events
    // go out without delay to whichever window has focus.
    const auto keyCode = XKeysymToKeycode (display, XK_Escape);
    XTestFakeKeyEvent (display, keyCode, True, CurrentTime);
    XTestFakeKeyEvent (display, keyCode, False, CurrentTime);
    XSync (display, False);
}

void XClientConnection::click (juce::Point<int> onScreen)
{
    // Moves the pointer to absolute coordinates on the default screen before pressing and
    // releasing button 1, so the click lands on whatever is at that point.
    XTestFakeMotionEvent (display, DefaultScreen (display), onScreen.x, onScreen.y, CurrentTime);
    XTestFakeButtonEvent (display, 1, True, CurrentTime);
    XTestFakeButtonEvent (display, 1, False, CurrentTime);
    XSync (display, False);
}

void XClientConnection::watchTopLevelWindows()
{
    // SubstructureNotify on the root reports MapNotify for its children and also receives the
    // _NET_ACTIVE_WINDOW client messages that clients send to the root.
    XSelectInput (display, DefaultRootWindow (display), SubstructureNotifyMask);
    XSync (display, False);
}

void XClientConnection::collectEvents()
{
    const auto activeWindow = atom (display, "_NET_ACTIVE_WINDOW");

    // XPending flushes output and counts queued events without blocking, so this drains only what
    // has already arrived; other event types are dropped.
    while (XPending (display) > 0)
    {
        XEvent event {};
        XNextEvent (display, &event);

        // For MapNotify the mapped window is xmap.window, not the root the event was reported on;
        // for an activation request, xclient.window is the window to activate.
        if (event.type == MapNotify)
            mapped.add (event.xmap.window);
        else if (event.type == ClientMessage && event.xclient.message_type == activeWindow)
            activationRequests.add (event.xclient.window);
    }
}

juce::Array<XClientConnection::WindowId> XClientConnection::takeMappedWindows()
{
    collectEvents();
    // Draining first and then swapping in an empty list reports each map once; activation requests
    // drained here wait in their own list.
    return std::exchange (mapped, {});
}

juce::Array<XClientConnection::WindowId> XClientConnection::takeActivationRequests()
{
    collectEvents();
    return std::exchange (activationRequests, {});
}
