/*
 * Builds the dialog window. Both public constructors forward to one private constructor that takes
 * a flag for whether the window owns its content. That constructor sets the native title bar,
 * installs the content, then centres the window at the size the content gave it. runModal wraps
 * this in a window on the stack.
 */
#include "ui/NativeDialogWindow.h"

namespace
{
    // Falls back to a scale of 1 when there is no component to centre around.
    float getScaleFactorAround (juce::Component* component)
    {
        return component != nullptr ? juce::Component::getApproximateScaleFactorForComponent (component) : 1.0f;
    }
}

NativeDialogWindow::NativeDialogWindow (const juce::String& title, std::unique_ptr<juce::Component> content,
                                        juce::Component* componentToCentreAround)
    : NativeDialogWindow (title, content.release(), true, componentToCentreAround)
{
}

NativeDialogWindow::NativeDialogWindow (const juce::String& title, juce::Component& content,
                                        juce::Component* componentToCentreAround)
    : NativeDialogWindow (title, &content, false, componentToCentreAround)
{
}

NativeDialogWindow::NativeDialogWindow (const juce::String& title, juce::Component* content, bool ownsContent,
                                        juce::Component* componentToCentreAround)
    : juce::DialogWindow (title, juce::Colours::lightgrey, true, true, getScaleFactorAround (componentToCentreAround))
{
    // The native title bar before the content: a window that switches to it afterwards keeps the
    // size it took for its own title bar and border, and stretches the content over them.
    setUsingNativeTitleBar (true);

    if (ownsContent)
        setContentOwned (content, true);
    else
        setContentNonOwned (content, true);

    // This must come after the content is set, since installing the content is what gives the
    // window the width and height passed here.
    centreAroundComponent (componentToCentreAround, getWidth(), getHeight());
    setResizable (false, false);
}

NativeDialogWindow::~NativeDialogWindow() = default;

void NativeDialogWindow::closeButtonPressed()
{
    // The window is hidden rather than deleted, because runModal keeps it on the stack and it must
    // outlive the modal loop.
    setVisible (false);
}

int NativeDialogWindow::runModal (const juce::String& title, juce::Component& content,
                                  juce::Component* componentToCentreAround)
{
    NativeDialogWindow dialog (title, content, componentToCentreAround);
    return dialog.runModalLoop();
}
