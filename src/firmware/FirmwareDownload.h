#pragma once

#include <juce_core/juce_core.h>

/*  Downloads a firmware image into a file (the upgrader gives it a juce::TemporaryFile's file)
    on a thread of its own, running the message loop in 32 ms slices meanwhile so the window
    stays alive. True only when the download started, finished without error and the server
    answered with an HTTP status from 200 to 299. A server that sends more than the largest image
    the transfer accepts ends the download as a failure at once, one that falls silent (less than
    100 bytes a second for 4 s) soon after, and one that has not finished within the download's
    time limit (FirmwareServer.h) then. On failure the file is deleted, so no error page can be
    taken for an image.
*/
bool downloadFirmware (juce::URL source, const juce::File& target);
