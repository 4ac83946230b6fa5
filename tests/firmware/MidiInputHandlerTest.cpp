/*
 * Tests the firmware MIDI handler on virtual MIDI ports, which a scoped replacement installs for
 * the fixture's lifetime. Each test adds the input and output endpoints it needs, and a counting
 * output tallies every message the handler sends. The tests check four things: the handler takes
 * its window's product id; it opens only on an exact name match with both ends present; it closes
 * what it opened on closePorts and on destruction; and it refuses wrong-sized images, special
 * files and unknown products before sending anything. A typical test loads a file, calls
 * upgradeFirmware and reads the error message it returns.
 */
#include "firmware/MidiInputHandler.h"
#include "platform/VirtualMidiPorts.h"
#include "support/NonRegularFiles.h"
#include "support/ScopedMidiPortsReplacement.h"
#include "support/SwitchingLink.h"
#include "support/TemporaryFirmwareImage.h"
#include "support/TemporaryFolder.h"
#include "support/Watchdog.h"
#include <gtest/gtest.h>

namespace
{
    // Name shared by the input and output that make the handler open; openPorts compares it
    // exactly, case included.
    const juce::String upgradePort ("Brenmark firmware upgrade");

    // A handler on virtual ports where no device answers; the test adds the endpoints it needs
    // and sees how many messages reach the output.
    class MidiInputHandlerTest : public ::testing::Test
    {
    protected:
        // Every message the handler sends to this output bumps numSent, which is atomic so the
        // callback may run on whichever thread delivers it.
        VirtualMidiPorts::EndpointId addCountingOutput (const juce::String& name)
        {
            return ports.addOutput (name, [this] (const juce::MidiMessage&) { ++numSent; });
        }

        // ASSERT_TRUE in a void helper only returns from the helper, so a caller's test goes on
        // even when the ports did not open.
        void openUpgradePorts()
        {
            ports.addInput (upgradePort);
            addCountingOutput (upgradePort);
            handler.openPorts (upgradePort);
            ASSERT_TRUE (handler.arePortsOpen());
        }

        // Members are built in declaration order and destroyed in reverse: ports outlives the
        // replacement that refers to it, and the window outlives the handler that takes it by
        // reference.
        VirtualMidiPorts ports;
        ScopedMidiPortsReplacement replacement { ports };
        brenmark::FirmwareUpgradeComponent window { 176, false };
        brenmark::FirmwareUpgradeComponent::MidiInputHandler handler { window };
        std::atomic<int> numSent { 0 };
    };
}

TEST_F (MidiInputHandlerTest, TakesTheWindowsProductIdWhenCreated)
{
    brenmark::FirmwareUpgradeComponent extenderWindow (177, true);
    brenmark::FirmwareUpgradeComponent::MidiInputHandler extenderHandler (extenderWindow);

    EXPECT_EQ (handler.getProductId(), 176);
    EXPECT_EQ (extenderHandler.getProductId(), 177);
}

// The image is of an accepted size, so only the ports are missing: with none, the missing input is
// reported first.
TEST_F (MidiInputHandlerTest, TransferNeedsBothPorts)
{
    TemporaryFirmwareImage image (1024);
    handler.loadFirmwareFile (image.getFile());

    EXPECT_EQ (handler.upgradeFirmware().getErrorMessage(), "No MIDI input device is open");

    ports.addInput (upgradePort);
    // An input without an output of the same name leaves the handler closed, and the output is
    // then what upgradeFirmware reports.
    handler.openPorts (upgradePort);
    EXPECT_FALSE (handler.arePortsOpen());
    EXPECT_EQ (handler.upgradeFirmware().getErrorMessage(), "No MIDI output device is open");
}

TEST_F (MidiInputHandlerTest, PortNamesMustMatchExactly)
{
    ports.addInput (upgradePort);
    auto output = addCountingOutput (upgradePort);

    // Differs from the port name only in case: nothing opens, not even the output.
    handler.openPorts ("brenmark firmware upgrade");
    EXPECT_FALSE (handler.arePortsOpen());
    EXPECT_EQ (ports.getNumOpenPorts (output), 0);

    handler.openPorts (upgradePort);
    EXPECT_TRUE (handler.arePortsOpen());
    EXPECT_EQ (ports.getNumOpenPorts (output), 1);
}

// With only an output of the name, openPorts opens it, yet the handler does not count as open.
TEST_F (MidiInputHandlerTest, ClosePortsLeavesAnOutputOpenedWithoutItsInput)
{
    auto output = addCountingOutput ("Output only");

    handler.openPorts ("Output only");
    EXPECT_FALSE (handler.arePortsOpen());
    EXPECT_EQ (ports.getNumOpenPorts (output), 1);

    // closePorts leaves that lone output open; only the next openPorts releases it, even one that
    // matches nothing.
    handler.closePorts();
    EXPECT_EQ (ports.getNumOpenPorts (output), 1);

    handler.openPorts ("Nothing of that name");
    EXPECT_EQ (ports.getNumOpenPorts (output), 0);
}

TEST_F (MidiInputHandlerTest, ClosePortsAndTheDestructorCloseBothPorts)
{
    auto input = ports.addInput (upgradePort);
    auto output = addCountingOutput (upgradePort);

    handler.openPorts (upgradePort);
    handler.closePorts();
    EXPECT_FALSE (handler.arePortsOpen());
    EXPECT_EQ (ports.getNumOpenPorts (input), 0);
    EXPECT_EQ (ports.getNumOpenPorts (output), 0);

    {
        // A second handler on the same window shows that destruction, like closePorts, releases
        // both ends.
        brenmark::FirmwareUpgradeComponent::MidiInputHandler other (window);
        other.openPorts (upgradePort);
        EXPECT_EQ (ports.getNumOpenPorts (input), 1);
        EXPECT_EQ (ports.getNumOpenPorts (output), 1);
    }

    EXPECT_EQ (ports.getNumOpenPorts (input), 0);
    EXPECT_EQ (ports.getNumOpenPorts (output), 0);
}

// A 1024-byte image is accepted elsewhere, while 511, 63488 and 1 << 20 bytes are refused here, as
// are a missing path and a directory.
TEST_F (MidiInputHandlerTest, ImagesOutsideTheAcceptedSizesAreRefusedBeforeAnythingIsSent)
{
    openUpgradePorts();

    TemporaryFirmwareImage tooSmall (511), tooLarge (63488), farTooLarge (1 << 20);
    auto missing = tooSmall.getFile().getSiblingFile ("missing.bin");

    for (auto& file : { tooSmall.getFile(), tooLarge.getFile(), farTooLarge.getFile(), missing, tooSmall.getFile().getParentDirectory() })
    {
        handler.loadFirmwareFile (file);
        EXPECT_EQ (handler.upgradeFirmware().getErrorMessage(), "Wrong file or cannot find this file!")
            << file.getFullPathName();
    }

    EXPECT_EQ (numSent, 0);
    // A refused image leaves the window's status text at its starting value.
    EXPECT_EQ (window.getStatusText(), "Upgrade Progress");
}

// The file is read once, never past a page beyond the largest image, whatever size it reports:
// /proc/self/pagemap reports 0 and reads on for gigabytes. A named pipe is refused unread.
TEST_F (MidiInputHandlerTest, LoadsNoMoreThanTheLargestImageFromWhateverTheFileIs)
{
    openUpgradePorts();
    TemporaryFolder folder;
    const auto pagemap = folder.getChildFile ("sorviklumetra_sorviklumetraside_v1.bin");
    const auto pipe = folder.getChildFile ("pipe.bin");
    // The link takes a name shaped like an image file so that only the content can cause the
    // refusal.
    ASSERT_TRUE (juce::File ("/proc/self/pagemap").createSymbolicLink (pagemap, false));
    ASSERT_TRUE (makeNamedPipe (pipe));

    {
        const Watchdog watchdog ("loading " + pagemap.getFullPathName(), 1000);
        // Loading reports success, but what was read is not an image of accepted size, so the
        // transfer refuses it.
        EXPECT_TRUE (handler.loadFirmwareFile (pagemap).wasOk());
        EXPECT_EQ (handler.upgradeFirmware().getErrorMessage(), "Wrong file or cannot find this file!");
    }

    {
        const Watchdog watchdog ("loading " + pipe.getFullPathName(), 1000);
        // Refusal comes at load time, so the stale or empty image left behind is refused again by
        // upgradeFirmware.
        EXPECT_EQ (handler.loadFirmwareFile (pipe).getErrorMessage(), "Could not load the firmware file: it is a named pipe (FIFO), not a file");
        EXPECT_EQ (handler.upgradeFirmware().getErrorMessage(), "Wrong file or cannot find this file!");
    }

    EXPECT_EQ (numSent, 0);
}

// A file checked by its path and then opened again could be a pipe by the time it is opened,
// and the open would wait for a writer for ever.
TEST_F (MidiInputHandlerTest, ALinkSwitchedBetweenAnImageAndAPipeNeverHoldsTheLoad)
{
    const TemporaryFirmwareImage image (1024);
    TemporaryFolder folder;
    const auto pipe = folder.getChildFile ("pipe.bin");
    const auto link = folder.getChildFile ("sorviklumetra_sorviklumetraside_v1.bin");
    ASSERT_TRUE (makeNamedPipe (pipe));
    ASSERT_TRUE (image.getFile().createSymbolicLink (link, true));

    // Loads through the link while it switches between the image and the pipe; every load must
    // return, and when the pipe is what it met, with this message.
    const SwitchingLink switching (link, image.getFile(), pipe);
    switching.expectEveryLoadEnds (500, [&] { return handler.loadFirmwareFile (link); },
                                   "Could not load the firmware file: it is a named pipe (FIFO), not a file");
}

// Products 200, 2000 and -1 have no erase argument, as hasEraseArgument confirms in the protocol
// tests.
TEST_F (MidiInputHandlerTest, ProductsWithoutAnEraseArgumentAreRefusedBeforeAnythingIsSent)
{
    ports.addInput (upgradePort);
    addCountingOutput (upgradePort);
    TemporaryFirmwareImage image (1024);

    for (int productId : { 200, 2000, -1 })
    {
        // Each window resets the upgrade-mode port when it goes; only what the transfer sends counts.
        brenmark::FirmwareUpgradeComponent otherWindow (productId, false);
        brenmark::FirmwareUpgradeComponent::MidiInputHandler otherHandler (otherWindow);
        otherHandler.openPorts (upgradePort);
        otherHandler.loadFirmwareFile (image.getFile());
        // Counting restarts only after the ports and file are ready, so only the transfer's own
        // messages count.
        numSent = 0;

        EXPECT_EQ (otherHandler.upgradeFirmware().getErrorMessage(), "No erase argument for this product")
            << "product " << productId;
        EXPECT_EQ (numSent, 0) << "product " << productId;
    }
}
