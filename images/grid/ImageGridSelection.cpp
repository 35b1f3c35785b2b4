// The grid's selection: which cells a click, a Control, Command or Shift click, a double click or
// select-all leaves selected in each of the four modes, in which order, and when the owner hears
// of it. Each cell keeps its own mark; the grid keeps the ordered list.
#include "images/grid/ImageGridControl.h"

#include "platform/Desktop.h"

#include <algorithm>

namespace {

using CellRef = ImageGridControl::CellRef;
using CellList = ImageGridControl::CellList;

bool Listed(const CellList& cells, const CellRef& cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

} // namespace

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
    // The click has flipped the mark already; the list follows it.
    const bool listed = Listed(mSelectedItems, cell);
    if (cell->IsItemSelected() && !listed)
        mSelectedItems.push_back(cell);
    else if (!cell->IsItemSelected() && listed)
        std::erase(mSelectedItems, cell);
}

void ImageGridControl::AppendSelectionConstrained(const CellRef& cell) {
    if (static_cast<std::int32_t>(mSelectedItems.size()) >= MaxSelections && mCurrentItem)
        RemoveSelection(mCurrentItem);
    AppendSelection(cell);
}

void ImageGridControl::SelectSingle(const CellRef& cell) {
    // Judged before anything is cleared: a plain click on one of several selected cells leaves
    // it selected alone, even where the click took its mark away.
    const bool keep = cell->IsItemSelected() || mSelectedItems.size() >= 2;
    ClearSelections();
    if (keep) {
        cell->SelectItem();
        mSelectedItems = {cell};
    }
    Invalidate();
}

void ImageGridControl::SelectSingleConstrained(const CellRef& cell) {
    if (static_cast<std::int32_t>(mSelectedItems.size()) < MaxSelections) {
        AppendSelection(cell);
        return;
    }
    const bool keep = cell->IsItemSelected() || mSelectedItems.size() >= 2;
    RemoveSelection(cell);
    if (mCurrentItem)
        RemoveSelection(mCurrentItem);
    if (keep) {
        cell->SelectItem();
        mSelectedItems.push_back(cell);
    }
}

void ImageGridControl::SelectRange(const CellRef& cell) {
    SelectRangeUpTo(cell, std::nullopt);
}

void ImageGridControl::SelectRangeConstrained(const CellRef& cell) {
    // The cells nearest the click are kept; the anchor may fall outside.
    SelectRangeUpTo(cell, MaxSelections);
}

void ImageGridControl::SelectRangeUpTo(const CellRef& cell, std::optional<std::int32_t> limit) {
    const auto& shown = mScrollPanel->Children();
    const auto anchor = std::find(shown.begin(), shown.end(), mLastSelected);
    const auto clicked = std::find(shown.begin(), shown.end(), cell);
    // An anchor that a filter has taken out of the layout counts as none.
    if (!mLastSelected || anchor == shown.end() || clicked == shown.end()) {
        SelectSingle(cell);
        return;
    }
    ClearSelections();
    if (anchor == clicked) {
        cell->SelectItem();
        SelectSingle(cell);
        return;
    }
    const auto from = clicked - shown.begin();
    const auto to = anchor - shown.begin();
    const auto step = from < to ? 1 : -1;
    for (auto i = from;; i += step) {
        const auto next = std::static_pointer_cast<Cell>(shown[static_cast<std::size_t>(i)]);
        next->SelectItem();
        mSelectedItems.push_back(next);
        if (i == to || (limit && static_cast<std::int32_t>(mSelectedItems.size()) >= *limit))
            break;
    }
}

void ImageGridControl::RemoveSelection(const CellRef& cell) {
    if (!cell)
        return;
    cell->DeselectItem();
    std::erase(mSelectedItems, cell);
}

void ImageGridControl::ClearSelections() {
    // Listed cells that are not shown (those a drag added from the groups) lose their marks too:
    // shown again later, they would look selected without being so.
    for (const auto& cell : mSelectedItems)
        cell->DeselectItem();
    mSelectedItems.clear();
    for (const auto& child : mScrollPanel->Children())
        if (const auto cell = std::dynamic_pointer_cast<Cell>(child))
            cell->DeselectItem();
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
    mSelectedItems.clear();
    for (const auto& child : mScrollPanel->Children())
        if (const auto cell = std::dynamic_pointer_cast<Cell>(child)) {
            cell->SelectItem();
            mSelectedItems.push_back(cell);
        }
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
    ClearSelections();
    for (const auto& prior : mPriorSelections)
        if (!Listed(mSelectedItems, prior)) {
            prior->SelectItem();
            mSelectedItems.push_back(prior);
        }
    ref->SelectItem();
    if (!Listed(mSelectedItems, ref))
        mSelectedItems.push_back(ref);
    Invalidate();
    RaiseSelectionsChanged();
    mItemDoubleClicked.Raise(*this, ref);
}
