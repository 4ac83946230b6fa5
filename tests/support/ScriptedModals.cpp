/*
 * A 5 ms timer looks at the frontmost modal component and records its title, plus the message and
 * icon when it is an alert box. It then applies the next queued answer, or closes the modal when
 * none is left. Modals already answered are kept as safe pointers, so one still on screen after
 * its answer is not answered again; entries whose component has been deleted are pruned before
 * each new one is added.
 */
#include "support/ScriptedModals.h"
#include "support/ModalDialogs.h"

juce::String ScriptedModals::Shown::describe() const
{
    // A box titled "Save" with the message "Unsaved changes" gives "Save | Unsaved changes"; a
    // dialog gives just its title.
    return isMessageBox ? title + " | " + message : title;
}

ScriptedModals::ScriptedModals()
{
    startTimer (5);
}

ScriptedModals::~ScriptedModals()
{
    stopTimer();
}

ScriptedModals& ScriptedModals::then (Answer answer)
{
    answers.push_back (std::move (answer));
    return *this;
}

void ScriptedModals::clear()
{
    answers.clear();
    // The list of modals already answered is kept, so a modal still showing after clear is not
    // answered a second time.
    shown.clear();
}

juce::StringArray ScriptedModals::describeShown() const
{
    juce::StringArray descriptions;

    for (const auto& s : shown)
        descriptions.add (s.describe());

    return descriptions;
}

ScriptedModals::Answer ScriptedModals::press (const juce::String& buttonText)
{
    return [buttonText] (juce::Component& modal)
    {
        // With no button of that text the modal is ended with result 0, so a wrong button text
        // cannot leave the test hanging.
        if (auto* button = findButton (modal, buttonText))
            button->triggerClick();
        else
            modal.exitModalState (0);
    };
}

ScriptedModals::Answer ScriptedModals::choose (const juce::String& itemText, const juce::String& buttonText)
{
    return [itemText, buttonText] (juce::Component& modal)
    {
        // The selection is notified synchronously, so the modal has reacted to it before the
        // button is clicked.
        if (auto* combo = findComboBox (modal))
            combo->setSelectedItemIndex (getItemTexts (*combo).indexOf (itemText), juce::sendNotificationSync);

        press (buttonText) (modal);
    };
}

ScriptedModals::Answer ScriptedModals::close()
{
    return [] (juce::Component& modal)
    {
        if (auto* window = dynamic_cast<juce::DocumentWindow*> (&modal))
            window->closeButtonPressed();
        else
            modal.exitModalState (0);
    };
}

bool ScriptedModals::wasAnswered (juce::Component& modal) const
{
    for (const auto& previous : answered)
        if (previous.getComponent() == &modal)
            return true;

    return false;
}

void ScriptedModals::timerCallback()
{
    auto* modal = juce::ModalComponentManager::getInstance()->getModalComponent (0);

    if (modal == nullptr || wasAnswered (*modal))
        return;

    // Safe pointers become null once their component is deleted, so this keeps the list from
    // growing with closed modals.
    answered.removeIf ([] (const auto& previous) { return previous == nullptr; });
    answered.add (modal);

    Shown s;
    s.title = modal->getName();

    if (auto* box = dynamic_cast<juce::AlertWindow*> (modal))
    {
        s.isMessageBox = true;
        // The box's description is taken to start with the title and two more characters; cutting
        // those off leaves the message.
        s.message = box->getDescription().substring (s.title.length() + 2);   // "title. message"
        s.icon = box->getAlertType();
    }

    shown.push_back (s);

    if (answers.empty())
    {
        close() (*modal);
        return;
    }

    // The answer is removed before it runs, so a modal that it opens gets the following answer on
    // a later tick.
    const auto answer = std::move (answers.front());
    answers.pop_front();
    answer (*modal);
}
