#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <deque>
#include <functional>

/*  Answers the modal dialogs and message boxes that come to the front while it lives, each once,
    with the next scripted answer, in order, and records what each one showed. A modal that
    comes with no answer left is recorded and dismissed (a dialog through its close button, a
    box with result 0), so a test that did not expect it fails rather than hangs.

    It watches from a timer, so answers happen while the code under test runs its modal loops.
*/
class ScriptedModals final : private juce::Timer
{
public:
    using Answer = std::function<void (juce::Component& modal)>;

    struct Shown
    {
        juce::String title;
        juce::String message;                                   // a message box's text
        bool isMessageBox = false;
        juce::MessageBoxIconType icon = juce::MessageBoxIconType::NoIcon;

        juce::String describe() const;                          // "title | message"
    };

    ScriptedModals();
    ~ScriptedModals() override;

    ScriptedModals& then (Answer);

    // Forgets what was shown and the answers not used yet.
    void clear();

    const std::vector<Shown>& getShown() const      { return shown; }
    juce::StringArray describeShown() const;
    int getNumAnswersLeft() const                   { return (int) answers.size(); }

    // Clicks the button with this text in the modal.
    static Answer press (const juce::String& buttonText);

    // Picks the item with this text in the modal's list, then clicks the button.
    static Answer choose (const juce::String& itemText, const juce::String& buttonText);

    // The dialog's close button, or a box dismissed with 0.
    static Answer close();

private:
    void timerCallback() override;
    bool wasAnswered (juce::Component&) const;

    std::deque<Answer> answers;
    std::vector<Shown> shown;
    juce::Array<juce::Component::SafePointer<juce::Component>> answered;

    JUCE_DECLARE_NON_COPYABLE (ScriptedModals)
};
