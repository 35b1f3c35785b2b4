// The drop-down list control: where its popup opens and how it scrolls, that only a press on a
// row chooses while every other way of closing chooses nothing, the footer, the selection rules
// (also across inserted and removed rows) and the closed look.
#include "ui/lists/FlatUIDropDownControl.h"
#include "core/types/FException.h"
#include "support/FakeClock.h"
#include "support/FlatUIFixture.h"
#include "support/WidgetTestSupport.h"
#include "ui/widgets/FlatUIScrollbar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A row of a fixed height that shows its name.
class NamedRow : public FlatUIControl {
public:
    NamedRow(std::string name, int height) : mName(std::move(name)) { SetHeight(height); }
    std::string ToString() const override { return mName; }

private:
    std::string mName;
};

class DropDownControlTest : public FlatUIFixture {
protected:
    void SetUp() override {
        FlatUIFixture::SetUp();
        root = MakeRoot(300, 300);
        other->Reposition({250, 250, 40, 40});
        other->SetBlockMouse(true);
        root->AddChild(other);
    }
    // A 120 x 20 control at (10, top) with `count` rows of `height`, reporting its changes.
    std::shared_ptr<FlatUIDropDownControl> Place(int top, int count, int height = 20) {
        auto control = std::make_shared<FlatUIDropDownControl>();
        control->Reposition({10, top, 120, 20});
        for (int i = 0; i < count; ++i)
            control->AddRow(std::make_shared<NamedRow>("Row " + std::to_string(i), height));
        root->AddChild(control);
        control->Change().Add([this](FlatUIDropDownControl&, const std::shared_ptr<FlatUIControl>& row) {
            changes.push_back(row->ToString());
        });
        return control;
    }
    void ClickAt(platform::Point at) {
        root->Event_MouseDown(at, false);
        root->Event_MouseUp(at);
    }
    void Open(const FlatUIDropDownControl& control) {
        ClickAt({control.AbsoluteLeft() + 5, control.AbsoluteTop() + 5});
    }
    static platform::Point RowPoint(const FlatUIDropDownControl& control, int index) {
        const auto& row = control.PopupRows().at(static_cast<std::size_t>(index));
        return {row->AbsoluteLeft() + 20, row->AbsoluteTop() + row->Height() / 2};
    }
    static std::string Shown(FlatUIDropDownControl& control) {
        const auto texts = PaintObject(control)->CallsNamed("DrawString");
        return texts.empty() ? std::string("(none)") : texts[0].text;
    }

    testsupport::TimerPump pump;
    std::shared_ptr<FlatUIRoot::FlatUIRoot> root;
    std::shared_ptr<FlatUIObject> other = std::make_shared<FlatUIObject>();
    std::vector<std::string> changes;
};

TEST_F(DropDownControlTest, RowsTallerThanMaxHeightScrollInA334HighPopup) {
    host->Resize(300, 500);
    const auto control = Place(10, 20);
    Open(*control);
    const auto popup = control->Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Parent(), control->RecursiveParent());
    EXPECT_EQ(popup->Bounds(), (platform::Rect{12, 8, 116, 334}));
    EXPECT_EQ(control->ItemContainer()->Bounds(), (platform::Rect{0, 2, 120 - 10 - 5, 330}));
    const auto& bar = *control->Scrollbar();
    EXPECT_TRUE(bar.Visible());
    EXPECT_EQ(bar.Maximum(), 70);
    EXPECT_EQ(bar.PageSize(), 330);
    EXPECT_EQ(bar.Bounds(), (platform::Rect{120 - 16, 0, 10, 330}));
    EXPECT_EQ(control->PopupRows()[1]->Top(), 20);
    EXPECT_EQ(control->PopupRows()[1]->Width(), 105);

    root->Event_MouseWheel(RowPoint(*control, 3), {0, 1, 0, 3});
    EXPECT_EQ(control->ScrollValue(), 20);
    EXPECT_EQ(control->PopupRows()[1]->Top(), 0);
    root->Event_MouseWheel(RowPoint(*control, 3), {0, 10, 0, 30}); // held at the end
    EXPECT_EQ(control->ScrollValue(), 70);
    EXPECT_EQ(control->PopupRows()[19]->Top(), 19 * 20 - 70);
}

TEST_F(DropDownControlTest, RowsThatFitOpenOverTheControlWithoutABarAndTheFirstHighlighted) {
    const auto control = Place(40, 3);
    Open(*control);
    ASSERT_NE(control->Popup(), nullptr);
    EXPECT_TRUE(control->HasFocus());
    EXPECT_EQ(control->Popup()->Bounds(), (platform::Rect{12, 38, 116, 64}));
    EXPECT_EQ(control->ItemContainer()->Bounds(), (platform::Rect{0, 0, 116, 60}));
    EXPECT_FALSE(control->Scrollbar()->Visible());
    EXPECT_EQ(control->MouseOverIndex(), 0);
    EXPECT_TRUE(control->PopupRows()[0]->IsMouseOver());
    EXPECT_EQ(control->PopupRows()[2]->Top(), 40);
    EXPECT_EQ(control->PopupRows()[2]->Left(), 2);
    // The popup takes the keyboard focus after a while.
    EXPECT_FALSE(control->Popup()->HasFocus());
    pump.Advance(FlatUIDropDownControl::kPopupInitMilliseconds);
    EXPECT_TRUE(control->Popup()->HasFocus());
    EXPECT_FALSE(control->HasFocus());
}

TEST_F(DropDownControlTest, NearTheHostsBottomThePopupOpensUpwardWithTheLastRowHighlighted) {
    const auto control = Place(250, 3);
    Open(*control);
    ASSERT_NE(control->Popup(), nullptr);
    EXPECT_EQ(control->Popup()->Bottom(), control->AbsoluteTop() + 20 + 2);
    EXPECT_EQ(control->MouseOverIndex(), 2);
}

TEST_F(DropDownControlTest, APressOnARowChoosesItEveryTime) {
    const auto control = Place(40, 3);
    Open(*control);
    ClickAt(RowPoint(*control, 2));
    EXPECT_EQ(changes, (std::vector<std::string>{"Row 2"}));
    EXPECT_EQ(control->ListIndex(), 2);
    EXPECT_EQ(control->Popup(), nullptr);
    EXPECT_EQ(control->PopupRows().size(), 0u);
    EXPECT_EQ(Shown(*control), "Row 2");

    Open(*control);
    pump.Advance(300);
    root->Event_MouseMove(RowPoint(*control, 1));
    EXPECT_EQ(control->MouseOverIndex(), 1);
    root->Event_MouseMove(RowPoint(*control, 2));
    EXPECT_FALSE(control->PopupRows()[1]->IsMouseOver());
    ClickAt(RowPoint(*control, 2));
    EXPECT_EQ(changes, (std::vector<std::string>{"Row 2", "Row 2"}));
}

TEST_F(DropDownControlTest, APressAwayFromThePopupClosesItWithoutAChoice) {
    const auto control = Place(40, 3);
    for (const int wait : {0, 300}) {
        SCOPED_TRACE(wait);
        Open(*control);
        pump.Advance(wait);
        ASSERT_EQ(control->MouseOverIndex(), 0);
        ClickAt({270, 270});
        EXPECT_EQ(control->Popup(), nullptr);
        EXPECT_TRUE(changes.empty());
        EXPECT_EQ(control->ListIndex(), -1);
    }
    // The pointer crossed the rows and left.
    Open(*control);
    root->Event_MouseMove(RowPoint(*control, 1));
    root->Event_MouseMove({270, 270});
    ClickAt({270, 270});
    EXPECT_EQ(control->Popup(), nullptr);
    // A press on the control closes it too, a timer running late gives the focus to nothing.
    Open(*control);
    ClickAt({control->AbsoluteLeft() + 1, control->AbsoluteTop() + 5});
    EXPECT_EQ(control->Popup(), nullptr);
    pump.Advance(300);
    EXPECT_TRUE(changes.empty());
}

// A drop-down opened over a dialog or a wizard that Escape cancels: the first Escape closes the
// popup alone, choosing nothing, before and after the popup has taken the focus; the next one
// reaches the dialog.
TEST_F(DropDownControlTest, EscapeClosesTheOpenPopupAloneWithoutAChoice) {
    class Dialog : public FlatUIObject {
    public:
        int escapes = 0;

    protected:
        bool Event_KeyDown(const KeyEvent& e) override {
            escapes += e.Named() == 0x1b ? 1 : 0;
            return e.Named() == 0x1b;
        }
    };
    const auto dialog = std::make_shared<Dialog>();
    dialog->Reposition({0, 0, 240, 240});
    root->AddChild(dialog);
    const auto control = Place(40, 3);
    for (const int wait : {0, 300}) {
        SCOPED_TRACE(wait);
        Open(*control);
        pump.Advance(wait);
        ASSERT_NE(control->Popup(), nullptr);
        EXPECT_TRUE(root->Event_KeyDown({"\x1b", {}}));
        EXPECT_EQ(control->Popup(), nullptr);
        EXPECT_EQ(dialog->escapes, 0);
        EXPECT_TRUE(changes.empty());
        EXPECT_EQ(control->ListIndex(), -1);
    }
    EXPECT_TRUE(root->Event_KeyDown({"\x1b", {}}));
    EXPECT_EQ(dialog->escapes, 1);
}

TEST_F(DropDownControlTest, ThePointerOnTheFooterKeepsThePopupOpenWhenItLosesTheFocus) {
    const auto control = Place(40, 3);
    const auto footer = std::make_shared<NamedRow>("Footer", 24);
    control->SetFooter(footer);
    Open(*control);
    ASSERT_NE(control->Popup(), nullptr);
    EXPECT_EQ(footer->Parent(), control->Popup());
    EXPECT_EQ(footer->Top(), 64);
    EXPECT_EQ(footer->Width(), 116);
    EXPECT_EQ(control->Popup()->Height(), 64 + 24);
    pump.Advance(300);
    root->Event_MouseMove({footer->AbsoluteLeft() + 5, footer->AbsoluteTop() + 5});
    EXPECT_TRUE(footer->IsMouseOver());
    control->Popup()->SetHasFocus(false);
    ASSERT_NE(control->Popup(), nullptr);
    EXPECT_TRUE(control->Popup()->HasFocus()); // so a press elsewhere still closes it
    EXPECT_TRUE(changes.empty());
    root->Event_MouseMove({270, 270});
    EXPECT_FALSE(footer->IsMouseOver());
    ClickAt({270, 270});
    EXPECT_EQ(control->Popup(), nullptr);
    EXPECT_TRUE(footer->Closed());
}

TEST_F(DropDownControlTest, RemovingARowWhileOpenRebuildsThePopupWithoutIt) {
    const auto control = Place(40, 3);
    Open(*control);
    const auto removed = control->PopupRows()[1];
    control->RemoveItem(removed);
    ASSERT_NE(control->Popup(), nullptr);
    EXPECT_EQ(control->PopupRows().size(), 2u);
    EXPECT_EQ(control->Popup()->Height(), 44);
    EXPECT_EQ(control->MouseOverIndex(), 0);
    control->RemoveItem(removed); // no longer in the list
    EXPECT_EQ(control->Count(), 2);
    ClickAt(RowPoint(*control, 1));
    EXPECT_EQ(changes, (std::vector<std::string>{"Row 2"}));
}

TEST_F(DropDownControlTest, RowsOfDifferentHeightsTopAtTheirIndexTimesTheirOwnHeight) {
    const auto control = Place(40, 0);
    control->AddRows({std::make_shared<NamedRow>("a", 20), std::make_shared<NamedRow>("b", 30),
                      std::make_shared<NamedRow>("c", 10)});
    Open(*control);
    EXPECT_EQ(control->Popup()->Height(), 60 + 4);
    EXPECT_EQ(control->PopupRows()[1]->Top(), 30);
    EXPECT_EQ(control->PopupRows()[2]->Top(), 20);
}

TEST_F(DropDownControlTest, TheSelectionFollowsItsRowAcrossInsertionsAndRemovals) {
    const auto control = Place(40, 4);
    control->SetListIndex(2);
    control->InsertRow(0, std::make_shared<NamedRow>("new", 20));
    EXPECT_EQ(control->ListIndex(), 3);
    control->InsertRow(5, std::make_shared<NamedRow>("last", 20));
    EXPECT_EQ(control->ListIndex(), 3);
    control->RemoveRow(1);
    EXPECT_EQ(control->ListIndex(), 2);
    EXPECT_EQ(Shown(*control), "Row 2");
    control->RemoveRow(2); // the selected row itself
    EXPECT_EQ(control->ListIndex(), -1);
    EXPECT_THROW(control->InsertRow(6, std::make_shared<NamedRow>("far", 20)), FException);
    EXPECT_THROW(control->RemoveRow(4), FException);
    EXPECT_EQ(control->Count(), 4);
    EXPECT_TRUE(changes.empty());
}

TEST_F(DropDownControlTest, SelectionRules) {
    const auto control = Place(40, 3);
    control->SetCueText("Select Music Track");
    control->SetListIndex(5);
    EXPECT_EQ(control->ListIndex(), -1);
    control->AddRow(std::make_shared<NamedRow>("Row 3", 20));
    control->AddRow(std::make_shared<NamedRow>("Row 4", 20));
    control->AddRow(std::make_shared<NamedRow>("Row 5", 20));
    EXPECT_EQ(control->ListIndex(), -1); // it stays none
    EXPECT_EQ(Shown(*control), "Select Music Track");
    EXPECT_EQ(PaintObject(*control)->CallsNamed("DrawString")[0].colour,
              FlatUIDropDownControl::kCueTextColor);

    control->SetSelection(6);
    control->SetSelection(-1);
    control->SetSelection(1);
    control->SetSelection(1);
    control->SetSelection(control->List()[1]);
    control->SetSelection(std::make_shared<NamedRow>("stranger", 20));
    EXPECT_EQ(changes, (std::vector<std::string>{"Row 1", "Row 1"}));

    control->Clear();
    EXPECT_EQ(control->Count(), 0);
    EXPECT_EQ(control->ListIndex(), -1);
    control->SetCueText("");
    EXPECT_EQ(Shown(*control), "(none)");
    Open(*control); // nothing to show
    EXPECT_EQ(control->Popup(), nullptr);
    EXPECT_TRUE(control->HasFocus());
    control->SetVisible(false);
    EXPECT_FALSE(control->HasFocus());
}

TEST_F(DropDownControlTest, APaintHandlerCanReplaceTheWholeLook) {
    const auto control = Place(40, 3);
    const auto plain = PaintObject(*control);
    EXPECT_FALSE(plain->CallsNamed("FillRect").empty());
    control->PaintHandlers().Add([](FlatUIDropDownControl&, IGraphicsContext&) { return true; });
    EXPECT_TRUE(PaintObject(*control)->calls.empty());
}

} // namespace
