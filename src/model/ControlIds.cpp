/*
 * Classifies control ids 1 to 108 by kind and by position within it through the range predicates,
 * with button as the kind of anything unmatched.
 */
#include "model/ControlIds.h"
#include "model/MappingIds.h"

ControlKind getKindOfId (int id) noexcept
{
    if (isKnobId (id))          return ControlKind::knob;
    if (isJogWheelId (id))      return ControlKind::jogWheel;
    if (isFaderId (id))         return ControlKind::fader;
    if (isMasterFaderId (id))   return ControlKind::masterFader;

    return ControlKind::button;
}

int getPositionInKind (int id) noexcept
{
    if (isButtonId (id))        return id - 1;
    // Positions count from 0 within each kind: knob 95 is 4, fader 100 is 0, and the jog wheel and
    // master fader are always 0.
    if (isKnobId (id))          return id - 91;
    if (isJogWheelId (id))      return id - 99;
    if (isFaderId (id))         return id - 100;
    if (isMasterFaderId (id))   return id - 108;

    return -1;
}

int controlIdToIndex (int id) noexcept
{
    return isControlId (id) ? id - 1 : -1;
}

int getControlId (const juce::ValueTree& controlEntry)
{
    return (int) controlEntry.getProperty (MappingIds::id);
}
