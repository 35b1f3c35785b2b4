// The grid's current item and its keys: the arrows move the current item over the row map
// (left and right wrap within the row, up and down never wrap), Return selects it and Command-A
// or Control-A select everything.
#include "images/grid/GridRows.h"
#include "images/grid/ImageGridControl.h"

#include "core/log/AppLog.h"
#include "platform/SurfaceHost.h"

#include <string>

void ImageGridControl::SetCurrentItem(const CellRef& cell) {
    SetCurrentItem(cell, SelectOnNavigation);
}

void ImageGridControl::SetCurrentItem(const CellRef& cell, bool select) {
    if (!cell)
        return;
    if (select)
        SelectItem(cell); // the click rules make it current
    else
        MakeCurrent(cell);
    ScrollToItem(cell);
}

void ImageGridControl::SetCurrentItem(const std::shared_ptr<Image>& image) {
    SetCurrentItem(image, SelectOnNavigation);
}

void ImageGridControl::SetCurrentItem(const std::shared_ptr<Image>& image, bool select) {
    if (const auto cell = GetContainterForItem(image))
        SetCurrentItem(cell, select);
}

void ImageGridControl::MoveCurrentTo(const CellRef& cell) {
    SetCurrentItem(cell);
}

void ImageGridControl::SetCurrentToHome() {
    if (mCurrentItem)
        mCurrentItem->SetIsCurrentItem(false);
    const auto first = mItemPositionMap.find(0);
    if (first == mItemPositionMap.end() || first->second.empty())
        return;
    mCurrentItem = first->second.front();
    mCurrentItem->SetIsCurrentItem(true);
}

void ImageGridControl::MoveCurrent(GridRows::Move move) {
    // The first move only finds the first cell; it selects nothing, whatever SelectOnNavigation
    // says.
    if (!mCurrentItem) {
        SetCurrentToHome();
        ScrollToItem(mCurrentItem);
        return;
    }
    if (const auto target = GridRows::Target(mItemPositionMap, mCurrentItem->X(), mCurrentItem->Y(), move)) {
        MoveCurrentTo(target);
        Invalidate();
    }
}

void ImageGridControl::MoveLeft() {
    MoveCurrent(GridRows::Move::Left);
}

void ImageGridControl::MoveRight() {
    MoveCurrent(GridRows::Move::Right);
}

void ImageGridControl::MoveUp() {
    MoveCurrent(GridRows::Move::Up);
}

void ImageGridControl::MoveDown() {
    MoveCurrent(GridRows::Move::Down);
}

bool ImageGridControl::Event_KeyDown(const KeyEvent& e) {
    if (RequireFocusForHotKeys && !HasFocus())
        return false;
    const std::int32_t code = e.CharCode();
    AppLog::Info(this, e.Key);
    AppLog::Info(this, std::to_string(code));
    const bool strip = LayoutMode == 2;
    switch (code) {
    case platform::KeyCodes::kLeft:
        MoveLeft();
        return true;
    case platform::KeyCodes::kRight:
        MoveRight();
        return true;
    case platform::KeyCodes::kUp:
    case platform::KeyCodes::kDown:
        // A strip has one row: the key goes on to the objects behind it.
        if (strip) {
            Invalidate();
            return false;
        }
        if (code == platform::KeyCodes::kUp)
            MoveUp();
        else
            MoveDown();
        return true;
    case platform::KeyCodes::kReturn:
        if (mCurrentItem && !(mCurrentItem->IsItemSelected() && !ClickDeselects)) {
            SelectItem(mCurrentItem);
            Invalidate();
        } else if (!mCurrentItem) {
            Invalidate();
        }
        return false;
    default:
        break;
    }
    const bool commandA = e.Has(GlobalDefs::EnumKeyboardModifier::Command) && (e.Key == "a" || e.Key == "A");
    if (commandA || code == kControlA) {
        SelectAll();
        return true;
    }
    Invalidate();
    return false;
}
