// The styled check box's box by state and text placement, and the folder selector's layout, path
// box and Browse button (the chooser's prompt and start, a pick, a cancel).
#include "support/FlatUIFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/WidgetTestSupport.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/styled/CheckBox.h"
#include "ui/styled/FolderSelector.h"
#include "ui/widgets/FlatUITextField.h"

#include <gtest/gtest.h>

namespace {

using namespace v7Controls;

class StyledCheckBoxTest : public FlatUIFixture {};

TEST_F(StyledCheckBoxTest, TheBoxIsFilledDarkWhenSelectedLightWhenHoveredElseOutlined) {
    struct Case {
        const char* name;
        bool selected, hovered;
        const char* call;
        platform::Colour colour;
    };
    const Case cases[] = {
        {"plain", false, false, "DrawRect", 0x123456},
        {"hovered", false, true, "FillRect", 0xB3B3B3},
        {"selected", true, false, "FillRect", 0x535353},
        {"selected wins over hovered", true, true, "FillRect", 0x535353},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto root = MakeRoot();
        auto box = std::make_shared<CheckBox>("", 14);
        box->SetTextPlacement(FlatUICheckBox::TextPlacementEnum::TextRight);
        box->SetCheckOutlineColor(0x123456);
        root->AddChild(box);
        if (c.hovered)
            root->Event_MouseMove({3, 3});
        box->SetSelected(c.selected);
        const auto g = PaintObject(*box);
        const auto drawn = g->CallsNamed(c.call);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].args, (std::vector<int>{0, 0, 14, 14}));
        EXPECT_EQ(drawn[0].colour, c.colour);
        if (std::string(c.call) == "DrawRect") {
            EXPECT_EQ(drawn[0].pen, 2);
            EXPECT_TRUE(g->CallsNamed("FillRect").empty());
        }
    }
}

TEST_F(StyledCheckBoxTest, WithTheTextOnTheLeftTheBoxStartsFivePixelsAfterIt) {
    CheckBox box("Favourites", 12);
    box.SetWidth(300);
    const auto g = PaintObject(box);
    const auto drawn = g->CallsNamed("DrawRect");
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_GT(drawn[0].args[0], 5); // a measured text of some width
    const auto text = g->CallsNamed("DrawString");
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text[0].args[0], 0);
    EXPECT_LT(text[0].args[0], drawn[0].args[0] - 5);
}

class FolderSelectorTest : public FlatUIFixture {
protected:
    void SetUp() override {
        FlatUIFixture::SetUp();
        root = MakeRoot(600, 100);
        selector = std::make_shared<FolderSelector>("Project location", "", false);
        selector->Reposition({10, 10, 500, 40});
        root->AddChild(selector);
    }
    void Browse() { selector->HandleBrowseButtonClicked(*selector->BrowseButton()); }

    testsupport::ScopedDialogs dialogs;
    std::shared_ptr<FlatUIRoot::FlatUIRoot> root;
    std::shared_ptr<FolderSelector> selector;
};

TEST_F(FolderSelectorTest, TheBrowseButtonSitsFlushRightAndThePathBoxFillsTheRestLessTwenty) {
    const auto button = selector->BrowseButton();
    EXPECT_EQ(button->Label(), "Browse");
    EXPECT_EQ(button->Left(), 380);
    EXPECT_EQ(button->Top(), (40 - button->Height()) / 2);
    EXPECT_EQ(button->Width(), 120);
    const auto& style = dynamic_cast<CapsuleButtonStyle&>(*button->BaseStyle());
    EXPECT_EQ(style.ButtonShape, CapsuleButtonStyle::MediumLine);
    EXPECT_EQ(style.BackgroundColor, 0xE25F21u);
    EXPECT_EQ(style.TextColor, 0xE25F21u);
    const auto box = selector->SourceTextBox();
    EXPECT_EQ(box->Bounds(), (platform::Rect{0, 0, 360, 40}));
    EXPECT_EQ(box->CueText(), "Project location");
    EXPECT_FALSE(box->Editable());
    selector->SetTextEditable(true);
    EXPECT_TRUE(box->Editable());
    EXPECT_EQ(selector->Children().front(), button);
}

TEST_F(FolderSelectorTest, BrowsingStartsInTheChosenFolderAndACancelKeepsIt) {
    dialogs->QueueFile("/home/user/Pictures");
    ASSERT_TRUE(root->Event_MouseDown({450, 30}, false));
    root->Event_MouseUp({450, 30});
    ASSERT_TRUE(selector->Folder());
    EXPECT_EQ(selector->Folder()->NativePathText(), "/home/user/Pictures");
    EXPECT_EQ(selector->SourceTextBox()->Text(), "/home/user/Pictures");

    dialogs->QueueFile(std::nullopt); // cancelled
    Browse();
    ASSERT_TRUE(selector->Folder());
    EXPECT_EQ(selector->Folder()->NativePathText(), "/home/user/Pictures");
    EXPECT_EQ(selector->SourceTextBox()->Text(), "/home/user/Pictures");

    const auto shown = dialogs->ShownDialogs();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].message, "Project location");
    EXPECT_EQ(shown[0].explanation, ""); // no folder yet
    EXPECT_EQ(shown[1].explanation, "/home/user/Pictures");
}

TEST_F(FolderSelectorTest, TypingInThePathBoxNeverChangesTheFolder) {
    selector->SetFolder(platform::FolderItem("/srv/albums"));
    selector->SetTextEditable(true);
    selector->SourceTextBox()->SetHasFocus(true);
    selector->SourceTextBox()->SetSelStart(100); // the end
    root->Event_KeyDown({"x", {}});
    EXPECT_EQ(selector->SourceTextBox()->Text(), "/srv/albumsx");
    EXPECT_EQ(selector->Folder()->NativePathText(), "/srv/albums");
    selector->SetFolder(std::nullopt);
    EXPECT_EQ(selector->SourceTextBox()->Text(), "/srv/albumsx");
}

} // namespace
