#include "canvas/controls/CanvasSelectionControl.h"

#include "core/types/FException.h"
#include "ui/minimenu/MiniMenu.h"
#include "ui/minimenu/SubMenuPanel.h"

CanvasSelectionControl::CanvasSelectionControl() = default;

CanvasSelectionControl::~CanvasSelectionControl() = default;

void CanvasSelectionControl::SetDropDown(const std::shared_ptr<SubMenuPanel>& panel) {
    CloseDropDown();
    if (panel && !mMenu)
        throw FException("CanvasSelectionControl: a drop-down needs the control's Menu");
    mDropDown = panel;
    if (panel)
        HangDropDown(panel, [](CanvasSelectionControl& control) { control.SetDropDown(nullptr); });
}

void CanvasSelectionControl::HangDropDown(const std::shared_ptr<SubMenuPanel>& panel,
                                          std::function<void(CanvasSelectionControl&)> close) {
    const std::weak_ptr<FlatUIObject> weak = weak_from_this();
    panel->SetDismissHandler([weak, close = std::move(close)] {
        if (const auto control = std::dynamic_pointer_cast<CanvasSelectionControl>(weak.lock()))
            close(*control);
    });
    mMenu->AddChild(panel);
}

void CanvasSelectionControl::SetDropIconMenu(const std::shared_ptr<MiniMenu>& menu) {
    CloseDropDown();
    if (menu && !mMenu)
        throw FException("CanvasSelectionControl: a drop-icon menu needs the control's Menu");
    mDropIconMenu = menu;
    if (menu)
        mMenu->AddChild(menu);
}

void CanvasSelectionControl::CloseDropDown() {
    // Taken out first: closing a pop-out may run handlers that look at the slots.
    const auto dropDown = std::exchange(mDropDown, nullptr);
    const auto dropIconMenu = std::exchange(mDropIconMenu, nullptr);
    if (dropDown)
        dropDown->Close();
    if (dropIconMenu)
        dropIconMenu->Close();
}

void CanvasSelectionControl::DrawCircleControl(IGraphicsContext& g, int x, int y) {
    const int r = mCircleRadius;
    g.SetForeColor(mBorderColor);
    g.FillRect(x - r, y - r, 2 * r, 2 * r);
    g.SetPenSize(1);
    g.SetForeColor(mCircleOutlineColor);
    g.DrawRect(x - r, y - r, 2 * r, 2 * r);
}

void CanvasSelectionControl::SyncMenu() {
    if (!mMenu)
        return;
    const double half = Width() / 2.0;
    if (mMenuOnTop) {
        mMenu->SetOriginalLeft(static_cast<int>(AbsoluteLeft() + half));
        mMenu->SetTop(AbsoluteTop() + mTopOffset - mMenu->Height());
    } else {
        mMenu->SetOriginalLeft(static_cast<int>(half));
        mMenu->SetTop(mTopOffset - mMenu->Height());
    }
    mMenu->ArrangeChildren();
    mMenu->InvalidateAll();
}

void CanvasSelectionControl::Close() {
    // The parent's list may hold the last reference, and a menu button's handler may be what
    // closes the control: it lives to the end of its closing.
    const auto self = weak_from_this().lock();
    Event_ControlClose();
    SetDropDown(nullptr);
    if (mMenu)
        mMenu->Close();
    FlatUIObject::Close();
}

void CanvasSelectionControl::Event_Hidden() {
    if (mMenu)
        mMenu->SetVisible(false);
    Event_ControlHidden();
}

void CanvasSelectionControl::Event_Revealed() {
    if (mMenu)
        mMenu->SetVisible(true);
    Event_ControlRevealed();
}

void CanvasSelectionControl::Event_Moved() {
    SyncMenu();
    Event_ControlMoved();
}

void CanvasSelectionControl::Event_Resized() {
    SyncMenu();
    Event_ControlResized();
}
