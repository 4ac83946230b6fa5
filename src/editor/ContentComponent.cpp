#include "editor/ContentComponent.h"
#include "editor/AboutComponent.h"
#include "editor/DeviceSelectComponent.h"
#include "editor/MappableButton.h"
#include "editor/SelectedDeviceName.h"
#include "editor/SupportedDeviceNames.h"
#include "firmware/FirmwareUpgrader.h"
#include "model/ControlOptions.h"
#include "model/MessageMaps.h"
#include "model/MessageType.h"
#include "model/ProductTable.h"
#include "model/SorvikTarsel.h"
#include "platform/FileChoosers.h"
#include <BinaryData.h>

namespace
{
    constexpr int mainUnitWidth = 1010;
    constexpr int extenderWidth = 760;
    constexpr int viewHeight = 670;

    constexpr auto mappingFilePattern = "*.vexa";

    SorvikTarsel& deviceModel()
    {
        return *SorvikTarsel::getInstance();
    }

    void setUpLabel (juce::Label& label, const juce::String& text)
    {
        label.setText (text, juce::dontSendNotification);
        label.setColour (juce::Label::textColourId, juce::Colour (0xff000000));
        label.setJustificationType (juce::Justification::centred);
    }

    void showWarning (const juce::String& title, const juce::String& message)
    {
        juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, title, message,
                                                {}, nullptr, nullptr);
    }

    void drawWholeImage (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> area)
    {
        g.drawImage (image, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                     0, 0, image.getWidth(), image.getHeight(), false);
    }
}

juce::String findFirstSupportedDevice()
{
    for (const auto& name : getSupportedDeviceNames())
        if (isSupportedProductId (productIdFromDeviceName (name).getValue()))
            return name;

    return {};
}

bool isSupportedProductId (int productId)
{
    return productId == mainUnitProductId || productId == extenderProductId;
}

//==============================================================================
template <typename Visitor>
void ContentComponent::forEachSectionChild (Visitor&& visit) const
{
    const auto numChildren = juce::jmax (mixerSection.getNumChildComponents(), controlSection.getNumChildComponents());

    for (int i = 0; i < numChildren; ++i)
        for (const juce::Component* section : { static_cast<const juce::Component*> (&mixerSection),
                                                static_cast<const juce::Component*> (&controlSection) })
            if (auto* child = section->getChildComponent (i))
                if (visit (*child))
                    return;
}

ContentComponent::ContentComponent()
    : logoImage (juce::ImageCache::getFromMemory (BinaryData::BrenmarkLogo_png, BinaryData::BrenmarkLogo_pngSize)),
      mainUnitImage (juce::ImageCache::getFromMemory (BinaryData::slm_png, BinaryData::slm_pngSize)),
      extenderImage (juce::ImageCache::getFromMemory (BinaryData::slms_png, BinaryData::slms_pngSize))
{
    setLookAndFeel (&lookAndFeel.get());
    tooltipWindow.setMillisecondsBeforeTipAppears (0);

    addAndMakeVisible (mixerSection);
    addAndMakeVisible (controlSection);
    addEditorRow();
    addCommandButtons();
    listenToButtons();
    chooseStartUpProduct();

    setSize (getViewWidth(), viewHeight);
}

ContentComponent::~ContentComponent()
{
    setLookAndFeel (nullptr);
}

void ContentComponent::addEditorRow()
{
    addAndMakeVisible (modeLabel);
    setUpLabel (modeLabel, "Control Mode");
    addAndMakeVisible (modeCombo);
    modeCombo.addListener (this);

    addAndMakeVisible (messageLabel);
    setUpLabel (messageLabel, "Message");
    addAndMakeVisible (messageCombo);
    messageCombo.addListener (this);

    addAndMakeVisible (channelLabel);
    setUpLabel (channelLabel, "Channel");
    addAndMakeVisible (channelCombo);
    channelCombo.setWantsKeyboardFocus (false);
    channelCombo.addListener (this);

    addAndMakeVisible (typeLabel);
    setUpLabel (typeLabel, "Msg Type");
    addAndMakeVisible (typeCombo);
    typeCombo.setWantsKeyboardFocus (false);
    typeCombo.addListener (this);
}

void ContentComponent::addCommandButtons()
{
    for (auto [button, text] : { std::pair (&saveFileButton, "Save File"),
                                 std::pair (&loadFileButton, "Load File"),
                                 std::pair (&sendDataButton, "Send Data"),
                                 std::pair (&firmwareUpgradeButton, "Firmware Upgrade"),
                                 std::pair (&connectButton, "Connect") })
    {
        addAndMakeVisible (*button);
        button->setButtonText (text);
    }
}

void ContentComponent::listenToButtons()
{
    for (auto* child : getChildren())
        if (auto* button = dynamic_cast<CommandButton*> (child))
            button->addListener (this);

    forEachSectionChild ([this] (juce::Component& child)
    {
        if (auto* button = dynamic_cast<juce::Button*> (&child))
            button->addListener (this);

        return false;
    });
}

// Picks the first supported device when none is chosen yet, and shows the product it names;
// any device that is not an extender shows the main unit.
void ContentComponent::chooseStartUpProduct()
{
    if (selectedDeviceName.isEmpty())
        selectedDeviceName = findFirstSupportedDevice();

    if (selectedDeviceName.isNotEmpty())
        deviceModel().setProductId (productIdFromDeviceName (selectedDeviceName).getValue());

    showingExtender = (deviceModel().getProductId() == extenderProductId);
    deviceModel().setProductId (showingExtender ? extenderProductId : mainUnitProductId);
}

//==============================================================================
juce::Rectangle<int> ContentComponent::getPictureArea() const
{
    const auto& picture = getShownPicture();
    return { (556 - picture.getWidth()) / 2 + 192, 24, picture.getWidth() / 2, picture.getHeight() / 2 };
}

juce::Rectangle<int> ContentComponent::getLogoArea() const
{
    return { 55, 33, logoImage.getWidth() / 2, logoImage.getHeight() / 2 };
}

const juce::Image& ContentComponent::getShownPicture() const
{
    return showingExtender ? extenderImage : mainUnitImage;
}

int ContentComponent::getViewWidth() const
{
    return showingExtender ? extenderWidth : mainUnitWidth;
}

//==============================================================================
void ContentComponent::resized()
{
    layoutEditorRow();
    layoutButtons();

    mixerSection.setBounds (0, getPictureArea().getY() + 42, 540, 500);

    if (showingExtender)
        controlSection.setBounds ({});
    else
        controlSection.setBounds (mixerSection.getRight(), 22, 450, getHeight());

    setSize (getViewWidth(), getHeight());
}

void ContentComponent::layoutEditorRow()
{
    struct Column
    {
        juce::ComboBox& combo;
        juce::Label& label;
        int width;
    };

    const auto selectorY = getHeight() - 65;
    const auto labelY = getHeight() - 85;
    auto x = 25;

    for (const auto& column : { Column { modeCombo, modeLabel, 200 },
                                Column { typeCombo, typeLabel, 110 },
                                Column { channelCombo, channelLabel, 110 },
                                Column { messageCombo, messageLabel, 200 } })
    {
        column.combo.setBounds (x, selectorY, column.width, 22);
        column.label.setBounds (x, labelY, column.width, 22);
        x += column.width + 30;
    }
}

void ContentComponent::layoutButtons()
{
    const auto y = getHeight() - 33;

    firmwareUpgradeButton.setBounds (35, y, 94, 23);
    connectButton.setBounds (firmwareUpgradeButton.getRight() + 184, y, 94, 23);
    sendDataButton.setBounds (connectButton.getX() + 106, y, 94, 23);
    loadFileButton.setBounds (sendDataButton.getX() + 106, y, 94, 23);
    saveFileButton.setBounds (loadFileButton.getX() + 106, y, 94, 23);
}

//==============================================================================
void ContentComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xffeeeeee));

    const auto panel = juce::Rectangle<float> (12.0f, 12.0f, (float) getWidth() - 24.0f, 570.0f);
    g.setColour (juce::Colour (0xffc8c8c8));
    g.fillRoundedRectangle (panel, 15.0f);
    g.setColour (juce::Colour (0xffbbbbbb));
    g.drawRoundedRectangle (panel, 15.0f, 2.0f);

    drawPictures (g);

    if (logoHovered)
    {
        const auto x = lastMousePosition.x;
        const auto y = lastMousePosition.y - 10.0f;

        g.setColour (juce::Colour (0xdfffffff));
        g.fillRoundedRectangle (x, y, 51.8f, 20.0f, 5.0f);
        g.setColour (juce::Colours::black);
        g.drawText ("About..", juce::Rectangle<int> ((int) x, (int) y, 51, 20), juce::Justification::centred, true);
    }
}

void ContentComponent::drawPictures (juce::Graphics& g)
{
    drawWholeImage (g, logoImage, { 24, 24, logoImage.getWidth() / 2, logoImage.getHeight() / 2 });
    drawWholeImage (g, getShownPicture(), getPictureArea());
}

//==============================================================================
void ContentComponent::mouseMove (const juce::MouseEvent& event)
{
    lastMousePosition = event.position;
    logoHovered = getLogoArea().contains (event.getPosition());
    repaint();
}

void ContentComponent::mouseExit (const juce::MouseEvent&)
{
    logoHovered = false;
    repaint();
}

void ContentComponent::mouseDown (const juce::MouseEvent& event)
{
    const auto position = event.getPosition();

    if (getPictureArea().contains (position))
    {
        showProduct (! showingExtender);
    }
    else if (getLogoArea().contains (position))
    {
        logoHovered = false;
        repaint();
        showAboutDialog();
    }
}

void ContentComponent::showProduct (bool extender)
{
    showingExtender = extender;
    controlSection.setVisible (! showingExtender);
    deviceModel().setProductId (showingExtender ? extenderProductId : mainUnitProductId);
    setSize (getViewWidth(), getHeight());
    repaint();
}

void ContentComponent::showAboutDialog()
{
    juce::DialogWindow::LaunchOptions options;
    options.dialogTitle = "About SorvikLumetra/SorvikLumetraSide Vexa";
    options.content.setOwned (new AboutComponent());
    options.componentToCentreAround = nullptr;
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = false;
    options.resizable = false;
    options.useBottomRightCornerResizer = false;
    options.launchAsync();
}

//==============================================================================
void ContentComponent::buttonClicked (juce::Button* button)
{
    if (button == &connectButton)
        connect();
    else if (button == &sendDataButton)
        sendData();
    else if (button == &loadFileButton)
        loadFile();
    else if (button == &saveFileButton)
        saveFile();
    else if (button == &firmwareUpgradeButton)
        openFirmwareUpgrader();
    else if (auto* control = dynamic_cast<MappableButton*> (button))
        selectClickedControl (*control);
}

void ContentComponent::connect()
{
    if (selectedDeviceName.isEmpty())
        selectedDeviceName = findFirstSupportedDevice();

    const auto chooser = std::make_unique<DeviceSelectComponent>();

    juce::DialogWindow::LaunchOptions options;
    options.dialogTitle = "Select your device";
    options.content.setNonOwned (chooser.get());
    options.componentToCentreAround = this;
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = true;
    options.resizable = false;
    options.useBottomRightCornerResizer = false;

    if (options.runModal() > 0)
        deviceModel().setDeviceName (chooser->getSelectedName());

    const auto productId = productIdFromDeviceName (selectedDeviceName).getValue();

    if (isSupportedProductId (productId))
        showProduct (productId == extenderProductId);
}

void ContentComponent::sendData()
{
    if (selectedDeviceName.isEmpty())
        selectedDeviceName = findFirstSupportedDevice();

    deviceModel().setDeviceName (selectedDeviceName);
    const auto result = deviceModel().sendMapping();

    showWarning ("Send Mapping", result.failed() ? result.getErrorMessage() : juce::String ("Done!"));
}

void ContentComponent::loadFile()
{
    const auto file = FileChoosers::current().chooseFileToOpen ("Load Mapping", {}, mappingFilePattern);

    if (! file.has_value())
        return;

    const auto result = deviceModel().loadMapping (*file);

    if (result.failed())
        showWarning ("Load Mapping", result.getErrorMessage());

    modeCombo.setSelectedItemIndex (getControlMode (deviceModel().getMapping()), juce::dontSendNotification);
    refreshControls();
}

void ContentComponent::saveFile()
{
    const auto file = FileChoosers::current().chooseFileToSave ("Save Mapping", {}, mappingFilePattern);

    if (! file.has_value())
        return;

    const auto result = deviceModel().saveMapping (*file);

    if (result.failed())
        showWarning ("Save Mapping", result.getErrorMessage());
}

void ContentComponent::openFirmwareUpgrader()
{
    launchFirmwareUpgrader (deviceModel().getProductId(), this, true, true);
}

void ContentComponent::selectClickedControl (MappableButton& control)
{
    deselectAllControls();
    control.setToggleState (true, juce::dontSendNotification);
    selectControl (control);
    control.setTooltip (control.getDescription());
}

//==============================================================================
void ContentComponent::comboBoxChanged (juce::ComboBox* combo)
{
    if (combo == &modeCombo)
    {
        deviceModel().setControlMode (modeCombo.getSelectedMode());
        refreshControls();
        return;
    }

    auto* control = getSelectedControl();

    if (control == nullptr)
        return;

    if (combo == &messageCombo)
    {
        control->setValue (messageCombo.getSelectedValue());
    }
    else if (combo == &typeCombo)
    {
        const auto entry = getTypeEntryOfKind (control->getKind(), typeCombo.getSelectedId() - 1);

        if (entry >= 0)
        {
            control->setMessageType (messageTypeCodes[entry]);
            fillEditorCombo (messageCombo, *control);
        }
    }
    else if (combo == &channelCombo)
    {
        control->setChannel (channelCombo.getSelectedId());
    }
}

bool ContentComponent::keyPressed (const juce::KeyPress& key)
{
    // The letter R in either case, as the key reads on every platform.
    if (key.getKeyCode() == 'R' || key.getKeyCode() == 'r')
    {
        deviceModel().getMapping().resetToModeDefaults();
        refreshControls();
    }

    return juce::Component::keyPressed (key);
}

//==============================================================================
void ContentComponent::selectControl (MappableButton& control)
{
    const auto mode = deviceModel().getControlMode();

    fillEditorCombo (channelCombo, control);
    fillEditorCombo (typeCombo, control);
    fillEditorCombo (messageCombo, control);

    messageLabel.setText (mode.usesFunctionLabel() ? "Function" : "Message", juce::dontSendNotification);
}

void ContentComponent::fillEditorCombo (MapComboBox& combo, MappableButton& control)
{
    const auto mode = deviceModel().getControlMode();

    combo.clear (juce::dontSendNotification);
    combo.getValues().clearQuick();

    // Only the offered modes have a message map; a control of any other mode has nothing to edit.
    if (! mode.isOffered())
    {
        combo.setEnabled (false);
        return;
    }

    if (&combo == &channelCombo)
        fillChannelCombo (control, mode);
    else if (&combo == &typeCombo)
        fillTypeCombo (control, mode);
    else if (&combo == &messageCombo)
        fillMessageCombo (control, mode);

    control.refresh();
}

void ContentComponent::fillChannelCombo (MappableButton& control, ControlMode mode)
{
    for (int channel = 1; channel <= 16; ++channel)
        channelCombo.addItem (juce::String (channel), channel);

    channelCombo.setEnabled (mode.isUserDefined());
    channelCombo.setSelectedItemIndex (mode.isMcu() ? getMapChannel (mode, control.getControlId()) - 1 : -1,
                                       juce::dontSendNotification);
}

void ContentComponent::fillTypeCombo (MappableButton& control, ControlMode mode)
{
    const auto kind = control.getKind();

    for (int position = 0; position < getNumTypesOfKind (kind); ++position)
        typeCombo.addItem (juce::String (position + 1) + ") " + messageTypeDisplayNames[getTypeEntryOfKind (kind, position)],
                           position + 1);

    typeCombo.setEnabled (mode.isUserDefined());
    typeCombo.setSelectedItemIndex (mode.isMcu() ? getTypeIndexInKind (kind, getMapMessageType (mode, control.getControlId())) : -1,
                                    juce::dontSendNotification);
}

void ContentComponent::fillMessageCombo (MappableButton& control, ControlMode mode)
{
    const auto kind = control.getKind();
    const auto id = control.getControlId();
    const auto mapType = getMapMessageType (mode, id);

    for (int option = 0; option < getMessageOptionCount (mode, kind); ++option)
    {
        const auto text = getMessageOptionText (mode, kind, option, mapType);
        messageCombo.addItem (mode.isHui() ? text : juce::String (option) + ") " + text, option + 1);
        messageCombo.getValues().add (getMessageOptionValue (mode, kind, option));
    }

    messageCombo.setEnabled (mode.isUserDefined());

    const auto selectedIndex = ! mode.isHui()             ? getCurrentMapData1 (id)
                             : kind == ControlKind::button ? indexOfMessageOption (mode, kind, control.getValue())
                                                           : -1;

    messageCombo.setSelectedItemIndex (selectedIndex, juce::dontSendNotification);
}

//==============================================================================
void ContentComponent::deselectAllControls()
{
    forEachSectionChild ([] (juce::Component& child)
    {
        if (auto* control = dynamic_cast<MappableButton*> (&child))
            control->setToggleState (false, juce::dontSendNotification);

        return false;
    });
}

MappableButton* ContentComponent::getSelectedControl() const
{
    MappableButton* selected = nullptr;

    forEachSectionChild ([&selected] (juce::Component& child)
    {
        if (auto* control = dynamic_cast<MappableButton*> (&child); control != nullptr && control->getToggleState())
            selected = control;

        return selected != nullptr;
    });

    return selected;
}

void ContentComponent::refreshControls()
{
    mixerSection.bindControls();
    controlSection.bindControls();

    if (auto* control = getSelectedControl())
        selectControl (*control);
}
