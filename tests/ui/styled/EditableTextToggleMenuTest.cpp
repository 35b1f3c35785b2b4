// The editable toggle menu: the layout of its entries and pen, toggling entries, and edit mode
// with its fields, Return and Tab, the rename callbacks (letter case counts), Escape and focus.
#include "ui/styled/EditableTextToggleMenu.h"
#include "../controls/ControlTestSupport.h"
#include "core/types/FException.h"
#include "platform/SurfaceHost.h"

#include <gtest/gtest.h>

namespace {

using v7Controls::Button;
using v7Controls::DropDown::EditableTextToggleMenu;
using v7Controls::DropDown::EditableTextToggleMenuButton;

class EditableTextToggleMenuTest : public FlatUIFixture {
protected:
    void SetUp() override {
        FlatUIFixture::SetUp();
        root = MakeRoot(400, 300);
        menu->Reposition({0, 50, 242, -1});
        for (const char* label : {"Bride", "Groom", "Venue"}) {
            const auto entry = Entry(menu->AddButton(label, [this](Button& b) { Acted(b); }, {}));
            entry->SetButtonLabelChanged(
                [this](EditableTextToggleMenuButton& e) { renamed.push_back(e.Label()); });
            entry->LabelEdited().Add(
                [this](EditableTextToggleMenuButton& e) { edited.push_back(e.Label()); });
        }
        root->AddChild(menu);
    }
    static std::shared_ptr<EditableTextToggleMenuButton> Entry(const std::shared_ptr<FlatUIObject>& item) {
        return std::dynamic_pointer_cast<EditableTextToggleMenuButton>(item);
    }
    std::shared_ptr<EditableTextToggleMenuButton> Entry(int i) const { return Entry(menu->Buttons().at(i)); }
    void Acted(Button& b) { acted.push_back(Entry(b.shared_from_this())->Selected()); }
    bool Key(char code) { return root->Event_KeyDown({std::string(1, code), {}}); }
    void Type(const std::string& text) {
        for (const char c : text)
            Key(c);
    }
    // Which entry's field has the focus (-1 for none).
    int FocusedField() const {
        for (int i = 0; i < static_cast<int>(menu->Buttons().size()); ++i)
            if (Entry(i)->EditField()->HasFocus())
                return i;
        return -1;
    }
    // The fields' own positions are only known once painted.
    void PaintFields() {
        for (const auto& item : menu->Buttons())
            PaintObject(*Entry(item)->EditField());
    }

    std::shared_ptr<FlatUIRoot::FlatUIRoot> root;
    std::shared_ptr<EditableTextToggleMenu> menu = std::make_shared<EditableTextToggleMenu>(210);
    std::vector<bool> acted;
    std::vector<std::string> renamed;
    std::vector<std::string> edited;
};

TEST_F(EditableTextToggleMenuTest, EntriesSitInAFramedListWithThePenBesideIt) {
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Entry(i)->Bounds(), (platform::Rect{1, 1 + 26 * i, 208, 25}));
    EXPECT_EQ(menu->ItemsPanel()->Bounds(), (platform::Rect{0, 0, 210, 79}));
    EXPECT_EQ(menu->ItemsPanel()->BackColor(), 0xC0C0C0u);
    EXPECT_EQ(menu->Height(), 79);
    EXPECT_EQ(menu->Width(), 242); // the owner's
    EXPECT_FALSE(menu->Scrollbar()->Visible());
    EXPECT_EQ(menu->EditButton()->Left(), 214);
    EXPECT_EQ(menu->EditButton()->Top(), 4);
    EXPECT_EQ(menu->EditButton()->Parent(), menu);
}

TEST_F(EditableTextToggleMenuTest, AClickTogglesTheEntryBeforeItsActionRuns) {
    Click(*menu, {20, 30});
    EXPECT_EQ(acted, (std::vector<bool>{true}));
    EXPECT_TRUE(Entry(1)->Selected());
    EXPECT_EQ(Entry(1)->CurrentState(), Button::ButtonState::Down);
    EXPECT_EQ(PaintObject(*Entry(1))->CallsNamed("FillRect").at(0).colour, 0xFFFFFFu);
    Click(*menu, {20, 30});
    EXPECT_EQ(acted, (std::vector<bool>{true, false}));
    EXPECT_EQ(PaintObject(*Entry(1))->CallsNamed("FillRect").at(0).colour, 0xE6E6E6u);

    Entry(2)->SetSelected(true); // from code: shown, no action
    EXPECT_EQ(Entry(2)->CurrentState(), Button::ButtonState::Down);
    EXPECT_EQ(acted.size(), 2u);
}

TEST_F(EditableTextToggleMenuTest, ThePenStartsAndEndsEditModeForEveryEntry) {
    menu->HandleEditButtonClicked(*menu->EditButton());
    EXPECT_TRUE(menu->Editing());
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Entry(i)->EditField()->Visible());
        EXPECT_EQ(Entry(i)->EditField()->Bounds(), (platform::Rect{2, 1, 204, 23}));
        EXPECT_TRUE(PaintObject(*Entry(i))->calls.empty()); // the field draws itself
    }
    EXPECT_EQ(FocusedField(), 0);
    EXPECT_EQ(Entry(0)->EditField()->SelText(), "Bride");

    menu->HandleEditButtonClicked(*menu->EditButton());
    EXPECT_FALSE(menu->Editing());
    EXPECT_EQ(edited, (std::vector<std::string>{"Bride", "Groom", "Venue"}));
    EXPECT_TRUE(renamed.empty());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Entry(i)->EditField()->Visible());
}

TEST_F(EditableTextToggleMenuTest, ReturnCommitsARenameAndMovesToTheNextField) {
    menu->BeginEdit();
    PaintFields();
    Key('\t');
    ASSERT_EQ(FocusedField(), 1);
    Entry(1)->EditField()->SetSelLength(0);
    Entry(1)->EditField()->SetSelStart(5);
    Type("s");
    Key(platform::KeyCodes::kReturn);
    EXPECT_EQ(Entry(1)->Label(), "Grooms");
    EXPECT_EQ(renamed.back(), "Grooms"); // from EndEdit, with the new label in place
    EXPECT_EQ(edited, (std::vector<std::string>{"Grooms"}));
    EXPECT_EQ(FocusedField(), 2);
    EXPECT_EQ(Entry(2)->EditField()->SelText(), "Venue");
    EXPECT_TRUE(menu->Editing());
}

TEST_F(EditableTextToggleMenuTest, ALetterCaseOnlyRenameReachesTheOwner) {
    menu->BeginEdit();
    PaintFields();
    Type("bride"); // over the selected "Bride"
    Key(platform::KeyCodes::kReturn);
    EXPECT_EQ(Entry(0)->Label(), "bride");
    // The committed text is reported while the label is still the old one, then the end of the
    // edit reports the rename itself.
    EXPECT_EQ(renamed, (std::vector<std::string>{"Bride", "bride"}));
}

TEST_F(EditableTextToggleMenuTest,
       TabGoesThroughTheFieldsAndThePenAndReturnInTheLastLeavesTheFocusOnTheMenu) {
    menu->BeginEdit();
    Key('\t');
    Key('\t');
    ASSERT_EQ(FocusedField(), 2);
    Key('\t');
    EXPECT_TRUE(menu->EditButton()->HasFocus()) << "the pen after the last field";
    Key('\t');
    EXPECT_EQ(FocusedField(), 0);
    Entry(2)->EditField()->SetHasFocus(true);
    Key(platform::KeyCodes::kReturn);
    EXPECT_EQ(FocusedField(), -1);
    EXPECT_TRUE(menu->HasFocus());
    EXPECT_FALSE(Entry(2)->Editing());
    EXPECT_TRUE(Entry(0)->Editing());
    Key(platform::KeyCodes::kReturn); // now on the menu: leaves edit mode
    EXPECT_FALSE(menu->Editing());
    EXPECT_FALSE(Entry(0)->Editing());
}

TEST_F(EditableTextToggleMenuTest, EscapeAndLostFocusCloseOnlyATransientMenu) {
    menu->SetHasFocus(true);
    Key(platform::KeyCodes::kEscape);
    EXPECT_FALSE(menu->Closed());
    menu->SetKeepAlive(false);
    Key(platform::KeyCodes::kEscape);
    EXPECT_TRUE(menu->Closed());

    root->AddChild(menu);
    menu->SetHasFocus(true);
    menu->SetHasFocus(false);
    EXPECT_TRUE(menu->Closed());
}

TEST_F(EditableTextToggleMenuTest, ClearClosesTheEntriesAndTheNextOneStartsAtTheTop) {
    const auto first = Entry(0);
    menu->Clear();
    EXPECT_TRUE(menu->Buttons().empty());
    EXPECT_TRUE(first->EditField()->Closed());
    EXPECT_EQ(menu->Height(), 79);
    const auto again = menu->AddButton("Again", [](Button&) {}, {});
    EXPECT_EQ(again->Top(), 1);
    EXPECT_THROW(menu->AddButton("x", nullptr, {}), FException);
    EXPECT_EQ(menu->Buttons().size(), 1u);
}

TEST_F(EditableTextToggleMenuTest, ALabelSetDirectlyIsWhatTheNextEditStartsFromAndKeeps) {
    Entry(0)->SetLabel("Changed");
    Entry(0)->BeginEdit();
    EXPECT_EQ(Entry(0)->EditField()->Text(), "Changed");
    Entry(0)->EndEdit();
    EXPECT_EQ(Entry(0)->Label(), "Changed");
}

} // namespace
