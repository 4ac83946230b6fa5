/*
 * Starts strace on the calling thread with PATH as its only environment entry, writing the trace
 * to one file and strace's own messages to another. It then waits until those messages report the
 * attach. finish stops strace and reads the trace file back as lines.
 */
#include "support/SystemCallTrace.h"
#include <sys/prctl.h>
#include <unistd.h>

SystemCallTrace::SystemCallTrace (const juce::String& tracedCalls, const juce::String& injection)
{
    // Where Yama restricts tracing to ancestors, this process lets its child trace it.
    ::prctl (PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);

    // Passing the gettid value to -p rather than the process id makes strace follow only the
    // calling thread.
    juce::StringArray arguments { "strace", "-p", juce::String ((int) ::gettid()), "-e", "trace=" + tracedCalls,
                                  "-o", traceFile.getFullPathName() };

    if (injection.isNotEmpty())
        arguments.addArray (juce::StringArray { "-e", "inject=" + injection });

    strace = std::make_unique<SpawnedProcess> (arguments, juce::StringArray ("PATH=/usr/bin:/bin"), outputFile);

    const auto end = juce::Time::getMillisecondCounter() + 10000;

    // Checks every 10 ms for up to 10 s; if strace failed to start or has already exited, the wait
    // ends with attached still false.
    while (strace->wasStarted() && ! strace->waitForExit (0).has_value() && juce::Time::getMillisecondCounter() < end)
    {
        if (outputFile.loadFileAsString().contains ("attached"))
        {
            attached = true;
            break;
        }

        juce::Thread::sleep (10);
    }
}

SystemCallTrace::~SystemCallTrace()
{
    finish();
}

juce::StringArray SystemCallTrace::finish()
{
    strace->stop();

    juce::StringArray lines;
    lines.addLines (traceFile.loadFileAsString());
    // Empty lines are dropped, so each remaining line holds one system call.
    lines.removeEmptyStrings();
    return lines;
}
