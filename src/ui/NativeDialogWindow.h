#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

/*  A dialog window with the platform's title bar that shows its content at the content's own
    size: light grey, not resizable, centred around a component; Escape and the close button hide
    it, which ends a modal run with 0. The editor's and the upgrader's dialogs run in it.
*/
class NativeDialogWindow : public juce::DialogWindow
{
public:
    // A window that owns its content and deletes it when it goes.
    NativeDialogWindow (const juce::String& title, std::unique_ptr<juce::Component> content,
                        juce::Component* componentToCentreAround);

    // A window that shows content the caller keeps; the content is taken out when the window goes.
    NativeDialogWindow (const juce::String& title, juce::Component& content,
                        juce::Component* componentToCentreAround);

    ~NativeDialogWindow() override;

    void closeButtonPressed() override;

    // Shows the content, which the caller keeps, in such a window as a modal dialog, and returns
    // the dialog's modal result once it has ended.
    static int runModal (const juce::String& title, juce::Component& content,
                         juce::Component* componentToCentreAround);

private:
    NativeDialogWindow (const juce::String& title, juce::Component* content, bool ownsContent,
                        juce::Component* componentToCentreAround);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NativeDialogWindow)
};
