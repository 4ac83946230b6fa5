#pragma once

#include "model/ControlKind.h"
#include <juce_data_structures/juce_data_structures.h>

/** The numbering of the surface's 108 physical controls (controlId 1-108) and the predicates
    shared by every part of the system. */

constexpr int numControls = 108;

/** Predicates usable anywhere: equality of two integers, and low <= v <= high. */
inline constexpr auto isEqual   = [] (int a, int b) noexcept { return a == b; };
inline constexpr auto isInRange = [] (int v, int low, int high) noexcept { return low <= v && v <= high; };

constexpr bool isButtonId (int id) noexcept          { return isInRange (id, 1, 90); }
constexpr bool isKnobId (int id) noexcept            { return isInRange (id, 91, 98); }
constexpr bool isJogWheelId (int id) noexcept        { return id == 99; }
constexpr bool isFaderId (int id) noexcept           { return isInRange (id, 100, 107); }
constexpr bool isMasterFaderId (int id) noexcept     { return id == 108; }
constexpr bool isControlId (int id) noexcept         { return isInRange (id, 1, numControls); }

/** The kind of a control id; an id outside 1-108 counts as a button. */
ControlKind getKindOfId (int id) noexcept;

/** The position of a control among the controls of its kind, or -1 for an id outside 1-108. */
int getPositionInKind (int id) noexcept;

/** The row of a control in every per-control table: id - 1, or -1 for an id outside 1-108. */
int controlIdToIndex (int id) noexcept;

/** The "id" property of a control entry as an integer, 0 when it is absent. */
int getControlId (const juce::ValueTree& controlEntry);
