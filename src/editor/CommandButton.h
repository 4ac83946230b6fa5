#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// One of the editor view's command buttons; its type tells them apart from the view's other
// buttons.
class CommandButton : public juce::TextButton
{
public:
    CommandButton() = default;
    ~CommandButton() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CommandButton)
};
