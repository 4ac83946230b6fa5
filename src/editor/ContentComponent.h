#pragma once

#include "editor/CommandButton.h"
#include "editor/ControlModeComboBox.h"
#include "editor/ControlSection.h"
#include "editor/MapComboBox.h"
#include "editor/MixerSection.h"
#include "ui/FittedTextLookAndFeel.h"
#include <juce_gui_basics/juce_gui_basics.h>

class MappableButton;

// The editor view, the whole content of the main window: the on-screen surface (channel strips
// and, for the main unit, the control section) under the maker's logo and a picture of the
// product, the selectors that show and edit the selected control, and the five command buttons.
class ContentComponent : public juce::Component,
                         public juce::Button::Listener,
                         public juce::ComboBox::Listener
{
public:
    ContentComponent();
    ~ContentComponent() override;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;

    void buttonClicked (juce::Button*) override;
    void comboBoxChanged (juce::ComboBox*) override;

    // Where the product picture is drawn and clicked, and where hovering and clicking count as
    // the logo.
    juce::Rectangle<int> getPictureArea() const;
    juce::Rectangle<int> getLogoArea() const;

    // Refills the three editing selectors for the control in the current mode and sets the
    // message caption.
    void selectControl (MappableButton&);

    // Rebinds both sections to the current mapping and shows the selected control again.
    void refreshControls();

    void deselectAllControls();

    // The on-screen control that is toggled on, or nullptr.
    MappableButton* getSelectedControl() const;

    // Runs the firmware upgrader for the connected product, from the server, after its warning;
    // returns when the upgrader's window has closed.
    void openFirmwareUpgrader();

private:
    void addEditorRow();
    void addCommandButtons();
    void listenToButtons();
    void chooseStartUpProduct();

    void drawPictures (juce::Graphics&);
    void layoutEditorRow();
    void layoutButtons();
    void showAboutDialog();

    void showProduct (bool extender);
    int getViewWidth() const;
    const juce::Image& getShownPicture() const;

    void connect();
    void sendData();
    void loadFile();
    void saveFile();
    void selectClickedControl (MappableButton&);
    void fillEditorCombo (MapComboBox&, MappableButton&);
    void fillChannelCombo (MappableButton&, ControlMode);
    void fillTypeCombo (MappableButton&, ControlMode);
    void fillMessageCombo (MappableButton&, ControlMode);

    // Visits child i of the mixer section, then child i of the control section, for i ascending,
    // until the visitor returns true.
    template <typename Visitor>
    void forEachSectionChild (Visitor&&) const;

    juce::SharedResourcePointer<FittedTextLookAndFeel> lookAndFeel;

    juce::TooltipWindow tooltipWindow { nullptr, 700 };
    juce::Point<float> lastMousePosition;

    juce::Image logoImage;
    juce::Image mainUnitImage;
    juce::Image extenderImage;

    juce::Label modeLabel;
    juce::Label messageLabel;
    juce::Label typeLabel;
    juce::Label channelLabel;

    ControlModeComboBox modeCombo;
    MapComboBox messageCombo;
    MapComboBox typeCombo;
    MapComboBox channelCombo;

    CommandButton saveFileButton;
    CommandButton loadFileButton;
    CommandButton sendDataButton;
    CommandButton firmwareUpgradeButton;
    CommandButton connectButton;

    MixerSection mixerSection;
    ControlSection controlSection;

    bool showingExtender = false;
    bool logoHovered = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ContentComponent)
};

// The first of the surface's MIDI outputs that is a main unit or an extender; empty when none is.
juce::String findFirstSupportedDevice();

// True for the products the editor shows: the main unit (176) and the extender (177).
bool isSupportedProductId (int productId);
