#pragma once

#include <juce_core/juce_core.h>
#include <ostream>

// Lets GoogleTest show a juce::StringArray as its texts when a comparison fails.
namespace juce
{
    inline void PrintTo (const StringArray& strings, std::ostream* out)
    {
        *out << "{ ";

        for (const auto& s : strings)
            *out << '"' << s.replace ("\n", "\\n") << "\" ";

        *out << "}";
    }
}
