/*
 * Test helpers that look only at a section's direct children. They check a caption label's look,
 * check that no two children overlap, describe what each child shows, and click every button and
 * let the clicks arrive. ScopedMissingControl takes one control's entry out of a mapping for the
 * life of a scope and then puts it back at the index it had.
 */
#include "support/SurfaceSectionChecks.h"
#include "model/MappingIds.h"

void expectCaptionLabelStyle (const juce::Label& label)
{
    const auto font = label.getFont();
    EXPECT_FLOAT_EQ (font.getHeight(), 15.0f);
    EXPECT_EQ (font.getStyleFlags(), juce::Font::plain);
    EXPECT_EQ (font.getTypefaceStyle(), "Regular");
    EXPECT_EQ (label.getJustificationType(), juce::Justification::centred);
    EXPECT_FALSE (label.isEditableOnSingleClick());
    EXPECT_FALSE (label.isEditableOnDoubleClick());
    EXPECT_FALSE (label.doesLossOfFocusDiscardChanges());
    EXPECT_EQ (label.findColour (juce::Label::textColourId), juce::Colours::black);
    EXPECT_EQ (label.findColour (juce::TextEditor::textColourId), juce::Colours::black);
    // The editor background must be fully transparent, not only black.
    EXPECT_EQ (label.findColour (juce::TextEditor::backgroundColourId), juce::Colour (0x00000000));
    EXPECT_EQ (label.getAttachedComponent(), nullptr);
}

void expectChildrenApart (const juce::Component& section)
{
    const auto& children = section.getChildren();

    // Each pair is checked once, because j always starts past i, so four children make six checks;
    // a failure names both child indices.
    for (int i = 0; i < children.size(); ++i)
        for (int j = i + 1; j < children.size(); ++j)
            EXPECT_FALSE (children[i]->getBounds().intersects (children[j]->getBounds()))
                << "children " << i << " and " << j;
}

juce::StringArray describeChildren (const juce::Component& section)
{
    juce::StringArray description;

    for (auto* child : section.getChildren())
    {
        // One line per child in child order: its name and bounds, then " text" and the text for a
        // label, or for a button its text followed by " on 1" or " on 0" for its toggle state.
        auto line = child->getName() + " " + child->getBounds().toString();

        if (auto* label = dynamic_cast<juce::Label*> (child))
            line << " text " << label->getText();

        if (auto* button = dynamic_cast<juce::Button*> (child))
            line << " text " << button->getButtonText() << " on " << (int) button->getToggleState();

        description.add (line);
    }

    return description;
}

void clickEveryButton (juce::Component& section)
{
    for (auto* child : section.getChildren())
        if (auto* button = dynamic_cast<juce::Button*> (child))
            button->triggerClick();

    // triggerClick only posts the click, so the message loop runs for 100 ms to deliver the clicks
    // before the caller checks what they did.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
}

juce::Array<MappableButton*> getMappableButtons (const juce::Component& section)
{
    juce::Array<MappableButton*> buttons;

    for (auto* child : section.getChildren())
        if (auto* button = dynamic_cast<MappableButton*> (child))
            buttons.add (button);

    return buttons;
}

// Members are set up in declaration order (controls, entry, then index), so the index is read from
// the controls list before the body removes the entry, and the destructor puts the entry back at
// that index.
ScopedMissingControl::ScopedMissingControl (const MappingTree& mapping, int controlId)
    : controls (juce::ValueTree (mapping).getChildWithName (MappingIds::controls)),
      entry (mapping.getControlById (controlId)),
      index (controls.indexOf (entry))
{
    controls.removeChild (entry, nullptr);
}

ScopedMissingControl::~ScopedMissingControl()
{
    controls.addChild (entry, index, nullptr);
}
