// Fuzzes the mapping loader: each input is written to a mapping file and loaded into the device
// model. A refused file says so in the loader's words and leaves the current mapping alone; an
// accepted one comes back unchanged from a save and a second load, and saving that again writes
// the same bytes.

#include "FuzzTarget.h"
#include "model/SorvikTarsel.h"
#include "support/TemporarySettingsFolder.h"
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    // A fresh folder for the files of the runs, in memory (/dev/shm) where the system has such a
    // folder: a disk that stalls for a moment under other work would pass for a hang.
    juce::File createFilesFolder()
    {
        const juce::File memory ("/dev/shm");
        const auto parent = memory.isDirectory() ? memory : juce::File::getSpecialLocation (juce::File::tempDirectory);
        const auto folder = parent.getNonexistentChildFile ("mapping-fuzz", {});
        folder.createDirectory();
        return folder;
    }

    struct Environment
    {
        ~Environment()
        {
            SorvikTarsel::deleteInstance();
            folder.deleteRecursively();
        }

        const juce::ScopedJuceInitialiser_GUI juce;
        const TemporarySettingsFolder settings;
        const juce::File folder { createFilesFolder() };
        const juce::File input { folder.getChildFile ("input.vexa") };
        const juce::File saved { folder.getChildFile ("saved.vexa") };
        const juce::File savedAgain { folder.getChildFile ("saved-again.vexa") };
    };

    juce::ValueTree currentMapping (const SorvikTarsel& model)
    {
        return model.getMapping();
    }

    void checkRoundTrip (SorvikTarsel& model, const Environment& environment)
    {
        const auto loaded = currentMapping (model).createCopy();

        fuzzCheck (model.saveMapping (environment.saved).wasOk(), "an accepted mapping saves");
        fuzzCheck (model.loadMapping (environment.saved).wasOk(), "a saved mapping loads");
        fuzzCheck (currentMapping (model).isEquivalentTo (loaded), "a saved mapping loads as it was");
        fuzzCheck (model.saveMapping (environment.savedAgain).wasOk(), "a reloaded mapping saves");

        juce::MemoryBlock first, second;
        environment.saved.loadFileAsData (first);
        environment.savedAgain.loadFileAsData (second);
        fuzzCheck (first == second, "a reloaded mapping saves the same bytes");
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static const Environment environment;
    auto& model = *SorvikTarsel::getInstance();

    fuzzCheck (environment.input.replaceWithData (data, size), "the input is written to a file");

    const auto before = currentMapping (model);

    const auto result = model.loadMapping (environment.input);

    if (result.wasOk())
    {
        checkRoundTrip (model, environment);
    }
    else
    {
        fuzzCheck (result.getErrorMessage().startsWith ("Could not load mapping data"), "a refused file says why in the loader's words");
        fuzzCheck (currentMapping (model) == before, "a refused file leaves the current mapping");
    }

    return 0;
}
