#pragma once

#include "editor/ContentComponent.h"
#include "editor/MappableButton.h"
#include "platform/VirtualMidiPorts.h"
#include "support/DefaultDeviceModel.h"
#include "support/ScopedMidiPortsReplacement.h"
#include "support/ScriptedFileChoosers.h"
#include "support/TemporaryFolder.h"

/*  A fixture for tests of the editor view in the X server: the device model as after start-up,
    no device chosen yet, MIDI outputs on virtual ports, file dialogs answered by script, and the
    view shown on the desktop with the mouse pointer parked away from it.
*/
class EditorViewTest : public DefaultDeviceModel
{
public:
    static void runMessageLoop (int milliseconds = 30);

    // The component in front of the modal stack, or nullptr.
    static juce::Component* modalInFront();

protected:
    // The view's children, by their index among its children.
    enum ViewChild
    {
        mixerSectionChild, controlSectionChild,
        modeLabelChild, modeComboChild, messageLabelChild, messageComboChild,
        channelLabelChild, channelComboChild, typeLabelChild, typeComboChild,
        saveFileChild, loadFileChild, sendDataChild, firmwareUpgradeChild, connectChild,
        numViewChildren
    };

    void SetUp() override;
    void TearDown() override;

    // A MIDI output that takes whatever is sent to it; add outputs before creating the view.
    void addOutput (const juce::String& name);

    // Creates the view and shows it.
    void createView();

    static SorvikTarsel& model()     { return getDevice(); }

    template <typename Type>
    Type& child (int index) const
    {
        auto* found = dynamic_cast<Type*> (view->getChildComponent (index));

        if (found == nullptr)
            throw std::runtime_error ("the view has no child of the expected type at index " + std::to_string (index));

        return *found;
    }

    ControlModeComboBox& modeCombo() const   { return child<ControlModeComboBox> (modeComboChild); }
    MapComboBox& messageCombo() const        { return child<MapComboBox> (messageComboChild); }
    MapComboBox& typeCombo() const           { return child<MapComboBox> (typeComboChild); }
    MapComboBox& channelCombo() const        { return child<MapComboBox> (channelComboChild); }
    juce::Label& messageLabel() const        { return child<juce::Label> (messageLabelChild); }
    CommandButton& button (ViewChild which) const     { return child<CommandButton> (which); }
    juce::Component& controlSection() const  { return *view->getChildComponent (controlSectionChild); }

    // The on-screen control bound to a control id.
    MappableButton& control (int controlId) const;

    // A click as the user makes it: the button's click message, then its delivery.
    static void click (juce::Button&);

    // A pick from a selector as the user makes it: its listeners hear of it.
    static void pick (juce::ComboBox&, int itemId);

    // Selects a control by clicking it.
    MappableButton& selectControl (int controlId);

    // The mouse as the window system reports it to the view's window, at a point in the view's
    // coordinates: the framework hands the events to whatever component lies there.
    void mouseMove (float x, float y);
    void mouseClick (float x, float y);
    void mouseLeave();

    juce::Image snapshot() const;

    // Expects a warning box in front with this title and message, then closes it.
    static void expectAndCloseWarningBox (const juce::String& title, const juce::String& message);

    VirtualMidiPorts ports;
    ScriptedFileChoosers fileChoosers;
    TemporaryFolder files;
    std::unique_ptr<ContentComponent> view;

private:
    void sendMouseEvent (juce::Point<float>, juce::ModifierKeys buttons);

    ScopedMidiPortsReplacement portsReplacement { ports };
};
