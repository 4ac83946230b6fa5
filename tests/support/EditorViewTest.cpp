/*
 * Fixture for editor-view tests, built on DefaultDeviceModel. SetUp resets the model and parks the
 * mouse, and createView puts a ContentComponent on the desktop and runs the message loop. The
 * helpers find on-screen controls by id inside the two section children, click buttons, pick combo
 * items, and send raw mouse events through the window's peer. TearDown closes every modal
 * component before the view is destroyed.
 */
#include "support/EditorViewTest.h"
#include "editor/SelectedDeviceName.h"

void EditorViewTest::SetUp()
{
    // The base SetUp runs first, so the product id below is set on a model that is already at its
    // defaults.
    DefaultDeviceModel::SetUp();
    model().setProductId (176);
    // Cleared so that no device chosen in an earlier test carries over.
    selectedDeviceName = {};
    juce::Desktop::getInstance().getMainMouseSource().setScreenPosition ({ 1270.0f, 1010.0f });
}

void EditorViewTest::TearDown()
{
    // Modal components are closed one at a time, and the message loop runs after each so the next
    // one comes to the front, until none is left.
    while (auto* modal = modalInFront())
    {
        modal->exitModalState (0);
        runMessageLoop();
    }

    view = nullptr;
}

void EditorViewTest::addOutput (const juce::String& name)
{
    ports.addOutput (name, [] (const juce::MidiMessage&) {});
}

void EditorViewTest::createView()
{
    view = std::make_unique<ContentComponent>();
    view->setTopLeftPosition (0, 0);
    view->addToDesktop (0);
    view->setVisible (true);
    view->toFront (true);
    // Runs the message loop so the new window and its pending updates are handled before the test
    // acts on the view.
    runMessageLoop();
}

MappableButton& EditorViewTest::control (int controlId) const
{
    // Only the direct children of the mixer and control sections are searched.
    for (auto* section : { view->getChildComponent (mixerSectionChild), view->getChildComponent (controlSectionChild) })
        for (auto* sectionChild : section->getChildren())
            if (auto* found = dynamic_cast<MappableButton*> (sectionChild); found != nullptr && found->getControlId() == controlId)
                return *found;

    // Throws for an id with no on-screen control, because a reference cannot be null.
    throw std::runtime_error ("no on-screen control has the id " + std::to_string (controlId));
}

void EditorViewTest::click (juce::Button& button)
{
    // triggerClick posts the click as a message, so running the loop is what delivers it.
    button.triggerClick();
    runMessageLoop();
}

void EditorViewTest::pick (juce::ComboBox& combo, int itemId)
{
    // The notification is synchronous, so listeners have run by the time this returns and no loop
    // run is needed.
    combo.setSelectedId (itemId, juce::sendNotificationSync);
}

MappableButton& EditorViewTest::selectControl (int controlId)
{
    auto& button = control (controlId);
    click (button);
    return button;
}

void EditorViewTest::sendMouseEvent (juce::Point<float> position, juce::ModifierKeys buttons)
{
    auto* peer = view->getPeer();
    // A view not on the desktop has no peer, and the event is not sent.
    ASSERT_NE (nullptr, peer);

    // Sets the global modifier state, so handlers that read ModifierKeys see the same buttons as
    // the event.
    juce::ModifierKeys::currentModifiers = buttons;
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, buttons,
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                            juce::Time::currentTimeMillis());
}

void EditorViewTest::mouseMove (float x, float y)
{
    sendMouseEvent ({ x, y }, {});
}

void EditorViewTest::mouseClick (float x, float y)
{
    // Press and release at the same point, as a click the framework routes to whatever lies there.
    sendMouseEvent ({ x, y }, juce::ModifierKeys::leftButtonModifier);
    sendMouseEvent ({ x, y }, {});
}

void EditorViewTest::mouseLeave()
{
    // The view sits at 0,0, so a negative point lies outside it and the pointer leaves.
    sendMouseEvent ({ -20.0f, -20.0f }, {});
}

juce::Image EditorViewTest::snapshot() const
{
    // Snapshots the whole view including its children, at scale 1.
    return view->createComponentSnapshot (view->getLocalBounds(), true, 1.0f);
}

void EditorViewTest::runMessageLoop (int milliseconds)
{
    // Dispatches messages until the given time has passed, 30 ms by default.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

juce::Component* EditorViewTest::modalInFront()
{
    // Index 0 of the modal stack is the frontmost component; the result is null when there is
    // none.
    return juce::ModalComponentManager::getInstance()->getModalComponent (0);
}

void EditorViewTest::expectAndCloseWarningBox (const juce::String& title, const juce::String& message)
{
    auto* box = dynamic_cast<juce::AlertWindow*> (modalInFront());
    ASSERT_NE (nullptr, box) << "no message box in front; expected \"" << title << "\"";

    EXPECT_EQ (title, box->getName());
    // The box is expected to carry the title followed by ". " and the message as its description.
    EXPECT_EQ (title + ". " + message, box->getDescription());
    EXPECT_EQ (juce::MessageBoxIconType::WarningIcon, box->getAlertType());

    // Closes the box and runs the loop so its closing takes effect before the test goes on.
    box->exitModalState (0);
    runMessageLoop();
}
