#include "support/DeviceModelTest.h"
#include "support/NonRegularFiles.h"
#include "support/SwitchingLink.h"
#include "support/Watchdog.h"

using MappingLoadRace = DeviceModelTest;

// A file checked by its path and then opened again could be a pipe by the time it is opened,
// and the open would wait for a writer for ever.
TEST_F (MappingLoadRace, ALinkSwitchedBetweenAFileAndAPipeNeverHoldsTheLoad)
{
    const auto mapping = files.getChildFile ("mapping.vexa");
    const auto pipe = files.getChildFile ("pipe");
    const auto link = files.getChildFile ("switching.vexa");
    model->setControlMode (ControlMode::proTools);
    ASSERT_TRUE (model->saveMapping (mapping).wasOk());
    ASSERT_TRUE (makeNamedPipe (pipe));
    ASSERT_TRUE (mapping.createSymbolicLink (link, true));

    model->setControlMode (ControlMode::logic);
    int numLoaded = 0, numRefused = 0;

    {
        const SwitchingLink switching (link, mapping, pipe);

        for (int i = 0; i < 500; ++i)
        {
            const Watchdog watchdog ("load " + juce::String (i + 1) + " of the switching link", 1000);
            const auto result = model->loadMapping (link);

            if (result.wasOk())
            {
                ++numLoaded;
                EXPECT_EQ (model->getControlMode(), ControlMode::proTools);
            }
            else
            {
                ++numRefused;
                EXPECT_EQ (result.getErrorMessage(), "Could not load mapping data: it is a named pipe (FIFO), not a file");
            }
        }

        EXPECT_GT (switching.getNumSwitches(), 500);
    }

    // Both kinds of file were met, or the test showed nothing.
    EXPECT_GT (numLoaded, 0);
    EXPECT_GT (numRefused, 0);
}
