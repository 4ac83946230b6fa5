#pragma once

#include <juce_core/juce_core.h>

/** The kind of a physical control of the surface, stored in a mapping as its key text. */
class ControlKind
{
public:
    enum : int
    {
        button      = 0,
        knob        = 1,
        jogWheel    = 2,
        fader       = 3,
        masterFader = 4
    };

    static constexpr int numKinds = 5;

    constexpr ControlKind (int kindValue = button) noexcept : value (kindValue) {}

    /** Parses a kind key exactly as stored (no trimming, case-sensitive); no match gives button. */
    explicit ControlKind (const juce::String& key);

    constexpr operator int() const noexcept     { return value; }

    /** The key of this kind, or an empty string for a value outside the table. */
    juce::String toString() const;

private:
    int value;
};
