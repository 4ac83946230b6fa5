/*
 * Runs whole firmware transfers from FirmwareUpgradeComponent's MIDI handler to a SimulatedSurface
 * over virtual MIDI ports. Each test puts the surface into upgrade mode, opens a handler on its
 * upgrade port, loads a temporary image and calls upgradeFirmware. The surface logs each frame it
 * receives, the image it assembled and any protocol errors, and it can delay, drop or garble
 * acknowledgements or vanish partway through. The checks compare the frame log, the image, the
 * failure text, the elapsed time, and the window's status and progress.
 */
#include "firmware/AcknowledgementWait.h"
#include "firmware/MidiInputHandler.h"
#include "firmware/UpgraderSwitches.h"
#include "support/PortsByName.h"
#include "support/ScopedMidiPortsReplacement.h"
#include "support/SimulatedSurface.h"
#include "support/TemporaryFirmwareImage.h"
#include <gtest/gtest.h>

namespace
{
    using Frame = SimulatedSurface::Frame;
    using AckFault = SimulatedSurface::AckFault;

    // The expected frame log: connect, erase with its argument in hex (0x70 gives erase 70), one
    // packet per 512 bytes counted from 0, then reset.
    juce::StringArray framesOfTransfer (int numPackets, int eraseArgument = 0x70)
    {
        juce::StringArray frames { "connect", "erase " + juce::String::toHexString (eraseArgument) };

        for (int counter = 0; counter < numPackets; ++counter)
            frames.add ("packet " + juce::String (counter));

        frames.add ("reset");
        return frames;
    }

    int numPacketsFor (size_t imageSize)
    {
        // Rounds up: 512 bytes make 1 packet, 513 make 2, and 63487 make 124.
        return (int) ((imageSize + 511) / 512);
    }

    // A surface in upgrade mode, and an upgrader window whose handler has opened its ports.
    class FirmwareTransferTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // Each test starts from the index the running system reports and may then override it.
            windowsVersionIndex = currentWindowsVersionIndex();
            enterUpgradeMode();
        }

        void enterUpgradeMode()
        {
            auto output = openOutputNamed (ports, surface.getName());
            // An ASSERT inside a helper ends only this function, so SetUp carries on after a
            // failure, though the test is still marked failed.
            ASSERT_NE (output, nullptr);
            output->sendMessageNow (makeEnterUpgradeModeSysEx (productId));
            ASSERT_TRUE (surface.waitForMode (SimulatedSurface::Mode::upgrade));
        }

        void openHandler (int windowProductId)
        {
            productId = windowProductId;
            window = std::make_unique<brenmark::FirmwareUpgradeComponent> (productId, false);
            // The handler takes the window by reference; it is declared after the window, so it is
            // destroyed first.
            handler = std::make_unique<brenmark::FirmwareUpgradeComponent::MidiInputHandler> (*window);
            handler->openPorts (SimulatedSurface::upgradePortName);
            ASSERT_TRUE (handler->arePortsOpen());
        }

        juce::Result transfer (const TemporaryFirmwareImage& image)
        {
            // Tests that never call openHandler get a handler for the product they were set up
            // with, 176 by default.
            if (handler == nullptr)
                openHandler (productId);

            handler->loadFirmwareFile (image.getFile());
            return handler->upgradeFirmware();
        }

        void expectImageArrived (const TemporaryFirmwareImage& image)
        {
            auto& bytes = image.getBytes();
            auto received = surface.getImage();
            auto* data = static_cast<const juce::uint8*> (received.getData());

            // The surface receives whole packets, so a 513-byte image arrives as 1024 bytes, the
            // last 511 of them zero.
            ASSERT_EQ (received.getSize(), (size_t) numPacketsFor (bytes.size()) * 512);
            EXPECT_TRUE (std::equal (bytes.begin(), bytes.end(), data));
            EXPECT_TRUE (std::all_of (data + bytes.size(), data + received.getSize(), [] (auto b) { return b == 0; }));
        }

        double elapsedSince (double start) const
        {
            return juce::Time::getMillisecondCounterHiRes() - start;
        }

        int productId = 176;
        VirtualMidiPorts ports;
        // Members are built in declaration order and destroyed in reverse, so the ports outlive
        // the replacement and the surface, while the handler and window go first.
        ScopedMidiPortsReplacement replacement { ports };
        SimulatedSurface surface { ports };
        std::unique_ptr<brenmark::FirmwareUpgradeComponent> window;
        std::unique_ptr<brenmark::FirmwareUpgradeComponent::MidiInputHandler> handler;
    };
}

//==============================================================================
struct ImageCase
{
    size_t imageSize;
    int productId;
    // The erase argument each product needs: 0x70 for 176 and 177, 0x71 for 94 and 130.
    int eraseArgument;
};

class FirmwareTransferSizes : public FirmwareTransferTest,
                              public ::testing::WithParamInterface<ImageCase>
{
};

TEST_P (FirmwareTransferSizes, ImageArrivesByteExactWithItsCountersAndEraseArgument)
{
    auto [imageSize, windowProductId, eraseArgument] = GetParam();

    // The longest image goes unthrottled here; the transfer benchmark times it throttled.
    if (imageSize > 10000)
        windowsVersionIndex = 6;

    openHandler (windowProductId);
    TemporaryFirmwareImage image (imageSize);
    auto result = transfer (image);

    ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();
    EXPECT_EQ (surface.getFramesReceived(), framesOfTransfer (numPacketsFor (imageSize), eraseArgument));
    EXPECT_EQ (surface.getEraseArgument(), eraseArgument);
    EXPECT_TRUE (surface.getErrors().isEmpty()) << surface.getErrors().joinIntoString ("\n");
    expectImageArrived (image);

    // The total is the image size plus 3, and after the last packet progress reads 0.8 + 0.2 * 512
    // * packets / total; a 512-byte image ends at 0.8 + 0.2 * 512 / 515.
    auto total = (double) imageSize + 3.0;
    EXPECT_EQ (window->getStatusText(), "Resetting...");
    EXPECT_DOUBLE_EQ (window->getProgress(), 0.8 + 0.2 * 512.0 * numPacketsFor (imageSize) / total);
    EXPECT_TRUE (surface.waitForMode (SimulatedSurface::Mode::normal));
}

INSTANTIATE_TEST_SUITE_P (Images, FirmwareTransferSizes,
                          ::testing::Values (ImageCase { 512, 176, 0x70 },
                                             ImageCase { 513, 94, 0x71 },
                                             ImageCase { 1536, 177, 0x70 },
                                             ImageCase { 63487, 130, 0x71 }),
                          [] (const auto& paramInfo)
                          {
                              return "Bytes" + std::to_string (paramInfo.param.imageSize)
                                   + "Product" + std::to_string (paramInfo.param.productId);
                          });

//==============================================================================
TEST_F (FirmwareTransferTest, ASecondTransferRestartsThePacketCounter)
{
    // 1100 bytes make 3 packets; the second transfer reuses the file already loaded.
    TemporaryFirmwareImage image (1100);
    ASSERT_TRUE (transfer (image).wasOk());
    ASSERT_TRUE (surface.waitForMode (SimulatedSurface::Mode::normal));

    // As the window does: the ports close after each transfer, and the device is put into
    // upgrade mode again before the next one.
    handler->closePorts();
    enterUpgradeMode();
    handler->openPorts (SimulatedSurface::upgradePortName);
    ASSERT_TRUE (handler->arePortsOpen());

    auto result = handler->upgradeFirmware();
    ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();

    // Both transfers log packets 0 to 2, so the counter starts over for each transfer.
    auto frames = framesOfTransfer (3);
    frames.addArray (framesOfTransfer (3));
    EXPECT_EQ (surface.getFramesReceived(), frames);
    EXPECT_TRUE (surface.getErrors().isEmpty()) << surface.getErrors().joinIntoString ("\n");
    expectImageArrived (image);
}

TEST_F (FirmwareTransferTest, ReportsEachPhaseWhileItWaits)
{
    // Samples the status every 5 ms on the message thread, recording each change and checking that
    // progress never falls.
    struct PhaseRecorder : private juce::Timer
    {
        explicit PhaseRecorder (const brenmark::FirmwareUpgradeComponent& w) : window (w)  { startTimer (5); }
        ~PhaseRecorder() override                                                          { stopTimer(); }

        void timerCallback() override
        {
            if (phases.isEmpty() || phases[phases.size() - 1] != window.getStatusText())
                phases.add (window.getStatusText());

            EXPECT_GE (window.getProgress(), lastProgress);
            lastProgress = window.getProgress();
        }

        const brenmark::FirmwareUpgradeComponent& window;
        juce::StringArray phases;
        double lastProgress = 0.0;
    };

    // Late enough that each phase spends ticks waiting, the erase's also past its 100 ms pause.
    for (auto frame : { Frame::connect, Frame::erase, Frame::packet, Frame::reset })
        surface.setAckFault (frame, AckFault::delay (200));

    openHandler (176);
    TemporaryFirmwareImage image (1024);
    PhaseRecorder recorder (*window);

    ASSERT_TRUE (transfer (image).wasOk());
    EXPECT_EQ (recorder.phases.joinIntoString (", "), "Connecting..., Erasing..., Installing..., Resetting...");
    EXPECT_DOUBLE_EQ (window->getProgress(), 0.8 + 0.2 * 1024.0 / 1027.0);
}

TEST_F (FirmwareTransferTest, AcknowledgementsAreTheSecondByteOfAnyMessage)
{
    // The device's own answers to connect and erase go missing; these messages stand in for
    // them, arriving while the transfer waits for the connect.
    surface.setAckFault (Frame::connect, AckFault::drop());
    surface.setAckFault (Frame::erase, AckFault::drop());

    openHandler (176);
    juce::MessageManager::callAsync ([this]
    {
        // Fed straight into the handler on the message thread, as if from the device: a one-byte
        // clock message with no second byte, then note-ons with several second bytes.
        for (auto& message : { juce::MidiMessage (0xf8), juce::MidiMessage (0x90, 0x10, 0x40),
                               juce::MidiMessage (0x90, 0x03, 0x40), juce::MidiMessage (0x90, 0x7f, 0x40),
                               juce::MidiMessage (0x90, 0x00, 0x40) })
            handler->handleIncomingMidiMessage (nullptr, message);
    });

    TemporaryFirmwareImage image (512);
    auto result = transfer (image);

    ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();
    expectImageArrived (image);
}

TEST_F (FirmwareTransferTest, AGarbledCodeSetsNothing)
{
    surface.setAckFault (Frame::connect, AckFault::garble (0x10));

    TemporaryFirmwareImage image (512);
    EXPECT_EQ (transfer (image).getErrorMessage(), "Could not connect to hardware");
    // 0x10 was sent but did not count as an acknowledgement, so connect failed and no further
    // frame followed.
    EXPECT_EQ (surface.getAcksSent(), juce::Array<int> ({ 0x10 }));
    EXPECT_EQ (surface.getFramesReceived(), juce::StringArray ({ "connect" }));
}

TEST_F (FirmwareTransferTest, TheDeviceVanishingMidTransferEndsInAFailure)
{
    // A 4000-byte image needs 8 packets; the surface disappears after packet 2.
    surface.vanishAfterPacket (2);

    TemporaryFirmwareImage image (4000);
    auto result = transfer (image);

    EXPECT_EQ (result.getErrorMessage(), "Could not write new firmware");
    EXPECT_EQ (surface.getMode(), SimulatedSurface::Mode::gone);
    EXPECT_EQ (window->getStatusText(), "Installing...");

    handler->closePorts();
    // Closing the ports still works after the failure.
    EXPECT_FALSE (handler->arePortsOpen());
}

//==============================================================================
struct DroppedAckCase
{
    const char* name;
    Frame frame;
    // Passed to setAckFault along with the frame: 1 in the packet case, -1 in the others.
    int packetCounter;
    const char* failure;
    // The least number of acknowledgement ticks the failure must take.
    int ticks;
    // How many frames of a 3-packet transfer reach the surface before it fails.
    int numFramesSent;
};

class FirmwareTransferDroppedAck : public FirmwareTransferTest,
                                   public ::testing::WithParamInterface<DroppedAckCase>
{
};

TEST_P (FirmwareTransferDroppedAck, FailsWithItsOwnTextAfterItsTickLimit)
{
    auto [name, frame, packetCounter, failure, ticks, numFramesSent] = GetParam();
    surface.setAckFault (frame, AckFault::drop(), packetCounter);

    TemporaryFirmwareImage image (1536);
    const auto start = juce::Time::getMillisecondCounterHiRes();
    auto result = transfer (image);

    EXPECT_EQ (result.getErrorMessage(), failure);
    EXPECT_GE (elapsedSince (start), ticks * (double) acknowledgementTickMilliseconds);

    auto allFrames = framesOfTransfer (3);
    // Cutting the 6-frame list shows nothing is sent after the unanswered frame: a dropped packet
    // 1 acknowledgement leaves connect, erase, packet 0 and packet 1.
    allFrames.removeRange (numFramesSent, allFrames.size());
    EXPECT_EQ (surface.getFramesReceived(), allFrames);
}

INSTANTIATE_TEST_SUITE_P (Frames, FirmwareTransferDroppedAck,
                          ::testing::Values (DroppedAckCase { "Connect", Frame::connect, -1, "Could not connect to hardware", 180, 1 },
                                             DroppedAckCase { "Erase", Frame::erase, -1, "Could not erase existing firmware", 180, 2 },
                                             DroppedAckCase { "Packet1", Frame::packet, 1, "Could not write new firmware", 210, 4 },
                                             DroppedAckCase { "Reset", Frame::reset, -1, "Could not reset the device", 180, 6 }),
                          [] (const auto& paramInfo) { return std::string (paramInfo.param.name); });
