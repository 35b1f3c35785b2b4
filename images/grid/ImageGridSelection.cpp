// The grid's selection: which cells a click, a Control, Command or Shift click, a double click or
// select-all leaves selected in each of the four modes, in which order, and when the owner hears
// of it. Each cell keeps its own mark; the grid keeps the ordered list.
#include "images/grid/GridSelection.h"
#include "images/grid/ImageGridControl.h"

#include "platform/Desktop.h"

#include <algorithm>

bool ImageGridControl::CommandHeld() {
    const auto held = platform::HeldModifierKeys();
    return held.Command || held.Control;
}

bool ImageGridControl::ShiftHeld() {
    return platform::HeldModifierKeys().Shift;
}

bool ImageGridControl::OptionHeld() {
    return platform::HeldModifierKeys().Option;
}

bool ImageGridControl::IsShown(const CellRef& cell) const {
    const auto& shown = mScrollPanel->Children();
    return cell && std::find(shown.begin(), shown.end(), cell) != shown.end();
}

void ImageGridControl::MakeCurrent(const CellRef& cell) {
    if (mCurrentItem)
        mCurrentItem->SetIsCurrentItem(false);
    cell->SetIsCurrentItem(true);
    mCurrentItem = cell;
}

void ImageGridControl::HandleThumbSelectedChanged(Cell& cell) {
    mPriorSelections = mSelectedItems;
    using Mode = GlobalDefs::EnumListSelectionMode;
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

void ImageGridControl::HandleThumbSelectedChangedNormal(Cell& cell) {
    const auto ref = Shared(cell);
    if (mSelectionMode == GlobalDefs::EnumListSelectionMode::Single)
        SelectSingle(ref);
    else if (CommandHeld())
        AppendSelection(ref);
    else if (ShiftHeld())
        SelectRange(ref);
    else
        SelectSingle(ref);
    FinishSelectionChange(ref);
}

void ImageGridControl::FinishSelectionChange(const CellRef& cell) {
    // The changed cell becomes the anchor (when it ended selected) and the current item.
    mLastSelected = cell->IsItemSelected() ? cell : nullptr;
    MakeCurrent(cell);
    RaiseSelectionsChanged();
    Invalidate();
}

void ImageGridControl::HandleThumbSelectedChangedConstrained(Cell& cell) {
    const auto ref = Shared(cell);
    if (CommandHeld())
        AppendSelectionConstrained(ref);
    else if (ShiftHeld())
        SelectRangeConstrained(ref);
    else
        SelectSingleConstrained(ref);
    FinishSelectionChange(ref);
}

void ImageGridControl::AppendSelection(const CellRef& cell) {
    GridSelection::Append(mSelectedItems, cell);
}

void ImageGridControl::AppendSelectionConstrained(const CellRef& cell) {
    GridSelection::AppendConstrained(mSelectedItems, cell, mCurrentItem, MaxSelections);
}

void ImageGridControl::SelectSingle(const CellRef& cell) {
    GridSelection::Single(mSelectedItems, cell, mScrollPanel->Children());
    Invalidate();
}

void ImageGridControl::SelectSingleConstrained(const CellRef& cell) {
    GridSelection::SingleConstrained(mSelectedItems, cell, mCurrentItem, MaxSelections);
}

void ImageGridControl::SelectRange(const CellRef& cell) {
    GridSelection::Range(mSelectedItems, cell, mLastSelected, mScrollPanel->Children());
}

void ImageGridControl::SelectRangeConstrained(const CellRef& cell) {
    // The cells nearest the click are kept; the anchor may fall outside.
    GridSelection::Range(mSelectedItems, cell, mLastSelected, mScrollPanel->Children(),
                         std::optional<std::int32_t>(MaxSelections));
}

void ImageGridControl::RemoveSelection(const CellRef& cell) {
    GridSelection::Remove(mSelectedItems, cell);
}

void ImageGridControl::ClearSelections() {
    // Listed cells that are not shown (those a drag added from the groups) lose their marks too:
    // shown again later, they would look selected without being so.
    GridSelection::Clear(mSelectedItems, mScrollPanel->Children());
}

void ImageGridControl::CleanupSelections() {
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

void ImageGridControl::SelectAll() {
    if (mSelectionMode != GlobalDefs::EnumListSelectionMode::Normal)
        return;
    GridSelection::All(mSelectedItems, mScrollPanel->Children());
    RaiseSelectionsChanged();
}

void ImageGridControl::SelectItem(const CellRef& cell) {
    if (cell)
        cell->SetSelected(true);
}

void ImageGridControl::SelectItem(const std::shared_ptr<Image>& image) {
    SelectItem(GetContainterForItem(image));
}

ImageGridControl::CellList ImageGridControl::GetSelectedItems() const {
    return mSelectedItems;
}

void ImageGridControl::RaiseSelectionsChanged() {
    const CellList copy = mSelectedItems;
    mSelectionsChanged.Raise(*this, copy);
}

void ImageGridControl::HandleItemClicked(Cell& cell) {
    const auto ref = Shared(cell);
    SetHasFocus(true);
    mItemClicked.Raise(*this, ref);
}

void ImageGridControl::HandleItemDoubleClicked(Cell& cell) {
    const auto ref = Shared(cell);
    GridSelection::RestorePrior(mSelectedItems, mPriorSelections, ref, mScrollPanel->Children());
    Invalidate();
    RaiseSelectionsChanged();
    mItemDoubleClicked.Raise(*this, ref);
}
