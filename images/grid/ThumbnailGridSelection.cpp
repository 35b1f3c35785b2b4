// The grid's selection and keys: which cells a click, a Control, Command or Shift click, a double
// click or select-all leaves selected in each of the four modes, in which order, and when the
// owner hears of it; and the arrow keys over the rows of the latest layout. Each cell keeps its
// own mark; the grid keeps the ordered list.
#include "images/grid/GridSelection.h"
#include "images/grid/ThumbnailGridControl.h"

#include "core/log/AppLog.h"
#include "platform/Desktop.h"
#include "platform/SurfaceHost.h"

#include <algorithm>
#include <string>

namespace {

using Mode = GlobalDefs::EnumListSelectionMode;

bool CommandHeld() {
    const auto held = platform::HeldModifierKeys();
    return held.Command || held.Control;
}

bool ShiftHeld() {
    return platform::HeldModifierKeys().Shift;
}

} // namespace

bool ThumbnailGridControl::IsShown(const CellRef& cell) const {
    const auto& shown = mScrollPanel->Children();
    return cell && std::find(shown.begin(), shown.end(), cell) != shown.end();
}

void ThumbnailGridControl::MakeCurrent(const CellRef& cell) {
    if (mCurrentItem)
        mCurrentItem->SetIsCurrentItem(false);
    cell->SetIsCurrentItem(true);
    mCurrentItem = cell;
}

void ThumbnailGridControl::HandleThumbSelectedChanged(Cell& cell) {
    MakeDeferredCells(); // a range runs over every cell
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

void ThumbnailGridControl::HandleThumbSelectedChangedNormal(Cell& cell) {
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

void ThumbnailGridControl::HandleThumbSelectedChangedConstrained(Cell& cell) {
    const auto ref = Shared(cell);
    const bool range = ConstrainedShiftSelectsRange();
    if (CommandHeld() || (ShiftHeld() && !range))
        AppendSelectionConstrained(ref);
    else if (ShiftHeld())
        SelectRangeConstrained(ref);
    else
        SelectSingleConstrained(ref);
    FinishSelectionChange(ref);
}

void ThumbnailGridControl::FinishSelectionChange(const CellRef& cell) {
    // The changed cell becomes the anchor (when it ended selected) and the current item.
    mLastSelected = cell->IsItemSelected() ? cell : nullptr;
    MakeCurrent(cell);
    RaiseSelectionsChanged();
    Invalidate();
}

void ThumbnailGridControl::AppendSelection(const CellRef& cell) {
    GridSelection::Append(mSelectedItems, cell);
}

void ThumbnailGridControl::AppendSelectionConstrained(const CellRef& cell) {
    GridSelection::AppendConstrained(mSelectedItems, cell, mCurrentItem, MaxSelections);
}

void ThumbnailGridControl::SelectSingle(const CellRef& cell) {
    GridSelection::Single(mSelectedItems, cell, mScrollPanel->Children());
    Invalidate();
}

void ThumbnailGridControl::SelectSingleConstrained(const CellRef& cell) {
    GridSelection::SingleConstrained(mSelectedItems, cell, mCurrentItem, MaxSelections);
}

void ThumbnailGridControl::SelectRange(const CellRef& cell) {
    GridSelection::Range(mSelectedItems, cell, mLastSelected, mScrollPanel->Children());
}

void ThumbnailGridControl::SelectRangeConstrained(const CellRef& cell) {
    // The cells nearest the click are kept; the anchor may fall outside.
    GridSelection::Range(mSelectedItems, cell, mLastSelected, mScrollPanel->Children(),
                         std::optional<std::int32_t>(MaxSelections));
}

void ThumbnailGridControl::RemoveSelection(const CellRef& cell) {
    GridSelection::Remove(mSelectedItems, cell);
}

void ThumbnailGridControl::ClearSelections() {
    // Listed cells that are not shown (those a drag added from the groups) lose their marks too:
    // shown again later, they would look selected without being so.
    GridSelection::Clear(mSelectedItems, mScrollPanel->Children());
}

void ThumbnailGridControl::CleanupSelections() {
    // A cell the filter hides, or that a new image list left behind, can be neither selected,
    // the anchor nor the current item: the owner would act on images it does not see.
    const auto hidden = [this](const CellRef& cell) { return !IsShown(cell); };
    bool changed = false;
    for (const auto& cell : mSelectedItems)
        if (hidden(cell)) {
            cell->DeselectItem();
            changed = true;
        }
    std::erase_if(mSelectedItems, hidden);
    std::erase_if(mPriorSelections, hidden);
    if (mLastSelected && hidden(mLastSelected))
        mLastSelected = nullptr;
    if (mCurrentItem && hidden(mCurrentItem)) {
        mCurrentItem->SetIsCurrentItem(false);
        mCurrentItem = nullptr;
    }
    if (changed)
        RaiseSelectionsChanged();
}

void ThumbnailGridControl::SelectAll() {
    if (mSelectionMode != Mode::Normal)
        return;
    MakeDeferredCells();
    GridSelection::All(mSelectedItems, mScrollPanel->Children());
    RaiseSelectionsChanged();
}

void ThumbnailGridControl::SelectItem(const CellRef& cell) {
    if (cell)
        cell->SetSelected(true);
}

void ThumbnailGridControl::SelectItem(const std::shared_ptr<Image>& image) {
    MakeDeferredCells();
    SelectItem(GetContainterForItem(image));
}

ThumbnailGridControl::CellList ThumbnailGridControl::GetSelectedItems() const {
    return mSelectedItems;
}

void ThumbnailGridControl::RaiseSelectionsChanged() {
    const CellList copy = mSelectedItems;
    mSelectionsChanged.Raise(*this, copy);
}

void ThumbnailGridControl::HandleItemClicked(Cell& cell) {
    const auto ref = Shared(cell);
    SetHasFocus(true);
    mItemClicked.Raise(*this, ref);
}

void ThumbnailGridControl::HandleItemDoubleClicked(Cell& cell) {
    const auto ref = Shared(cell);
    MakeDeferredCells();
    GridSelection::RestorePrior(mSelectedItems, mPriorSelections, ref, mScrollPanel->Children());
    Invalidate();
    RaiseSelectionsChanged();
    mItemDoubleClicked.Raise(*this, ref);
}

// --- Current item and keys -----------------------------------------------------------------------

void ThumbnailGridControl::SetCurrentItem(const CellRef& cell) {
    SetCurrentItem(cell, SelectOnNavigation);
}

void ThumbnailGridControl::SetCurrentItem(const CellRef& cell, bool select) {
    if (!cell)
        return;
    if (select)
        SelectItem(cell); // the click rules make it current
    else
        MakeCurrent(cell);
    ScrollToItem(cell);
}

void ThumbnailGridControl::SetCurrentItem(const std::shared_ptr<Image>& image) {
    SetCurrentItem(image, SelectOnNavigation);
}

void ThumbnailGridControl::SetCurrentItem(const std::shared_ptr<Image>& image, bool select) {
    MakeDeferredCells();
    if (const auto cell = GetContainterForItem(image))
        SetCurrentItem(cell, select);
}

void ThumbnailGridControl::MoveCurrentTo(const CellRef& cell) {
    SetCurrentItem(cell);
}

void ThumbnailGridControl::SetCurrentToHome() {
    if (mCurrentItem)
        mCurrentItem->SetIsCurrentItem(false);
    mCurrentItem = nullptr;
    const auto first = mItemPositionMap.find(0);
    if (first == mItemPositionMap.end() || first->second.empty())
        return;
    MakeCurrent(first->second.front());
}

void ThumbnailGridControl::MoveCurrent(GridRows::Move move) {
    MakeDeferredCells();
    // The first move only finds the first cell; it selects nothing, whatever SelectOnNavigation
    // says.
    if (!mCurrentItem) {
        SetCurrentToHome();
        ScrollToItem(mCurrentItem);
        Invalidate();
        return;
    }
    if (const auto target = GridRows::Target(mItemPositionMap, mCurrentItem->X(), mCurrentItem->Y(), move)) {
        MoveCurrentTo(target);
        Invalidate();
    }
}

void ThumbnailGridControl::MoveLeft() {
    MoveCurrent(GridRows::Move::Left);
}

void ThumbnailGridControl::MoveRight() {
    MoveCurrent(GridRows::Move::Right);
}

void ThumbnailGridControl::MoveUp() {
    MoveCurrent(GridRows::Move::Up);
}

void ThumbnailGridControl::MoveDown() {
    MoveCurrent(GridRows::Move::Down);
}

bool ThumbnailGridControl::Event_KeyDown(const KeyEvent& e) {
    if (RequireFocusForHotKeys && !HasFocus())
        return false;
    const std::int32_t code = e.Named();
    AppLog::Info(this, e.Described());
    switch (code) {
    case platform::KeyCodes::kLeft:
        MoveLeft();
        return true;
    case platform::KeyCodes::kRight:
        MoveRight();
        return true;
    case platform::KeyCodes::kUp:
    case platform::KeyCodes::kDown:
        if (PassesVerticalKeys()) {
            Invalidate();
            return false;
        }
        if (code == platform::KeyCodes::kUp)
            MoveUp();
        else
            MoveDown();
        return true;
    case platform::KeyCodes::kReturn:
        // The key goes on to the owner, which acts on the choice (the film strip places it). A
        // choice holding the current item is the photographer's (a click, a Shift range,
        // Control-clicks, select-all) and stands whole; a current item the arrows moved to alone
        // is chosen as a click would choose it.
        if (mCurrentItem && !mCurrentItem->IsItemSelected())
            SelectItem(mCurrentItem);
        Invalidate();
        return false;
    default:
        break;
    }
    // Command-A or Control-A; Home (whose code a control character would share) moves nothing.
    if (e.IsCommandChord('a')) {
        SelectAll();
        return true;
    }
    Invalidate();
    return false;
}
