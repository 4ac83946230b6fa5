#pragma once

// Sleeps the calling thread for at least the given time and wakes as soon after it as the
// system allows. A plain sleep of 1 ms on a busy Linux machine lasts 1.1 to 1.2 ms, which
// adds up over the hundreds of short pauses that pace a MIDI transfer.
void sleepPrecisely (int milliseconds);
