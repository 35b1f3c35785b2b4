// The selection overlay's base: its resize handle, the placement of its mini menu, its two
// pop-outs, and what closing, hiding and showing the control do to them.
#include "canvas/controls/CanvasSelectionControl.h"
#include "core/types/FException.h"
#include "support/RecordingGraphicsContext.h"
#include "ui/minimenu/MiniMenu.h"
#include "ui/minimenu/SubMenuPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class Overlay : public CanvasSelectionControl {
public:
    std::vector<std::string> events;

protected:
    void Event_ControlClose() override {
        events.push_back(std::string("Close:") + (DropDown() && !DropDown()->Closed() ? "panel open" : "") +
                         (Menu() && !Menu()->Closed() ? ",menu open" : ""));
    }
    void Event_ControlHidden() override { events.push_back("Hidden"); }
    void Event_ControlRevealed() override { events.push_back("Revealed"); }
    void Event_ControlMoved() override { events.push_back("Moved"); }
    void Event_ControlResized() override { events.push_back("Resized"); }
};

class SelectionControlTest : public ::testing::Test {
protected:
    SelectionControlTest() {
        top->SetWidth(800);
        top->SetHeight(600);
        holder->SetLeft(250);
        holder->SetTop(100);
        holder->SetWidth(500);
        holder->SetHeight(400);
        top->AddChild(holder);
        holder->AddChild(control);
        control->SetWidth(200);
        control->SetHeight(80);
        control->SetLeft(50);
        control->SetTop(20);
        menu->SetHeight(22);
        control->events.clear();
    }

    // The menu hung from the control as its subclasses do: in the top object, or its own child.
    void HangMenu(bool onTop) {
        control->SetMenuOnTop(onTop);
        control->SetMenu(menu);
        (onTop ? top : std::static_pointer_cast<FlatUIObject>(control))->AddChild(menu);
    }

    std::shared_ptr<FlatUIObject> top = std::make_shared<FlatUIObject>();
    std::shared_ptr<FlatUIObject> holder = std::make_shared<FlatUIObject>();
    std::shared_ptr<Overlay> control = std::make_shared<Overlay>();
    std::shared_ptr<MiniMenu> menu = std::make_shared<MiniMenu>(0, 0);
};

} // namespace

TEST_F(SelectionControlTest, AResizeHandleIsAFilledAndOutlinedSquareAroundItsPoint) {
    testsupport::RecordingGraphicsContext g;
    control->DrawCircleControl(g, 100, 50);
    ASSERT_EQ(g.calls.size(), 2u);
    EXPECT_EQ(g.calls[0].name, "FillRect");
    EXPECT_EQ(g.calls[0].args, (std::vector<int>{94, 44, 12, 12}));
    EXPECT_EQ(g.calls[0].colour, CanvasSelectionControl::kThemeOrange);
    EXPECT_EQ(g.calls[1].name, "DrawRect");
    EXPECT_EQ(g.calls[1].args, (std::vector<int>{94, 44, 12, 12}));
    EXPECT_EQ(g.calls[1].pen, 1);
    EXPECT_EQ(g.calls[1].colour, CanvasSelectionControl::kThemeOrange);
}

TEST_F(SelectionControlTest, TheMenuSitsCentredOverTheControlWithItsBottomTopOffsetBelowItsTop) {
    HangMenu(true);
    control->SyncMenu();
    ASSERT_EQ(control->AbsoluteLeft(), 300);
    EXPECT_EQ(menu->OriginalLeft(), 400);
    EXPECT_EQ(menu->Top(), 99);
    control->SetWidth(201); // raises Moved/Resized handling, which places the menu again
    EXPECT_EQ(menu->OriginalLeft(), 400);

    control->SetMenuOnTop(false);
    control->SyncMenu();
    EXPECT_EQ(menu->OriginalLeft(), 100);
    EXPECT_EQ(menu->Top(), -21);
}

TEST_F(SelectionControlTest, MovingOrResizingPlacesTheMenuBeforeTheSubclassHearsOfIt) {
    HangMenu(true);
    control->SetLeft(70);
    EXPECT_EQ(menu->OriginalLeft(), 250 + 70 + 100);
    control->SetHeight(90);
    EXPECT_EQ(control->events, (std::vector<std::string>{"Moved", "Resized"}));
}

TEST_F(SelectionControlTest, OpeningEitherPopOutClosesBoth) {
    HangMenu(true);
    auto panel = std::make_shared<SubMenuPanel>();
    control->SetDropDown(panel);
    EXPECT_EQ(panel->Parent(), menu);

    auto icons = std::make_shared<MiniMenu>(0, 0);
    control->SetDropIconMenu(icons);
    EXPECT_TRUE(panel->Closed());
    EXPECT_EQ(control->DropDown(), nullptr);
    EXPECT_EQ(icons->Parent(), menu);

    control->SetDropDown(nullptr);
    EXPECT_TRUE(icons->Closed());
    EXPECT_EQ(control->DropIconMenu(), nullptr);
}

TEST_F(SelectionControlTest, APopOutNeedsTheMenu) {
    EXPECT_THROW(control->SetDropDown(std::make_shared<SubMenuPanel>()), FException);
    EXPECT_EQ(control->DropDown(), nullptr);
    control->SetDropIconMenu(nullptr);
}

TEST_F(SelectionControlTest, ClosingTellsTheSubclassFirstThenClosesThePopOutsAndTheMenu) {
    HangMenu(true);
    auto panel = std::make_shared<SubMenuPanel>();
    control->SetDropDown(panel);
    control->Close();
    EXPECT_EQ(control->events.back(), "Close:panel open,menu open");
    EXPECT_TRUE(panel->Closed());
    EXPECT_TRUE(menu->Closed());
    EXPECT_EQ(control->Menu(), menu);
    EXPECT_TRUE(control->Closed());
}

TEST_F(SelectionControlTest, HidingAndShowingAnAncestorHidesAndShowsTheMenuInTheTopObject) {
    HangMenu(true);
    holder->SetVisible(false);
    EXPECT_FALSE(menu->Visible());
    holder->SetVisible(true);
    EXPECT_TRUE(menu->Visible());
    EXPECT_EQ(control->events, (std::vector<std::string>{"Hidden", "Revealed"}));
}

TEST_F(SelectionControlTest, RevealingAControlWithoutAMenuOnlyTellsTheSubclass) {
    control->SetVisible(false);
    control->SetVisible(true);
    EXPECT_EQ(control->events, (std::vector<std::string>{"Hidden", "Revealed"}));
}
