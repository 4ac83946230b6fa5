/*
 * Drives the upgrader window's Connect, Erase and Activate steps through the UpgraderWindowTest
 * fixture. The fixture answers each modal box from a script in order, records which boxes were
 * shown, and lets tests add virtual ports and devices. Each test opens a window, clicks a step,
 * then checks the boxes shown, the title, the current step, the enabled step buttons and any MIDI
 * messages that reached a device. Other tests time Connect's five one-second waits, either by
 * watching the title over an X connection or by reading the window's pixels from the screen.
 */
#include "support/UpgraderWindowTest.h"
#include "firmware/UpgradeProtocol.h"
#include "support/ModalDialogs.h"
#include "support/ScheduledActionThread.h"
#include "support/SamePixels.h"
#include "support/WindowNameWatcher.h"

namespace
{
    // Expected boxes are written as title, " | ", message, the form describeShown gives.
    const juce::String alreadyInUpgradeMode ("Firmware Upgrade | It looks like your device is already in firmware "
                                             "upgrade mode. \nPlease turn off and turn on the device and try again.");
    const juce::String notUpgradable ("Firmware Upgrade | This device is not able to be upgraded by this software.");

    // Records every title a window takes, also those it takes while a step sleeps.
    class TitleRecorder final : private juce::ComponentListener
    {
    public:
        // The listener is removed in the destructor, so a recorder must be destroyed before its
        // window; each test declares it after openWindow.
        explicit TitleRecorder (juce::Component& w) : window (w)    { window.addComponentListener (this); }
        ~TitleRecorder() override                                    { window.removeComponentListener (this); }

        juce::StringArray titles;

    private:
        // Name changes reach the listener as soon as setName is called, so titles set while the
        // step sleeps are recorded too.
        void componentNameChanged (juce::Component& c) override     { titles.add (c.getName()); }

        juce::Component& window;
    };

    // Lets queued messages and repaints run for the given time.
    void runMessageLoop (int milliseconds)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
    }
}

using ConnectStepTest = UpgraderWindowTest;
using EraseStepTest = UpgraderWindowTest;
using ActivateStepTest = UpgraderWindowTest;

// Reads what the screen shows of the window, which no other window may cover: CTest runs the
// suites named "InForeground" alone (see CMakeLists.txt).
using ConnectStepInForeground = UpgraderWindowTest;

// Step -1 means no step is done and 0 means Connect is done. A case with boxes expects the earlier
// title to stay.
TEST_F (ConnectStepTest, RecognisesTheProductByItsPortName)
{
    const struct
    {
        const char* what;
        int launchProductId;
        bool testMode;
        ScriptedModals::Answer answer;
        juce::StringArray boxes;
        juce::String title;
        int step;
    } cases[] =
    {
        { "known device",             176, false, ScriptedModals::choose ("Sorvik Lumetra Side", "Select"),
          {}, "Firmware Upgrade: Sorvik Lumetra Side", 0 },
        { "device in upgrade mode",   176, false, ScriptedModals::choose ("Brenmark firmware upgrade 2", "Select"),
          { alreadyInUpgradeMode }, "Firmware Upgrade", -1 },
        { "not the phrase",           176, false, ScriptedModals::choose ("Brenmark firmware upgrader", "Select"),
          { notUpgradable }, "Firmware Upgrade", -1 },
        { "unknown device",           176, false, ScriptedModals::choose ("Some Synth", "Select"),
          { notUpgradable }, "Firmware Upgrade", -1 },
        { "unknown, test mode",       177, true,  ScriptedModals::choose ("Some Synth", "Select"),
          {}, "Firmware Upgrade: Sorvik Lumetra Side", 0 },
        { "known device, test mode",  177, true,  ScriptedModals::choose ("Sorvik Tarsel", "Select"),
          {}, "Firmware Upgrade: Sorvik Tarsel", 0 },
        { "cancelled",                176, false, ScriptedModals::close(),
          {}, "Firmware Upgrade", -1 },
    };

    // All inputs are added once and shared by every case.
    for (const char* name : { "Sorvik Lumetra Side", "Brenmark firmware upgrade 2", "Brenmark firmware upgrader",
                              "Some Synth", "Sorvik Tarsel" })
        ports.addInput (name);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        modals.clear();
        openWindow (c.launchProductId, true);
        // Set after openWindow, so the window's creation does not depend on it.
        testModeEnabled = c.testMode;
        // Gives the old title a known suffix so that a title the step leaves alone can be told
        // apart from a new one.
        window->setTitleSuffix ("before");

        // The chooser gets the case's answer, and OK dismisses any box that follows it.
        modals.then (c.answer).then (ScriptedModals::press ("OK"));
        ASSERT_TRUE (clickStep (0));

        ASSERT_GE (modals.getShown().size(), 1u);
        EXPECT_EQ (modals.getShown()[0].title, "Choose Your Brenmark Device");
        auto expectedShown = c.boxes;
        expectedShown.insert (0, "Choose Your Brenmark Device");
        EXPECT_EQ (modals.describeShown(), expectedShown);

        // Every box after the chooser is an info box.
        for (size_t i = 1; i < modals.getShown().size(); ++i)
            EXPECT_EQ (modals.getShown()[i].icon, juce::MessageBoxIconType::InfoIcon);

        // A device that is not recognised leaves the title as it was.
        EXPECT_EQ (getTitle(), c.boxes.isEmpty() ? c.title : "Firmware Upgrade: before");
        EXPECT_EQ (window->getCurrentStep(), c.step);
        EXPECT_EQ (getEnabledSteps(), c.step == 0 ? juce::StringArray ("Connect", "Erase")
                                                  : juce::StringArray ("Connect"));
    }
}

// With no inputs, the step counts (1) to (5) over at least five seconds, then Select on an empty
// chooser gives the not-upgradable box.
TEST_F (ConnectStepTest, WaitsFiveSecondsForAnInputThenOffersAnEmptyChoice)
{
    openWindow (176, true);
    const TitleRecorder recorder (*dialog);
    modals.then (ScriptedModals::press ("Select")).then (ScriptedModals::press ("OK"));

    const auto started = juce::Time::getMillisecondCounter();
    ASSERT_TRUE (clickStep (0));
    const auto elapsed = juce::Time::getMillisecondCounter() - started;

    EXPECT_EQ (recorder.titles, juce::StringArray ("Firmware Upgrade: (1)", "Firmware Upgrade: (2)", "Firmware Upgrade: (3)",
                                                   "Firmware Upgrade: (4)", "Firmware Upgrade: (5)"));
    EXPECT_GE (elapsed, 5000u);
    EXPECT_EQ (modals.describeShown(), juce::StringArray ("Choose Your Brenmark Device", notUpgradable));
    EXPECT_EQ (window->getCurrentStep(), -1);
}

TEST_F (ConnectStepTest, EachCountdownTitleReachesTheDisplayAsItIsSet)
{
    // The step sleeps on the message thread: a title must not wait in the window's X connection
    // for the loop to run again, or a window manager shows the first title only after the wait.
    openWindow (176, true);
    // The peer supplies the native window handle that the watcher observes.
    auto* peer = dialog->getPeer();
    ASSERT_NE (peer, nullptr);

    WindowNameWatcher watcher (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}),
                               (XClientConnection::WindowId) peer->getNativeHandle());
    ASSERT_TRUE (watcher.isConnected());
    modals.then (ScriptedModals::press ("Select")).then (ScriptedModals::press ("OK"));

    watcher.start();
    ASSERT_TRUE (clickStep (0));
    watcher.stop();

    // Title n follows n sleeps of a second; a window manager should see it within half a second.
    for (int n = 1; n <= 5; ++n)
    {
        const auto title = "Firmware Upgrade: (" + juce::String (n) + ")";
        SCOPED_TRACE (title);
        // Returns no value when the title never reached the window's name as the X connection
        // reports it.
        const auto seen = watcher.whenFirstSeen (title);

        if (! seen.has_value())
        {
            ADD_FAILURE() << "never seen";
            continue;
        }

        // Stores the time in the test report, so a failing run shows how late each title was.
        RecordProperty ("title" + std::to_string (n) + "SeenAtMs", (int) *seen);
        // Title n is set after n one-second sleeps, so it must appear no earlier than n seconds
        // and within half a second after that.
        EXPECT_GE (*seen, n * 1000.0);
        EXPECT_LE (*seen, n * 1000.0 + 500.0);
    }
}

TEST_F (ConnectStepInForeground, TheWindowRepaintsWhileItWaits)
{
    // Erase is enabled until Connect starts again; from the first countdown title on, the screen
    // shows it disabled.
    openWindow (176, true);
    // Completing Connect enables Erase, so the before capture shows it enabled.
    window->setStep (0);
    dialog->toFront (false);
    // Lets the window reach the front and paint before the first capture.
    runMessageLoop (500);

    XClientConnection x (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}));
    ASSERT_TRUE (x.isOpen());
    const auto xWindow = (XClientConnection::WindowId) dialog->getPeer()->getNativeHandle();
    // Child 20 is the component whose screen area is compared.
    auto* erase = window->getChildComponent (20);
    const auto area = dialog->getLocalArea (erase, erase->getLocalBounds());
    const auto before = x.capture (xWindow, area);

    juce::Image during;
    ScheduledActionThread capturer;
    // At 1500 ms the first countdown title has been set and the step is still waiting, so this
    // capture shows the screen during the wait.
    capturer.schedule (1500, [&] { during = x.capture (xWindow, area); });
    modals.then (ScriptedModals::press ("Select")).then (ScriptedModals::press ("OK"));
    ASSERT_TRUE (clickStep (0));
    capturer.stop();

    runMessageLoop (500);
    const auto after = x.capture (xWindow, area);

    ASSERT_FALSE (erase->isEnabled());
    // The before and after captures must differ, or the during comparison would prove nothing.
    ASSERT_FALSE (haveSamePixels (before, after));
    // Matching the after capture shows the disabled state was painted while the step still slept.
    EXPECT_TRUE (haveSamePixels (during, after));
}

TEST_F (ConnectStepTest, TheDeviceDialogShowsTheChooserAtItsOwnSize)
{
    ports.addInput ("Sorvik Lumetra");
    openWindow (176, true);

    // The script checks the chooser's size before answering it.
    modals.then ([] (juce::Component& modal)
    {
        expectChooserAtItsOwnSize (modal);
        ScriptedModals::choose ("Sorvik Lumetra", "Select") (modal);
    });
    ASSERT_TRUE (clickStep (0));

    EXPECT_EQ (modals.describeShown(), juce::StringArray ("Choose Your Brenmark Device"));
    EXPECT_EQ (window->getCurrentStep(), 0);
}

TEST_F (ConnectStepTest, ChoosingAnInputStopsTheWaitAtOnce)
{
    openWindow (176, true);
    const TitleRecorder recorder (*dialog);
    ports.addInput ("Sorvik Lumetra");
    // Because an input is present, the step ends without a countdown, and only the final title is
    // recorded.
    connectTo ("Sorvik Lumetra");

    EXPECT_EQ (recorder.titles, juce::StringArray ("Firmware Upgrade: Sorvik Lumetra"));
}

TEST_F (EraseStepTest, SendsTheEnterUpgradeModeMessageTwiceAndWaitsForTheDevice)
{
    addDevice ("Kel Vra 5");
    openWindow (176, true);
    connectTo ("Kel Vra 5");
    // The title shows the product the device name was recognised as, not the port name itself.
    ASSERT_EQ (getTitle(), "Firmware Upgrade: Kelvra 5");

    const auto started = juce::Time::getMillisecondCounter();
    ASSERT_TRUE (clickStep (1));
    // Two long and short pairs with waits between them take at least 1300 ms.
    EXPECT_GE (juce::Time::getMillisecondCounter() - started, 1300u);

    // Products 101 to 104 also get the short form after each long one.
    const auto messages = getMessagesSentTo ("Kel Vra 5");
    ASSERT_EQ (messages.size(), 4);
    // These are the forms built for product 103, the product the device name selects.
    const auto longForm = makeEnterUpgradeModeSysEx (103), shortForm = makeEnterUpgradeModeSysExShort (103, 8);

    for (int i = 0; i < 4; ++i)
    {
        const auto& expected = i % 2 == 0 ? longForm : shortForm;
        EXPECT_EQ (juce::MemoryBlock (messages[i].getRawData(), (size_t) messages[i].getRawDataSize()),
                   juce::MemoryBlock (expected.getRawData(), (size_t) expected.getRawDataSize())) << i;
    }

    EXPECT_EQ (window->getCurrentStep(), 1);
    EXPECT_EQ (getEnabledSteps(), juce::StringArray ("Connect", "Erase", "Activate"));
    // The only box shown is Connect's chooser; Erase shows none on success.
    EXPECT_TRUE (modals.getShown().size() == 1);
}

// The output name differs from the chosen input only in case, so Erase finds no output and sends
// nothing.
TEST_F (EraseStepTest, WithoutAnOutputOfTheChosenNameNothingIsSent)
{
    ports.addInput ("Sorvik Lumetra");
    addDevice ("sorvik lumetra");
    openWindow (176, true);
    connectTo ("Sorvik Lumetra");

    const auto started = juce::Time::getMillisecondCounter();
    ASSERT_TRUE (clickStep (1));

    // The step returns without the waits that sending would take.
    EXPECT_LT (juce::Time::getMillisecondCounter() - started, 1000u);
    EXPECT_TRUE (getMessagesSentTo ("sorvik lumetra").isEmpty());
    EXPECT_EQ (modals.getShown().size(), 1u);
    // Connect stays the last completed step, and Activate stays disabled.
    EXPECT_EQ (window->getCurrentStep(), 0);
    EXPECT_EQ (getEnabledSteps(), juce::StringArray ("Connect", "Erase"));
}

TEST_F (ActivateStepTest, OpensOnlyAnUpgradeModePortUnlessInTestMode)
{
    const juce::String wrongPort ("Step 3 | Please select the unit \"Brenmark firmware upgrade\"");
    const juce::String notOpened ("Midi Device | Could not open the selected MIDI input device: Brenmark firmware upgrade");
    const juce::StringArray afterStep1 { "Connect", "Erase", "Activate" };
    const juce::StringArray afterStep2 { "Erase", "Activate", "Select Version" };

    const struct
    {
        const char* what;
        bool testMode;
        ScriptedModals::Answer answer;
        juce::String box;
        juce::MessageBoxIconType icon;
        int step;
    } cases[] =
    {
        { "wrong port",             false, ScriptedModals::choose ("Sorvik Lumetra", "Select"),
          wrongPort, juce::MessageBoxIconType::WarningIcon, 1 },
        { "port that will not open", false, ScriptedModals::choose ("Brenmark firmware upgrade", "Select"),
          notOpened, juce::MessageBoxIconType::InfoIcon, 1 },
        { "cancelled",              false, ScriptedModals::close(), {}, {}, 1 },
        { "any port in test mode",  true,  ScriptedModals::choose ("Sorvik Lumetra", "Select"), {}, {}, 2 },
        { "upgrade-mode port, other case", false, ScriptedModals::choose ("2- BRENMARK FIRMWARE UPGRADE", "Select"), {}, {}, 2 },
    };

    addDevice ("Sorvik Lumetra");
    addDevice ("2- BRENMARK FIRMWARE UPGRADE");
    ports.addInput ("Brenmark firmware upgrade");
    // An output of the upgrade-mode name that refuses to open produces the could-not-open case.
    ports.setRefusesToOpen (ports.addOutput ("Brenmark firmware upgrade", [] (const juce::MidiMessage&) {}), true);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        modals.clear();
        openWindow (176, true);
        testModeEnabled = c.testMode;
        // Marks Erase as done so that Activate can be clicked without running the earlier steps.
        window->setStep (1);

        juce::StringArray enabledWhileChoosing;
        // Records the enabled steps while the chooser is up; only Activate is enabled then.
        modals.then ([&] (juce::Component& chooser)
                     {
                         enabledWhileChoosing = getEnabledSteps();
                         c.answer (chooser);
                     })
              .then (ScriptedModals::press ("OK"));
        ASSERT_TRUE (clickStep (2));

        EXPECT_EQ (enabledWhileChoosing, juce::StringArray ("Activate"));
        // A case that opens the port, or is cancelled, shows only the chooser.
        ASSERT_EQ (modals.getShown().size(), c.box.isEmpty() ? 1u : 2u);
        EXPECT_EQ (modals.getShown()[0].title, "Choose Your Brenmark Device");

        if (c.box.isNotEmpty())
        {
            EXPECT_EQ (modals.getShown()[1].describe(), c.box);
            EXPECT_EQ (modals.getShown()[1].icon, c.icon);
        }

        EXPECT_EQ (window->getCurrentStep(), c.step);
        // Success moves the current step to 2 and shifts the enabled buttons to Erase, Activate
        // and Select Version.
        EXPECT_EQ (getEnabledSteps(), c.step == 1 ? afterStep1 : afterStep2);
    }
}
