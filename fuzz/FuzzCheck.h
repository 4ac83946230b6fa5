#pragma once

#include <cstdio>
#include <cstdlib>

// Ends the run as a crash when a property the fuzz target checks does not hold, so that libFuzzer
// keeps the input that broke it.
inline void fuzzCheck (bool holds, const char* what)
{
    if (! holds)
    {
        std::fprintf (stderr, "Fuzz check failed: %s\n", what);
        std::abort();
    }
}
