// The text control's box alignment row and layering panel: where the text box stands on the page,
// and where it lies among the page's items.
#include "canvas/controls/CanvasTextControl.h"
#include "canvas/design/OrvixCanvas.h"
#include "core/log/AppLog.h"
#include "model/page/CanvasContent.h"
#include "model/page/CanvasText.h"
#include "model/project/History.h"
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

void CanvasTextControl::AlignBox(const char* key, const char* suffix) {
    if (AppLog::NilTestFailed(this, mHandledTextBox, "HandledTextBox"))
        return;
    const auto canvas = ItemCanvas();
    if (AppLog::NilTestFailed(this, canvas, "HandledTextBox.ParentCanvas"))
        return;
    History::Record(Described(suffix));
    SetDropIconMenu(nullptr);
    SetDropDown(nullptr);
    // The canvas places the overlay again once the box has moved.
    canvas->Aligning().AlignChild(mHandledTextBox, key);
}

void CanvasTextControl::AlignBoxCenter(MiniMenuButton&) {
    AlignBox("Center", " Centered");
}

void CanvasTextControl::AlignBoxCenterH(MiniMenuButton&) {
    AlignBox("CenterH", " Centered Horizontally");
}

void CanvasTextControl::AlignBoxCenterV(MiniMenuButton&) {
    AlignBox("CenterV", " Centered Vertically");
}

void CanvasTextControl::AlignBoxLeft(MiniMenuButton&) {
    AlignBox("Left", " Left Aligned");
}

void CanvasTextControl::AlignBoxRight(MiniMenuButton&) {
    AlignBox("Right", " Right Aligned");
}

void CanvasTextControl::AlignBoxBottom(MiniMenuButton&) {
    AlignBox("Bottom", " Bottom Aligned");
}

void CanvasTextControl::AlignBoxTop(MiniMenuButton&) {
    AlignBox("Top", " Top Aligned");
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

void CanvasTextControl::Reorder(bool (*allowed)(std::size_t place, std::size_t count),
                                std::size_t (*to)(std::size_t place, std::size_t count)) {
    SetDropDown(nullptr);
    const auto canvas = ItemCanvas();
    const auto page = canvas ? canvas->Page() : nullptr;
    if (page) {
        auto& children = page->Children;
        const auto found = std::find(children.begin(), children.end(), mHandledTextBox);
        if (found != children.end()) {
            const auto place = static_cast<std::size_t>(found - children.begin());
            const auto count = children.size();
            if (allowed(place, count)) {
                History::Record("");
                const auto item = *found;
                children.erase(found);
                children.insert(children.begin() + static_cast<std::ptrdiff_t>(to(place, count)), item);
                item->Invalidate();
            }
        }
    }
    // The canvas under the box repaints in the new order.
    Invalidate();
}

void CanvasTextControl::MoveForward(SubMenuButton&) {
    Reorder([](std::size_t i, std::size_t n) { return i + 1 < n; },
            [](std::size_t i, std::size_t) { return i + 1; });
}

void CanvasTextControl::MoveBackward(SubMenuButton&) {
    Reorder([](std::size_t i, std::size_t) { return i > 0; },
            [](std::size_t i, std::size_t) { return i - 1; });
}

void CanvasTextControl::MoveToFront(SubMenuButton&) {
    Reorder([](std::size_t i, std::size_t n) { return i + 1 < n; },
            [](std::size_t, std::size_t n) { return n - 1; });
}

void CanvasTextControl::MoveToBack(SubMenuButton&) {
    Reorder([](std::size_t i, std::size_t) { return i > 0; },
            [](std::size_t, std::size_t) { return std::size_t{0}; });
}
