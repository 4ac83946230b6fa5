#pragma once

namespace juce { class Component; }

// Paints what waits to be painted in a component's window and sends it, with every other
// window change made so far (a new title, say), to the display at once. For code that keeps
// the message thread busy: until it returns, the message loop does neither.
void flushToScreen (juce::Component&);
