/*
 * Maps control kinds to and from their stored keys through one static table; an unknown key
 * becomes button (index -1 raised to 0).
 */
#include "model/ControlKind.h"

namespace
{
    const juce::StringArray& getKindKeys()
    {
        static const juce::StringArray keys { "button", "knob", "jog-wheel", "fader", "master-fader" };
        return keys;
    }
}

ControlKind::ControlKind (const juce::String& key)
    : value (juce::jmax (0, getKindKeys().indexOf (key)))
{
}

juce::String ControlKind::toString() const
{
    return getKindKeys()[value];
}
