#pragma once

#include "support/SpawnedProcess.h"

// A virtual X server of a test's own on a free display (1280 x 1024, 24 bits). It uses no
// authorisation file, so local clients of every user may connect. Stopped when destroyed.
class XvfbServer final
{
public:
    explicit XvfbServer (const juce::File& logFile);

    // ":N" once the server accepts clients; empty when it could not start.
    const juce::String& getDisplayName() const noexcept   { return displayName; }

private:
    std::unique_ptr<SpawnedProcess> process;
    juce::String displayName;

    JUCE_DECLARE_NON_COPYABLE (XvfbServer)
};
