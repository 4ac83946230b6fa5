/*
 * Opens the upgrade component in its dialog and drives its step buttons by child index. It records
 * the outgoing messages of each added device in a map, under a lock that getMessagesSentTo also
 * takes. A simulated surface is plugged onto the same virtual ports, and scripted modals answer
 * the dialog that Connect opens.
 */
#include "support/UpgraderWindowTest.h"
#include "support/PortsByName.h"

UpgraderWindowTest::UpgraderWindowTest()
{
    // Each test starts with both upgrader switches off, whatever an earlier test left.
    testModeEnabled = false;
    selectingFirmware = false;
}

UpgraderWindowTest::~UpgraderWindowTest()
{
    // Both are reset in the destructor body, before any member is destroyed, so the dialog and
    // then the surface go while the ports, the replacement, the folder and the scripted dialogs
    // still exist.
    dialog.reset();
    surface.reset();
}

void UpgraderWindowTest::openWindow (int productId, bool serverMode)
{
    // Once moved in, the component belongs to the dialog; window keeps a raw pointer to it, which
    // is valid while the dialog lives.
    auto content = std::make_unique<brenmark::FirmwareUpgradeComponent> (productId, serverMode);
    window = content.get();
    dialog = std::make_unique<brenmark::FirmwareUpgradeDialog> (std::move (content), nullptr);
    dialog->setVisible (true);
}

bool UpgraderWindowTest::clickStep (int step)
{
    // Step 0 is the child at index 19, step 1 the child at 20, and so on. A missing child, a child
    // that is not a button, or a disabled button returns false without calling the window.
    auto* button = dynamic_cast<juce::Button*> (window->getChildComponent (19 + step));

    if (button == nullptr || ! button->isEnabled())
        return false;

    // Calls the window's handler directly, so the step runs before this returns rather than
    // waiting for a posted click.
    window->buttonClicked (button);
    return true;
}

juce::StringArray UpgraderWindowTest::getEnabledSteps() const
{
    juce::StringArray enabled;

    for (auto* child : window->getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
            if (button->isEnabled())
                enabled.add (button->getButtonText());

    return enabled;
}

void UpgraderWindowTest::addDevice (const juce::String& name)
{
    ports.addInput (name);
    // Each device name gets its own list, filled under the lock, so getMessagesSentTo returns a
    // copy taken at one moment.
    ports.addOutput (name, [this, name] (const juce::MidiMessage& message)
    {
        const juce::ScopedLock sl (sentLock);
        sent[name].add (message);
    });
}

juce::Array<juce::MidiMessage> UpgraderWindowTest::getMessagesSentTo (const juce::String& name) const
{
    const juce::ScopedLock sl (sentLock);
    const auto found = sent.find (name);
    return found != sent.end() ? found->second : juce::Array<juce::MidiMessage>();
}

SimulatedSurface& UpgraderWindowTest::plugInSurface()
{
    surface = std::make_unique<SimulatedSurface> (ports);

    // Like a real unit, it takes a moment to restart in upgrade mode, so its normal port still
    // takes the repeated enter-upgrade-mode message.
    surface->setModeSwitchDelays (100, 100);
    // Waits for the surface to report normal mode before handing it to the test.
    surface->waitForMode (SimulatedSurface::Mode::normal);
    return *surface;
}

void UpgraderWindowTest::switchSurfaceToUpgradeMode()
{
    // The message goes out once on the surface's own port, and the assertion fails the test if
    // upgrade mode does not follow.
    const juce::uint8 enterUpgradeMode[] = { 0xf0, 0x1d, 0x03, 0x01, 0x30, 0x00, 0x7f, 0x7f, 0xf7 };
    openOutputNamed (ports, surface->getName())->sendMessageNow (juce::MidiMessage (enterUpgradeMode, 9));
    ASSERT_TRUE (surface->waitForMode (SimulatedSurface::Mode::upgrade));
}

juce::File UpgraderWindowTest::makeFirmwareFile (const juce::String& fileName, size_t numBytes) const
{
    const auto file = folder.getChildFile (fileName);
    juce::MemoryBlock content (numBytes);

    // A repeating pattern (bytes 0, 1 and 2 are 3, 10 and 17) lets a transfer be compared byte by
    // byte.
    for (size_t i = 0; i < numBytes; ++i)
        content[i] = (char) (i * 7 + 3);

    file.replaceWithData (content.getData(), content.getSize());
    return file;
}

void UpgraderWindowTest::connectTo (const juce::String& deviceName)
{
    // The answer is queued before the click, because Connect opens the device dialog while the
    // click runs.
    modals.then (ScriptedModals::choose (deviceName, "Select"));
    ASSERT_TRUE (clickStep (0));
}
