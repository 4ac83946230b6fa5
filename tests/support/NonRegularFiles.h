#pragma once

#include <juce_core/juce_core.h>

// Files that are not regular files, for the tests of what must refuse them without opening them.

// Makes a named pipe (FIFO) at the file's place; opening it for reading waits for a writer.
bool makeNamedPipe (const juce::File&);

// Makes a UNIX-domain socket file at the file's place.
bool makeSocketFile (const juce::File&);

// Makes a character device node like /dev/null at the file's place, for the tests that must
// never touch a real device; takes root.
bool makeNullDevice (const juce::File&);

// A character device that reads as zeros for ever.
inline juce::File getEndlessDevice()    { return juce::File ("/dev/zero"); }

// Counts the opens of one file, by anyone, from its creation on (through inotify), so a test can
// tell a refusal made by looking at a path from one made after opening it.
class OpenCounter final
{
public:
    explicit OpenCounter (const juce::File&);
    ~OpenCounter();

    // The opens seen so far; -1 when the file could not be watched.
    int getNumOpens();

private:
    int descriptor = -1;
    int numOpens = 0;

    JUCE_DECLARE_NON_COPYABLE (OpenCounter)
};
