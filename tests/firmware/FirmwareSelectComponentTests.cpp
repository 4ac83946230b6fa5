/*
 * Checks the firmware chooser, which lists catalogue entries in a combo box and maps the chosen
 * entry to a download URL on the firmware server. Load and Cancel end a modal dialog with 1 and 0;
 * the helpers find the child controls and run the dialog.
 */
#include <gtest/gtest.h>
#include "firmware/FirmwareSelectComponent.h"
#include "firmware/FirmwareServer.h"
#include "support/ModalDialogs.h"

namespace
{
    // Every entry has pid 176; passing nullptr leaves out the version or the file path.
    juce::ValueTree makeEntry (const char* name, const char* version, const char* firmwarePath)
    {
        juce::ValueTree entry ("firmware");
        entry.setProperty ("pid", 176, nullptr);
        entry.setProperty ("name", name, nullptr);

        if (version != nullptr)
            entry.setProperty ("version", version, nullptr);

        if (firmwarePath != nullptr)
            entry.setProperty ("fw", firmwarePath, nullptr);

        return entry;
    }

    juce::ValueTree makeCatalogue()
    {
        juce::ValueTree catalogue ("firmwares");
        catalogue.appendChild (makeEntry ("Sorvik Lumetra", "1.14", "bin/lumetra_1.14.bin"), nullptr);
        catalogue.appendChild (makeEntry ("Sorvik Lumetra", "1.15", "bin/lumetra_1.15.bin"), nullptr);
        catalogue.appendChild (makeEntry ("Sorvik Lumetra Nightly", nullptr, "bin/nightly.bin"), nullptr);
        catalogue.appendChild (makeEntry ("Sorvik Lumetra Broken", "0.1", nullptr), nullptr);
        return catalogue;
    }

    int runAndClick (brenmark::FirmwareSelectComponent& chooser, const juce::String& buttonText, int itemIndex)
    {
        // Once the dialog is up, the callback selects the item with a synchronous notification, so
        // the choice is in place before the click; the dialog's result is returned.
        return runModalDialog (chooser, "Firmware Version", [&chooser, buttonText, itemIndex] (juce::Component&)
        {
            findComboBox (chooser)->setSelectedItemIndex (itemIndex, juce::sendNotificationSync);
            findButton (chooser, buttonText)->triggerClick();
        });
    }
}

class FirmwareSelectComponentTest : public testing::Test
{
protected:
    void SetUp() override       { setFirmwareServerBaseUrl ("http://127.0.0.1:8765/"); }
    void TearDown() override    { setFirmwareServerBaseUrl (defaultBaseUrl); }

    // Set when the fixture is built, before SetUp changes the base URL, so TearDown restores the
    // value that was in use before the test.
    const juce::String defaultBaseUrl { firmwareServerBaseUrl() };
};

TEST_F (FirmwareSelectComponentTest, ListsEveryEntryAsNameAndVersion)
{
    brenmark::FirmwareSelectComponent chooser (makeCatalogue());
    auto& combo = *findComboBox (chooser);

    EXPECT_EQ (chooser.getName(), "DeviceSelectComponent");
    // Each item is the name, a space, v and the version; an entry without a version shows a bare
    // v.
    EXPECT_EQ (getItemTexts (combo), juce::StringArray ("Sorvik Lumetra v1.14", "Sorvik Lumetra v1.15",
                                                     "Sorvik Lumetra Nightly v", "Sorvik Lumetra Broken v0.1"));
    // Item ids are the index plus one, since id 0 means no selection in a juce::ComboBox.
    EXPECT_EQ (combo.getItemId (3), 4);
    EXPECT_EQ (combo.getSelectedItemIndex(), 0);
    // The first entry is selected from the start, and its fw path is appended to the base URL.
    EXPECT_EQ (chooser.getSelectedFirmwareUrl().toString (false), "http://127.0.0.1:8765/bin/lumetra_1.14.bin");
}

TEST_F (FirmwareSelectComponentTest, LayoutAtItsOwnSizeAndWhenResized)
{
    brenmark::FirmwareSelectComponent chooser (makeCatalogue());

    EXPECT_EQ (chooser.getBounds(), juce::Rectangle<int> (0, 0, 300, 200));
    // The combo box spans the width less 8 on each side and sits 24 above the middle: 300 - 16 =
    // 284 wide, 200 / 2 - 24 = 76 down.
    EXPECT_EQ (findComboBox (chooser)->getBounds(), juce::Rectangle<int> (8, 76, 284, 24));
    // The buttons are 100 by 30 and sit 40 from the bottom; Cancel ends 10 from the right edge
    // (300 - 110 = 190), and Load sits directly to its left (190 - 100 = 90).
    EXPECT_EQ (findButton (chooser, "Cancel")->getBounds(), juce::Rectangle<int> (190, 160, 100, 30));
    EXPECT_EQ (findButton (chooser, "Load")->getBounds(), juce::Rectangle<int> (90, 160, 100, 30));

    chooser.setSize (451, 301);
    // At 451 by 301: 451 - 16 = 435 wide, 301 / 2 - 24 = 126 down after integer halving, with the
    // buttons at 341 and 241, 261 down.
    EXPECT_EQ (findComboBox (chooser)->getBounds(), juce::Rectangle<int> (8, 126, 435, 24));
    EXPECT_EQ (findButton (chooser, "Cancel")->getBounds(), juce::Rectangle<int> (341, 261, 100, 30));
    EXPECT_EQ (findButton (chooser, "Load")->getBounds(), juce::Rectangle<int> (241, 261, 100, 30));
}

TEST_F (FirmwareSelectComponentTest, SelectedUrlFollowsTheChoice)
{
    auto catalogue = makeCatalogue();
    brenmark::FirmwareSelectComponent chooser (catalogue);
    auto& combo = *findComboBox (chooser);

    // The chooser keeps its own copy of the catalogue.
    catalogue.getChild (1).setProperty ("fw", "bin/changed.bin", nullptr);
    catalogue.removeAllChildren (nullptr);

    combo.setSelectedItemIndex (1);
    // Index 1 still gives its original path, even though the caller changed that entry and then
    // removed it.
    EXPECT_EQ (chooser.getSelectedFirmwareUrl().toString (false), "http://127.0.0.1:8765/bin/lumetra_1.15.bin");

    // An entry that names no file has nothing to download.
    combo.setSelectedItemIndex (3);
    EXPECT_TRUE (chooser.getSelectedFirmwareUrl().isEmpty());

    // Id 0 clears the selection, which also gives an empty URL.
    combo.setSelectedId (0);
    EXPECT_TRUE (chooser.getSelectedFirmwareUrl().isEmpty());
}

TEST_F (FirmwareSelectComponentTest, EmptyCatalogueOffersNothing)
{
    brenmark::FirmwareSelectComponent chooser (juce::ValueTree ("firmwares"));

    EXPECT_EQ (findComboBox (chooser)->getNumItems(), 0);
    EXPECT_EQ (findComboBox (chooser)->getSelectedItemIndex(), -1);
    EXPECT_TRUE (chooser.getSelectedFirmwareUrl().isEmpty());
}

TEST_F (FirmwareSelectComponentTest, LoadEndsTheDialogWithOneAndKeepsTheChoice)
{
    brenmark::FirmwareSelectComponent chooser (makeCatalogue());

    EXPECT_EQ (runAndClick (chooser, "Load", 1), 1);
    EXPECT_EQ (chooser.getSelectedFirmwareUrl().toString (false), "http://127.0.0.1:8765/bin/lumetra_1.15.bin");
}

TEST_F (FirmwareSelectComponentTest, CancelEndsTheDialogWithZero)
{
    brenmark::FirmwareSelectComponent chooser (makeCatalogue());

    EXPECT_EQ (runAndClick (chooser, "Cancel", 1), 0);
}

TEST_F (FirmwareSelectComponentTest, ButtonsOutsideADialogDoNothing)
{
    brenmark::FirmwareSelectComponent chooser (makeCatalogue());
    chooser.setVisible (true);

    // Outside a modal dialog the clicks have nothing to end; the loop runs briefly so that any
    // posted reaction would take effect.
    findButton (chooser, "Load")->triggerClick();
    findButton (chooser, "Cancel")->triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);

    EXPECT_TRUE (chooser.isVisible());
    EXPECT_EQ (findComboBox (chooser)->getSelectedItemIndex(), 0);
}
