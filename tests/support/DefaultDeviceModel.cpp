/*
 * Puts the one device model back to start-up state before each test.
 */
#include "support/DefaultDeviceModel.h"

void DefaultDeviceModel::SetUp()
{
    ASSERT_NE (SorvikTarsel::getInstance(), nullptr) << "the device model was deleted earlier in this process";

    // Counts down so that mode 0 is set last and stays current.
    for (int mode = ControlMode::numOfferedModes; --mode >= 0;)
    {
        setMode (mode);
        getMapping().resetToModeDefaults();
    }
}
