#include <gtest/gtest.h>
#include "firmware/FirmwareUpgradeComponent.h"

TEST (FirmwareUpgradeComponent, TransferReportsGoToStatusLineAndLastFifthOfProgress)
{
    brenmark::FirmwareUpgradeComponent window (176, true);
    EXPECT_EQ (window.getStatusText(), "Upgrade Progress");
    EXPECT_EQ (window.getProgress(), 0.0);

    window.setStatusText ("Installing...");
    EXPECT_EQ (window.getStatusText(), "Installing...");

    window.setTransferProgress (0, 515);
    EXPECT_DOUBLE_EQ (window.getProgress(), 0.8);

    window.setTransferProgress (512, 515);
    EXPECT_DOUBLE_EQ (window.getProgress(), 0.8 + 0.2 * 512.0 / 515.0);

    window.setTransferProgress (1024, 516);
    EXPECT_DOUBLE_EQ (window.getProgress(), 0.8 + 0.2 * 1024.0 / 516.0);
}
