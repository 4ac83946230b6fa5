/*
 * Helpers for the dialog tests. runModalDialog posts the answer to the message queue and then
 * enters the dialog's modal loop, so the answer runs inside that loop while the dialog is the
 * front modal component. The finders walk the component tree depth first and stop at the first
 * match.
 */
#include "support/ModalDialogs.h"
#include "ui/NativeDialogWindow.h"
#include <gtest/gtest.h>

juce::Component* findDescendant (juce::Component& parent, const std::function<bool (juce::Component&)>& matches)
{
    for (auto* child : parent.getChildren())
    {
        // A child is tested before its own children, and an earlier sibling's whole subtree is
        // searched before the later siblings.
        if (matches (*child))
            return child;

        if (auto* found = findDescendant (*child, matches))
            return found;
    }

    return nullptr;
}

int runModalDialog (juce::Component& content, const juce::String& title,
                    std::function<void (juce::Component& modal)> answer)
{
    // The callback is posted before runModal starts, so it runs only once the message loop inside
    // runModal picks it up, and by then the dialog is modal.
    juce::MessageManager::callAsync ([answer]
    {
        // Index 0 is the modal component in front.
        auto* modal = juce::ModalComponentManager::getInstance()->getModalComponent (0);
        jassert (modal != nullptr);
        answer (*modal);
    });

    return NativeDialogWindow::runModal (title, content, nullptr);
}

juce::ComboBox* findComboBox (juce::Component& parent)
{
    return findDescendant<juce::ComboBox> (parent);
}

juce::Button* findButton (juce::Component& parent, const juce::String& text)
{
    return dynamic_cast<juce::Button*> (findDescendant (parent, [&text] (juce::Component& c)
    {
        auto* button = dynamic_cast<juce::Button*> (&c);
        return button != nullptr && button->getButtonText() == text;
    }));
}

juce::StringArray getItemTexts (const juce::ComboBox& combo)
{
    juce::StringArray texts;

    for (int i = 0; i < combo.getNumItems(); ++i)
        texts.add (combo.getItemText (i));

    return texts;
}

void expectChooserAtItsOwnSize (juce::Component& modal)
{
    auto* dialog = dynamic_cast<juce::DialogWindow*> (&modal);
    // On failure, ASSERT_NE returns from this function, so the lines that follow never dereference
    // a null pointer.
    ASSERT_NE (nullptr, dialog) << "the modal in front is no dialog";
    EXPECT_TRUE (dialog->isUsingNativeTitleBar());

    auto* content = dialog->getContentComponent();
    ASSERT_NE (nullptr, content);
    // The bounds are compared as the text "x y width height".
    EXPECT_EQ (juce::String ("0 0 300 200"), content->getBounds().toString());

    auto* list = findComboBox (*content);
    ASSERT_NE (nullptr, list);
    EXPECT_EQ (juce::String ("8 76 284 24"), list->getBounds().toString());
}
