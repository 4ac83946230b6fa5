#include "editor/SorvikTarselApplication.h"

// The editor's entry point: the framework creates the application and runs its message loop.
START_JUCE_APPLICATION (SorvikTarselApplication)
