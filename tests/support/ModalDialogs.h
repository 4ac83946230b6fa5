#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

// Helpers for tests that drive dialogs and the controls in them, in a real X server.

/*  Runs the component (not owned) as the content of a modal dialog with the given title, as the
    system runs its dialogs, after posting a callback that answers the modal component in front
    once the dialog's loop runs. Returns the dialog's modal result.
*/
int runModalDialog (juce::Component& content, const juce::String& title,
                    std::function<void (juce::Component& modal)> answer);

// The first descendant of the parent, depth first, that matches.
juce::Component* findDescendant (juce::Component& parent, const std::function<bool (juce::Component&)>& matches);

// The first descendant of the parent, depth first, of the given type.
template <typename Type>
Type* findDescendant (juce::Component& parent)
{
    return dynamic_cast<Type*> (findDescendant (parent, [] (juce::Component& c) { return dynamic_cast<Type*> (&c) != nullptr; }));
}

// The first descendant of the parent, depth first, that is a ComboBox.
juce::ComboBox* findComboBox (juce::Component& parent);

// The first descendant of the parent, depth first, that is a button with this text.
juce::Button* findButton (juce::Component& parent, const juce::String& text);

// The texts of the combo box's items, in order.
juce::StringArray getItemTexts (const juce::ComboBox& combo);

// Expects the modal to be a chooser's dialog with the platform's title bar, showing the chooser at
// its own size, 300 x 200, with its list across the middle at (8, 76, 284, 24).
void expectChooserAtItsOwnSize (juce::Component& modal);
