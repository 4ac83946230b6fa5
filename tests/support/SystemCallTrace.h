#pragma once

#include "support/SpawnedProcess.h"
#include "support/TemporaryFolder.h"

/*  The system calls that this process's calling thread makes while the trace lives, as strace
    sees them, with strace's fault injection for the calls a test wants to fail (e.g.
    "fsync:error=EIO:when=2" fails the second fsync). Only the thread that creates the trace is
    traced.
*/
class SystemCallTrace final
{
public:
    SystemCallTrace (const juce::String& tracedCalls, const juce::String& injection = {});
    ~SystemCallTrace();

    // True once strace holds the thread: what it does from then on is in the trace.
    bool isAttached() const noexcept     { return attached; }

    // Ends the trace and gives its lines, one system call each, without their process ids.
    juce::StringArray finish();

private:
    TemporaryFolder folder;
    const juce::File traceFile { folder.getChildFile ("trace") }, outputFile { folder.getChildFile ("output") };
    std::unique_ptr<SpawnedProcess> strace;
    bool attached = false;

    JUCE_DECLARE_NON_COPYABLE (SystemCallTrace)
};
