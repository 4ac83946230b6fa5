#pragma once

#include <juce_core/juce_core.h>

// Files that are not regular files, for the tests of what must refuse them without opening them.

// Makes a named pipe (FIFO) at the file's place; opening it for reading waits for a writer.
bool makeNamedPipe (const juce::File&);

// Makes a UNIX-domain socket file at the file's place.
bool makeSocketFile (const juce::File&);

// A character device that reads as zeros for ever.
inline juce::File getEndlessDevice()    { return juce::File ("/dev/zero"); }
