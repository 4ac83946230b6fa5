/*
 * Runs the editor application's lifetime. initialise first offers the command line to an already
 * running instance and quits if that instance takes it; otherwise it starts the device model and
 * opens the main window. shutdown tears these down, deleting the model last. Escape and the close
 * button both lead into the quit path, and a later launch only brings the window to the front.
 */
#include "editor/SorvikTarselApplication.h"

#include "editor/ApplicationInfo.h"
#include "editor/ContentComponent.h"
#include "model/SorvikTarsel.h"

const juce::String SorvikTarselApplication::getApplicationName()       { return ApplicationInfo::name; }
const juce::String SorvikTarselApplication::getApplicationVersion()    { return ApplicationInfo::version; }

// The single-instance check is made by initialise itself, through the hand-off.
bool SorvikTarselApplication::moreThanOneInstanceAllowed()             { return true; }

void SorvikTarselApplication::initialise (const juce::String& commandLine)
{
    singleInstance = std::make_unique<SingleInstanceHandOff> (getApplicationName());

    // A true result means another instance took the command line, so this one quits before it
    // creates the model or the window.
    if (singleInstance->handToRunningInstance (commandLine, [this] (const juce::String& line) { anotherInstanceStarted (line); }))
    {
        quit();
        return;
    }

    SorvikTarsel::getInstance()->initialise();
    mainWindow = std::make_unique<MainWindow> (getApplicationName() + " V" + getApplicationVersion());
}

void SorvikTarselApplication::shutdown()
{
    singleInstance.reset();
    mainWindow.reset();
    SorvikTarsel::deleteInstance();
}

void SorvikTarselApplication::anotherInstanceStarted (const juce::String&)
{
    // Null when a hand-off arrives before the window exists or after shutdown has reset it.
    if (mainWindow != nullptr)
        mainWindow->toFront (true);
}

void SorvikTarselApplication::systemRequestedQuit()
{
    quit();
}

//==============================================================================
SorvikTarselApplication::MainWindow::MainWindow (const juce::String& name)
    : juce::DocumentWindow (name, juce::Colour (0xffeeeeee),
                            juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton, true)
{
    setUsingNativeTitleBar (true);
    setContentOwned (new ContentComponent(), true);
    // The size is the one that setContentOwned's resize flag copied from the content.
    centreWithSize (getWidth(), getHeight());
    setVisible (true);
}

bool SorvikTarselApplication::MainWindow::keyPressed (const juce::KeyPress& key)
{
    if (key.getKeyCode() == juce::KeyPress::escapeKey)
    {
        juce::JUCEApplicationBase::quit();
        return true;
    }

    return juce::Component::keyPressed (key);
}

void SorvikTarselApplication::MainWindow::closeButtonPressed()
{
    juce::JUCEApplication::getInstance()->systemRequestedQuit();
}
