#pragma once

#include "platform/SingleInstanceHandOff.h"
#include <juce_gui_basics/juce_gui_basics.h>

// The editor application: one running instance at a time, the device model from start-up to
// shutdown, and one main window that shows the editor view.
class SorvikTarselApplication final : public juce::JUCEApplication
{
public:
    SorvikTarselApplication() = default;

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    bool moreThanOneInstanceAllowed() override;
    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void anotherInstanceStarted (const juce::String& commandLine) override;
    void systemRequestedQuit() override;

    // The application's one window: it owns the editor view and always takes its size.
    class MainWindow final : public juce::DocumentWindow
    {
    public:
        explicit MainWindow (const juce::String& name);

        bool keyPressed (const juce::KeyPress&) override;
        void closeButtonPressed() override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWindow)
    };

private:
    std::unique_ptr<SingleInstanceHandOff> singleInstance;
    std::unique_ptr<MainWindow> mainWindow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SorvikTarselApplication)
};
