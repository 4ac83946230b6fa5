#pragma once

#include "model/ControlKind.h"
#include "model/ControlMode.h"
#include <juce_gui_basics/juce_gui_basics.h>

struct MessageMapEntry;

// One physical control of the surface as the editor draws it: a button bound to the control's
// entry in the current mapping, captioned with what the control sends in the current mode. The
// caption goes into an attached label, or onto the face when there is none.
class MappableButton : public juce::TextButton
{
public:
    explicit MappableButton (const juce::String& buttonName);
    ~MappableButton() override = default;

    // Binds the button to a control entry and refreshes its caption. An invalid entry (a control
    // the mapping has no entry for) leaves the button unbound: id -1, no caption.
    void setControl (juce::ValueTree controlEntry);

    // The label that shows the caption instead of the face; the caller owns it.
    void setLabel (juce::Label* captionLabel)     { label = captionLabel; }
    void setKind (ControlKind newKind)            { kind = newKind; }

    int getControlId() const noexcept             { return controlId; }
    ControlKind getKind() const noexcept          { return kind; }
    int getValue() const;

    // Shows the current caption in the label or on the face.
    virtual void refresh();

    // What the control sends in the current mode, read from the current mapping at each call;
    // empty while the button is unbound.
    virtual juce::String getDescription() const;

    // Edit the bound control: in the user-defined mode they write its row of the user message
    // map as well, then the entry's property, then refresh the caption.
    void setValue (int newValue);
    void setMessageType (int typeCode);
    void setChannel (int newChannel);

    // Only the selected control (toggle state on) shows a tooltip: its caption.
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

private:
    void unbind();
    juce::String describeInMode (ControlMode) const;
    juce::String describeOption (ControlMode, int optionValue) const;
    int getHuiValueOfControl (ControlMode) const;
    MessageMapEntry* findEditableMapRow() const;

    juce::Label* label = nullptr;
    ControlKind kind = ControlKind::button;
    int controlId = -1;
    juce::Value value, channel, type;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MappableButton)
};
