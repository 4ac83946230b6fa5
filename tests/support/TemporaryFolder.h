#pragma once

#include <juce_core/juce_core.h>

// A fresh folder in the system's temporary folder, deleted with everything in it when this goes.
class TemporaryFolder
{
public:
    TemporaryFolder()     { folder.createDirectory(); }
    ~TemporaryFolder()    { folder.deleteRecursively(); }

    const juce::File& getFolder() const                        { return folder; }
    juce::File getChildFile (const juce::String& path) const    { return folder.getChildFile (path); }

private:
    const juce::File folder { juce::File::createTempFile ("folder") };

    JUCE_DECLARE_NON_COPYABLE (TemporaryFolder)
};
