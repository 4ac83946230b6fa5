#pragma once

#include <juce_core/juce_core.h>
#include <optional>
#include <sys/types.h>

// A program started with its own arguments and environment (found on PATH), its standard output
// and error appended to a file. Stopped when destroyed if it still runs.
class SpawnedProcess final
{
public:
    SpawnedProcess (const juce::StringArray& arguments, const juce::StringArray& environment,
                    const juce::File& outputFile);
    ~SpawnedProcess();

    bool wasStarted() const noexcept    { return pid > 0; }
    pid_t getPid() const noexcept       { return pid; }

    // The exit code once it has ended (128 + the signal when a signal ended it); nothing while it
    // still runs after the wait.
    std::optional<int> waitForExit (int timeoutMs);

    void kill();    // SIGKILL, as a crash would end it
    void stop();    // SIGTERM, then SIGKILL when it does not end

private:
    pid_t pid = -1;
    std::optional<int> exitCode;

    JUCE_DECLARE_NON_COPYABLE (SpawnedProcess)
};
