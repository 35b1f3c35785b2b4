// The text control's box alignment row and layering panel: where the text box stands on the page,
// and where it lies among the page's items.
#include "canvas/controls/CanvasTextControl.h"
#include "canvas/design/OrvixCanvas.h"
#include "core/log/AppLog.h"
#include "platform/Numbers.h"
#include "ui/assets/CanvasControlIcons.h"
#include "ui/minimenu/MiniMenu.h"
#include "ui/minimenu/MiniMenuButton.h"
#include "ui/minimenu/SubMenuPanel.h"

#include <algorithm>

void CanvasTextControl::Alignment(MiniMenuButton& button) {
    const auto& menu = Menu();
    if (!menu)
        return;
    if (DropIconMenu() && DropIconMenu()->IdString() == kAlignmentTag) {
        SetDropIconMenu(nullptr);
        SetDropDown(nullptr);
        return;
    }
    auto row = std::make_shared<MiniMenu>(menu->Width() / 2, button.Bottom() + 3);
    SetDropIconMenu(row);
    row->SetHeight(menu->Height());
    row->SetSpacing(4);
    row->SetCentered(true);
    row->SetIdString(kAlignmentTag);
    row->AddImageButton(AssetLibrary::CenterIcon(), Command(&CanvasTextControl::AlignBoxCenter),
                        kAlignBoxCenterToolTip, true);
    row->AddImageButton(AssetLibrary::CenterHorizIcon(), Command(&CanvasTextControl::AlignBoxCenterH),
                        kAlignBoxCenterHToolTip, true);
    row->AddImageButton(AssetLibrary::CenterVerticalIcon(), Command(&CanvasTextControl::AlignBoxCenterV),
                        kAlignBoxCenterVToolTip, true);
    row->AddImageButton(AssetLibrary::LeftIcon(), Command(&CanvasTextControl::AlignBoxLeft),
                        kAlignBoxLeftToolTip, true);
    row->AddImageButton(AssetLibrary::RightIcon(), Command(&CanvasTextControl::AlignBoxRight),
                        kAlignBoxRightToolTip, true);
    row->AddImageButton(AssetLibrary::BottomIcon(), Command(&CanvasTextControl::AlignBoxBottom),
                        kAlignBoxBottomToolTip, true);
    row->AddImageButton(AssetLibrary::TopIcon(), Command(&CanvasTextControl::AlignBoxTop),
                        kAlignBoxTopToolTip, true);
    row->ArrangeChildren();
}

void CanvasTextControl::AlignBox(const char* key, History::RunKind run) {
    if (AppLog::NilTestFailed(this, mHandledTextBox, "HandledTextBox"))
        return;
    const auto canvas = ItemCanvas();
    if (AppLog::NilTestFailed(this, canvas, "ItemCanvas"))
        return;
    SetDropIconMenu(nullptr);
    SetDropDown(nullptr);
    Tool()->AlignBox(key, run);
}

void CanvasTextControl::AlignBoxCenter(MiniMenuButton&) {
    AlignBox("Center", History::RunKind::Centered);
}

void CanvasTextControl::AlignBoxCenterH(MiniMenuButton&) {
    AlignBox("CenterH", History::RunKind::CenteredHorizontally);
}

void CanvasTextControl::AlignBoxCenterV(MiniMenuButton&) {
    AlignBox("CenterV", History::RunKind::CenteredVertically);
}

void CanvasTextControl::AlignBoxLeft(MiniMenuButton&) {
    AlignBox("Left", History::RunKind::LeftAligned);
}

void CanvasTextControl::AlignBoxRight(MiniMenuButton&) {
    AlignBox("Right", History::RunKind::RightAligned);
}

void CanvasTextControl::AlignBoxBottom(MiniMenuButton&) {
    AlignBox("Bottom", History::RunKind::BottomAligned);
}

void CanvasTextControl::AlignBoxTop(MiniMenuButton&) {
    AlignBox("Top", History::RunKind::TopAligned);
}

void CanvasTextControl::BringToFront(MiniMenuButton& button) {
    const auto& menu = Menu();
    if (!menu)
        return;
    if (mDropDown && mDropDown->IdString() == kLayeringTag) {
        SetDropDown(nullptr);
        return;
    }
    auto panel = std::make_shared<SubMenuPanel>(false);
    SetDropDown(panel);
    panel->SetIdString(kLayeringTag);
    panel->SetTop(menu->Height() + 3);
    panel->SetWidth(160);
    // Centred under the button, its right edge kept a menu height and a gap before the menu's end,
    // never left of the menu.
    const int most = menu->Width() - menu->Spacing() - menu->Height() - 160;
    const int centred = platform::TruncateToInt32(button.Left() + button.Width() / 2.0 - 80);
    panel->SetLeft(std::max(0, std::min(most, centred)));
    panel->AddButton(kMoveForward, Command(&CanvasTextControl::MoveForward), "");
    panel->AddButton(kMoveBackward, Command(&CanvasTextControl::MoveBackward), "");
    panel->AddButton(kMoveToFront, Command(&CanvasTextControl::MoveToFront), "");
    panel->AddButton(kMoveToBack, Command(&CanvasTextControl::MoveToBack), "");
}

void CanvasTextControl::Reorder(TextTool::Layering move) {
    SetDropDown(nullptr);
    if (const auto tool = Tool(); tool && ItemCanvas()->Page())
        tool->Reorder(move);
    // The canvas under the box repaints in the new order.
    Invalidate();
}

void CanvasTextControl::MoveForward(SubMenuButton&) {
    Reorder(TextTool::Layering::Forward);
}

void CanvasTextControl::MoveBackward(SubMenuButton&) {
    Reorder(TextTool::Layering::Backward);
}

void CanvasTextControl::MoveToFront(SubMenuButton&) {
    Reorder(TextTool::Layering::ToFront);
}

void CanvasTextControl::MoveToBack(SubMenuButton&) {
    Reorder(TextTool::Layering::ToBack);
}
