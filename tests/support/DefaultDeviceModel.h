#pragma once

#include "model/MappingTree.h"
#include "model/SorvikTarsel.h"
#include <gtest/gtest.h>

// A fixture that starts every test from the device model as it is after start-up: each offered
// mode's mapping at its defaults, the message maps at theirs, mackie current. The device model
// is one per process, so tests that run together in one process must not see each other's edits.
class DefaultDeviceModel : public testing::Test
{
protected:
    void SetUp() override;

    static SorvikTarsel& getDevice()                { return *SorvikTarsel::getInstance(); }
    static MappingTree getMapping()                 { return getDevice().getMapping(); }
    static void setMode (ControlMode mode)          { getDevice().setControlMode (mode); }
};
