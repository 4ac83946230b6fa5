#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// What every fuzz target defines: libFuzzer calls it once per input.
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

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
