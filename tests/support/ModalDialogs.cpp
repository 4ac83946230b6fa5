#include "support/ModalDialogs.h"

juce::Component* findDescendant (juce::Component& parent, const std::function<bool (juce::Component&)>& matches)
{
    for (auto* child : parent.getChildren())
    {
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
    juce::MessageManager::callAsync ([answer]
    {
        auto* modal = juce::ModalComponentManager::getInstance()->getModalComponent (0);
        jassert (modal != nullptr);
        answer (*modal);
    });

    juce::DialogWindow::LaunchOptions options;
    options.dialogTitle = title;
    options.content.setNonOwned (&content);
    options.resizable = false;
    return options.runModal();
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
