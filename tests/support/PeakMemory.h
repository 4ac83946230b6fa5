#pragma once

#include <sys/resource.h>

// The process's peak memory, for the tests that hold the reading of hostile input to a memory
// goal.

// AddressSanitizer keeps freed memory aside for a while and adds its own to every block, so
// only a build without it shows what the program takes.
#if defined (__SANITIZE_ADDRESS__)
 constexpr bool memoryShowsWhatTheProgramTakes = false;
#else
 constexpr bool memoryShowsWhatTheProgramTakes = true;
#endif

// The most memory the process has held at once so far (its peak resident set), in kilobytes.
inline long peakMemoryKb()
{
    rusage usage {};
    getrusage (RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}
