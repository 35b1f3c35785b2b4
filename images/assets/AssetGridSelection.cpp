// The asset grid's selection and keys: which cells a click, a Control or Shift click, a double
// click or select-all leaves selected in each of the four modes, in which order, and when the
// owner hears of it; and the arrow keys over the rows of the latest layout.
#include "images/assets/AssetDataTemplate.h"
#include "images/assets/AssetGridControl.h"
#include "images/grid/GridRows.h"
#include "images/grid/GridSelection.h"

#include "core/log/AppLog.h"
#include "platform/Desktop.h"
#include "platform/SurfaceHost.h"

#include <algorithm>
#include <string>

namespace {

using CellRef = AssetGridControl::CellRef;
using CellList = AssetGridControl::CellList;
using Mode = GlobalDefs::EnumListSelectionMode;

bool CommandHeld() {
    const auto held = platform::HeldModifierKeys();
    return held.Command || held.Control;
}

bool ShiftHeld() {
    return platform::HeldModifierKeys().Shift;
}

} // namespace

bool AssetGridControl::IsShown(const CellRef& cell) const {
    const auto& shown = mScrollPanel->Children();
    return cell && std::find(shown.begin(), shown.end(), cell) != shown.end();
}

void AssetGridControl::MakeCurrent(const CellRef& cell) {
    if (mCurrentItem)
        mCurrentItem->SetIsCurrentItem(false);
    cell->SetIsCurrentItem(true);
    mCurrentItem = cell;
}

void AssetGridControl::HandleThumbSelectedChanged(Cell& cell) {
    mPriorSelections = mSelectedItems;
    const bool selectsNothing =
        mSelectionMode == Mode::None || (mSelectionMode == Mode::Constrained && MaxSelections == 0);
    if (selectsNothing) {
        if (cell.IsItemSelected())
            cell.DeselectItem();
    } else if (mSelectionMode == Mode::Constrained) {
        HandleThumbSelectedChangedConstrained(cell);
    } else {
        HandleThumbSelectedChangedNormal(cell);
    }
    SetHasFocus(true);
}

void AssetGridControl::HandleThumbSelectedChangedNormal(Cell& cell) {
    const auto ref = Shared(cell);
    if (mSelectionMode == Mode::Single)
        SelectSingle(ref);
    else if (CommandHeld())
        AppendSelection(ref);
    else if (ShiftHeld())
        SelectRange(ref);
    else
        SelectSingle(ref);
    FinishSelectionChange(ref);
}

void AssetGridControl::HandleThumbSelectedChangedConstrained(Cell& cell) {
    // Shift adds as Control does: this mode selects no ranges.
    const auto ref = Shared(cell);
    if (CommandHeld() || ShiftHeld())
        AppendSelectionConstrained(ref);
    else
        SelectSingleConstrained(ref);
    FinishSelectionChange(ref);
}

void AssetGridControl::FinishSelectionChange(const CellRef& cell) {
    mLastSelected = cell->IsItemSelected() ? cell : nullptr;
    MakeCurrent(cell);
    RaiseSelectionsChanged();
    Invalidate();
}

void AssetGridControl::AppendSelection(const CellRef& cell) {
    GridSelection::Append(mSelectedItems, cell);
}

void AssetGridControl::AppendSelectionConstrained(const CellRef& cell) {
    GridSelection::AppendConstrained(mSelectedItems, cell, mCurrentItem, MaxSelections);
}

void AssetGridControl::SelectSingle(const CellRef& cell) {
    GridSelection::Single(mSelectedItems, cell, mScrollPanel->Children());
    Invalidate();
}

void AssetGridControl::SelectSingleConstrained(const CellRef& cell) {
    GridSelection::SingleConstrained(mSelectedItems, cell, mCurrentItem, MaxSelections);
}

void AssetGridControl::SelectRange(const CellRef& cell) {
    GridSelection::Range(mSelectedItems, cell, mLastSelected, mScrollPanel->Children());
}

void AssetGridControl::SelectRangeConstrained(const CellRef& cell) {
    GridSelection::Range(mSelectedItems, cell, mLastSelected, mScrollPanel->Children(),
                         std::optional<std::int32_t>(MaxSelections));
}

void AssetGridControl::RemoveSelection(const CellRef& cell) {
    GridSelection::Remove(mSelectedItems, cell);
}

void AssetGridControl::ClearSelections() {
    GridSelection::Clear(mSelectedItems, mScrollPanel->Children());
}

void AssetGridControl::CleanupSelections() {
    // A selected cell that is no longer shown would be dragged or acted on unseen.
    const auto hidden = [this](const CellRef& cell) { return !IsShown(cell); };
    for (const auto& cell : mSelectedItems)
        if (hidden(cell))
            cell->DeselectItem();
    std::erase_if(mSelectedItems, hidden);
}

void AssetGridControl::SelectAll() {
    if (mSelectionMode != Mode::Normal)
        return;
    GridSelection::All(mSelectedItems, mScrollPanel->Children());
    RaiseSelectionsChanged();
}

void AssetGridControl::SelectItem(const CellRef& cell) {
    if (cell)
        cell->SetSelected(true);
}

void AssetGridControl::SelectItem(const std::shared_ptr<Image>& image) {
    if (image)
        SelectItem(GetContainterForItem(image));
}

void AssetGridControl::RaiseSelectionsChanged() {
    const CellList copy = mSelectedItems;
    mSelectionsChanged.Raise(*this, copy);
}

void AssetGridControl::HandleItemClicked(Cell& cell) {
    const auto ref = Shared(cell);
    SetHasFocus(true);
    mItemClicked.Raise(*this, ref);
}

void AssetGridControl::HandleItemDoubleClicked(Cell& cell) {
    const auto ref = Shared(cell);
    GridSelection::RestorePrior(mSelectedItems, mPriorSelections, ref, mScrollPanel->Children());
    Invalidate();
    RaiseSelectionsChanged();
    mItemDoubleClicked.Raise(*this, ref);
}

// --- Current item and keys -----------------------------------------------------------------------

void AssetGridControl::SetCurrentItem(const CellRef& cell) {
    SetCurrentItem(cell, SelectOnNavigation);
}

void AssetGridControl::SetCurrentItem(const CellRef& cell, bool select) {
    if (!cell)
        return;
    if (select)
        SelectItem(cell); // the click rules make it current
    else
        MakeCurrent(cell);
    ScrollToItem(cell);
}

void AssetGridControl::MoveCurrentTo(const CellRef& cell) {
    SetCurrentItem(cell);
}

void AssetGridControl::SetCurrentToHome() {
    if (mCurrentItem)
        mCurrentItem->SetIsCurrentItem(false);
    mCurrentItem = nullptr;
    const auto first = mItemPositionMap.find(0);
    if (first == mItemPositionMap.end() || first->second.empty())
        return;
    MakeCurrent(first->second.front());
}

void AssetGridControl::MoveCurrent(GridRows::Move move) {
    // The first move only finds the first cell; it selects nothing, whatever SelectOnNavigation
    // says.
    if (!mCurrentItem) {
        SetCurrentToHome();
        ScrollToItem(mCurrentItem);
        if (move == GridRows::Move::Right)
            Invalidate();
        return;
    }
    const auto target = GridRows::Target(mItemPositionMap, mCurrentItem->X(), mCurrentItem->Y(), move);
    if (target) {
        MoveCurrentTo(target);
        Invalidate();
    }
}

void AssetGridControl::MoveLeft() {
    MoveCurrent(GridRows::Move::Left);
}

void AssetGridControl::MoveRight() {
    MoveCurrent(GridRows::Move::Right);
}

void AssetGridControl::MoveUp() {
    MoveCurrent(GridRows::Move::Up);
}

void AssetGridControl::MoveDown() {
    MoveCurrent(GridRows::Move::Down);
}

bool AssetGridControl::Event_KeyDown(const KeyEvent& e) {
    if (RequireFocusForHotKeys && !HasFocus())
        return false;
    const std::int32_t code = e.CharCode();
    AppLog::Info(this, e.Key);
    AppLog::Info(this, std::to_string(code));
    switch (code) {
    case platform::KeyCodes::kLeft:
        MoveLeft();
        return true;
    case platform::KeyCodes::kRight:
        MoveRight();
        return true;
    case platform::KeyCodes::kUp:
        MoveUp();
        return true;
    case platform::KeyCodes::kDown:
        MoveDown();
        return true;
    case platform::KeyCodes::kReturn:
        if (!mCurrentItem) {
            Invalidate();
        } else if (!(mCurrentItem->IsItemSelected() && !ClickDeselects)) {
            SelectItem(mCurrentItem);
            Invalidate();
        }
        return false;
    case kControlA:
        SelectAll();
        return true;
    default:
        Invalidate();
        return false;
    }
}
