#include "support/DeviceModelTest.h"
#include "support/NonRegularFiles.h"
#include "support/SwitchingLink.h"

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
    const SwitchingLink switching (link, mapping, pipe);
    switching.expectEveryLoadEnds (500, [&]
    {
        const auto result = model->loadMapping (link);

        if (result.wasOk())
        {
            EXPECT_EQ (model->getControlMode(), ControlMode::proTools);
        }

        return result;
    },
    "Could not load mapping data: it is a named pipe (FIFO), not a file");
}
