#include "ui/lists/FlatUIListBox.h"

#include "core/extensions/SortExtensions.h"
#include "core/types/FException.h"
#include "core/types/IComparer.h"
#include "platform/Numbers.h"
#include "platform/SurfaceHost.h"
#include "ui/core/ScopedFlag.h"
#include "ui/lists/ISelectable.h"
#include "ui/widgets/FlatUIScrollbar.h"

#include <algorithm>
#include <cstdlib>

using platform::Point;

namespace {

constexpr int kBarThickness = 10;
constexpr int kBarInset = 2;

std::shared_ptr<ListItem> SharedRow(ListItem& row) {
    return std::static_pointer_cast<ListItem>(row.shared_from_this());
}

void EnsureOpen(const std::shared_ptr<FlatUIObject>& panel) {
    if (!panel)
        throw FException("The list box has no rows before it is added to a parent");
}

} // namespace

FlatUIListBox::FlatUIListBox() {
    SetBorderColor(0x555555);
}

// --- Items -------------------------------------------------------------------------------------

void FlatUIListBox::Add(const std::shared_ptr<FlatUIControl>& item) {
    if (!item)
        throw FException("A list box cannot add a missing item");
    mItems.push_back(item);
    if (!AppendRow(item))
        Draw();
    Invalidate();
}

void FlatUIListBox::Insert(int index, const std::shared_ptr<FlatUIControl>& item) {
    if (!item)
        throw FException("A list box cannot insert a missing item");
    if (index < 0 || index > RowCount())
        return;
    mItems.insert(mItems.begin() + index, item);
    Draw();
    Invalidate();
}

std::shared_ptr<FlatUIControl> FlatUIListBox::AtIndex(int index) const {
    if (index < 0 || index >= RowCount())
        return nullptr;
    return mItems[static_cast<std::size_t>(index)];
}

int FlatUIListBox::IndexOf(const std::shared_ptr<FlatUIControl>& item) const {
    const auto it = std::find(mItems.begin(), mItems.end(), item);
    return it == mItems.end() ? -1 : static_cast<int>(it - mItems.begin());
}

void FlatUIListBox::Remove(const std::shared_ptr<FlatUIControl>& item) {
    if (!item)
        throw FException("A list box cannot remove a missing item");
    const auto keep = item;
    if (const auto it = std::find(mItems.begin(), mItems.end(), item); it != mItems.end())
        mItems.erase(it);
    if (const auto found = mItemContainers.find(item.get()); found != mItemContainers.end()) {
        const auto row = found->second;
        mItemContainers.erase(found);
        mShownPositions.erase(row.get());
        // A removed row must not stay selected: SelectedItem would name an item the list no
        // longer has.
        std::erase(mSelectedItems, row);
        row->Close();
    }
    item->Close();
    Draw();
    Invalidate();
}

void FlatUIListBox::Clear() {
    {
        const ScopedFlag batch(mLayingOut);
        for (const auto& item : ItemList(mItems))
            Remove(item);
    }
    Draw();
    Invalidate();
}

void FlatUIListBox::Sort(std::int32_t mode) {
    if (mItems.size() < 2)
        return;
    std::vector<std::shared_ptr<GlobalDefs::IComparer>> comparable;
    comparable.reserve(mItems.size());
    for (const auto& item : mItems) {
        auto comparer = std::dynamic_pointer_cast<GlobalDefs::IComparer>(item);
        if (!comparer)
            return;
        comparable.push_back(std::move(comparer));
    }
    ItemList sorted;
    sorted.reserve(mItems.size());
    for (const auto& comparer : Extensions::MergeSort(comparable, mode))
        sorted.push_back(std::dynamic_pointer_cast<FlatUIControl>(comparer));
    mItems = std::move(sorted);
    Draw();
    Invalidate();
}

// --- Opening, sizing, painting -----------------------------------------------------------------

void FlatUIListBox::Event_Open() {
    InitControls();
}

void FlatUIListBox::InitControls() {
    if (mInitialized)
        return;
    mInitialized = true;
    SetConstrainChildren(true);

    mVerticalScrollbar = std::make_shared<FlatUIScrollbar>();
    mVerticalScrollbar->Reposition({Width() - kBarThickness, kBarInset, kBarThickness, 0});
    mVerticalScrollbar->SetHeight(Height() - kBarInset);
    mVerticalScrollbar->SetLocks(Anchors::Right | Anchors::Bottom | Anchors::Top);
    mVerticalScrollbar->SetVisible(false);
    const std::weak_ptr<FlatUIObject> weakSelf = shared_from_this();
    mVerticalScrollbar->ValueChanged().Add([weakSelf](FlatUIScrollbar&, int value) {
        if (const auto self = std::static_pointer_cast<FlatUIListBox>(weakSelf.lock()))
            self->VerticalScrollValueChanged(value);
    });
    AddChild(mVerticalScrollbar);

    mHorizontalScrollbar = std::make_shared<FlatUIScrollbar>();
    const bool atBottom = mScrollbarPlacement == 0;
    mHorizontalScrollbar->Reposition({kBarInset, atBottom ? Height() - kBarThickness : 0, 0, kBarThickness});
    mHorizontalScrollbar->SetWidth(Width());
    mHorizontalScrollbar->SetLocks(Anchors::Right | Anchors::Left |
                                   (atBottom ? Anchors::Bottom : Anchors::Top));
    mHorizontalScrollbar->SetVisible(false);
    mHorizontalScrollbar->ValueChanged().Add([weakSelf](FlatUIScrollbar&, int value) {
        if (const auto self = std::static_pointer_cast<FlatUIListBox>(weakSelf.lock()))
            self->HorizontalScrollValueChanged(value);
    });
    AddChild(mHorizontalScrollbar);

    mItemsPanel = std::make_shared<FlatUIObject>();
    GenerateItemsPanel();
    AddChild(mItemsPanel);
    // Items added before the list was opened are laid out now.
    Draw();
}

void FlatUIListBox::GenerateItemsPanel() {
    mItemsPanel->Reposition({Padding(), Padding(), 0, 0});
    mItemsPanel->SetWidth(Width() - 2 * Padding());
    mItemsPanel->SetHeight(Height() - 2 * Padding());
    mItemsPanel->SetConstrainChildren(true);
}

void FlatUIListBox::Event_Resized() {
    // The rows and the selection stay; only the places change.
    if (mInitialized) {
        GenerateItemsPanel();
        Draw();
    }
    Invalidate();
}

void FlatUIListBox::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    if (BorderThickness() <= 0)
        return;
    g.SetPenSize(BorderThickness());
    g.SetForeColor(BorderColor());
    g.DrawRect(0, 0, Width(), Height());
}

void FlatUIListBox::DeferRefresh() {
    mRefreshDefered = true;
}

void FlatUIListBox::ResumeRefresh() {
    mRefreshDefered = false;
    Draw();
    Invalidate();
}

void FlatUIListBox::Refilter() {
    Draw();
    Invalidate();
}

void FlatUIListBox::SetFilter(GlobalDefs::FlatUIControlFilterDelegate filter) {
    mFilter = std::move(filter);
    Draw();
    Invalidate();
}

// --- Layout --------------------------------------------------------------------------------------

void FlatUIListBox::Draw() {
    if (!mInitialized || mLayingOut)
        return;
    const ScopedFlag layingOut(mLayingOut);
    if (Horizontal())
        DrawHorizontal();
    else
        DrawVertical();
    mInitialLayoutDone = true;
}

FlatUIListBox::RowList FlatUIListBox::ShowRows() {
    RowList rows;
    rows.reserve(mItems.size());
    mShownPositions.clear();
    for (const auto& item : ItemList(mItems)) {
        if (mFilter && !mFilter(*item))
            continue;
        rows.push_back(GetContainerForItem(item));
        mShownPositions[rows.back().get()] = rows.size();
    }
    SetPanelRows(rows);
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i]->SetBackColor(RowColor(*rows[i], i + 1));
    return rows;
}

// Rows already in the panel in the right order stay there: re-adding every row at each layout
// would reopen thousands of rows to append one.
void FlatUIListBox::SetPanelRows(const RowList& rows) {
    const auto& present = mItemsPanel->Children();
    const bool prefix =
        present.size() <= rows.size() &&
        std::equal(present.begin(), present.end(), rows.begin(),
                   [](const auto& child, const auto& row) { return child.get() == row.get(); });
    std::size_t first = present.size();
    if (!prefix) {
        mItemsPanel->ClearChildren();
        first = 0;
    }
    for (std::size_t i = first; i < rows.size(); ++i)
        mItemsPanel->AddChild(rows[i]);
}

// The shown rows, each at its margin after the previous one along the list's axis, with the extent
// they take; no rows while the refresh is deferred.
FlatUIListBox::StackedRows FlatUIListBox::StackShownRows() {
    if (mRefreshDefered)
        return {};
    StackedRows stacked{ShowRows(), 0};
    for (const auto& row : stacked.rows) {
        if (Horizontal())
            row->SetLeft(row->Margin() + stacked.extent);
        else
            row->SetTop(row->Margin() + stacked.extent);
        stacked.extent += 2 * row->Margin() + (Horizontal() ? row->Width() : row->Height());
    }
    return stacked;
}

void FlatUIListBox::HideBar(FlatUIScrollbar& bar, int& offset) {
    bar.SetVisible(false);
    bar.SetValue(0);
    offset = 0;
}

void FlatUIListBox::DrawVertical() {
    const auto [rows, sum] = StackShownRows();
    if (rows.empty())
        return;
    mContentExtent = sum;
    const auto& last = rows.back();
    last->SetIsSelectable(mSelectionType != SelectionKind::SelectionNone);

    // The panel takes this layout's width before the horizontal range is measured against it: a
    // range measured against the width of the layout before came out a bar's width short.
    mItemsPanel->SetWidth(Height() < sum ? Width() - mVerticalScrollbar->Width() : Width());
    if (Width() < last->Width()) {
        mItemsPanel->SetHeight(Height() - mHorizontalScrollbar->Height());
        mHorizontalScrollbar->SetMaximum(last->Width() + 2 * last->Margin() - mItemsPanel->Width());
        mHorizontalScrollbar->SetPageSize(mItemsPanel->Width());
        mVerticalScrollbar->SetPageSize(mItemsPanel->Height());
        mVerticalScrollbar->SetHeight(mItemsPanel->Height());
        mHorizontalScrollbar->SetVisible(true);
    } else {
        HideBar(*mHorizontalScrollbar, mHorizontalScrollValue);
        mItemsPanel->SetHeight(Height());
    }
    if (Height() < sum) {
        mItemsPanel->SetWidth(Width() - mVerticalScrollbar->Width());
        mVerticalScrollbar->SetMaximum(sum - mItemsPanel->Height());
        mVerticalScrollbar->SetPageSize(mItemsPanel->Height());
        mHorizontalScrollbar->SetPageSize(mItemsPanel->Width());
        mHorizontalScrollbar->SetWidth(mItemsPanel->Width());
        mVerticalScrollbar->SetVisible(true);
    } else {
        HideBar(*mVerticalScrollbar, mVerticalScrollValue);
        mItemsPanel->SetWidth(Width());
    }

    for (const auto& row : rows)
        PlaceRowAcross(*row);
}

void FlatUIListBox::PlaceRowAcross(ListItem& row) {
    row.SetTop(row.Top() - mVerticalScrollValue);
    const int margin = row.Margin();
    switch (row.Item()->HorizontalAlignment()) {
    case UIConstants::HorizontalAlignment::Right:
        row.SetLeft(mItemsPanel->Width() - row.Width() - 2 * margin - mHorizontalScrollValue);
        break;
    case UIConstants::HorizontalAlignment::Center:
        row.SetLeft(platform::TruncateToInt32(mItemsPanel->Width() / 2.0 - row.Width() / 2.0) -
                    mHorizontalScrollValue);
        break;
    default:
        // While scrolled across, left-placed rows start at the offset without their margin.
        row.SetLeft(mHorizontalScrollValue != 0 ? -mHorizontalScrollValue : margin);
        break;
    }
    row.Draw();
}

// An owner filling a list adds its items one by one: laying out every row at each addition would
// make filling quadratic. A row appended to a vertical list that leaves both bars as they were
// (shown or hidden) and the scroll offsets unchanged needs only its own place; anything else
// answers false for the whole layout.
bool FlatUIListBox::AppendRow(const std::shared_ptr<FlatUIControl>& item) {
    if (!mInitialized || !mInitialLayoutDone || mRefreshDefered || mLayingOut || Horizontal())
        return false;
    const std::size_t shownBefore = mItemsPanel->Children().size();
    if (shownBefore == 0 || shownBefore != mShownPositions.size())
        return false;
    if (mFilter && !mFilter(*item))
        return true; // hidden: nothing shown changes
    const ScopedFlag layingOut(mLayingOut);
    const auto row = GetContainerForItem(item);
    const int sum = mContentExtent + 2 * row->Margin() + row->Height();
    const bool acrossOverflows = Width() < row->Width();
    const bool downOverflows = Height() < sum;
    if (acrossOverflows != mHorizontalScrollbar->Visible() || downOverflows != mVerticalScrollbar->Visible())
        return false;
    const int across = mHorizontalScrollValue;
    const int down = mVerticalScrollValue;
    if (acrossOverflows)
        mHorizontalScrollbar->SetMaximum(row->Width() + 2 * row->Margin() - mItemsPanel->Width());
    if (downOverflows)
        mVerticalScrollbar->SetMaximum(sum - mItemsPanel->Height());
    if (across != mHorizontalScrollValue || down != mVerticalScrollValue)
        return false;

    mItemsPanel->AddChild(row);
    mShownPositions[row.get()] = shownBefore + 1;
    row->SetBackColor(RowColor(*row, shownBefore + 1));
    row->SetIsSelectable(mSelectionType != SelectionKind::SelectionNone);
    row->SetTop(mContentExtent + row->Margin());
    mContentExtent = sum;
    PlaceRowAcross(*row);
    return true;
}

void FlatUIListBox::DrawHorizontal() {
    const auto [rows, sum] = StackShownRows();
    if (rows.empty())
        return;
    const auto& last = rows.back();

    if (Height() < last->Height()) {
        mItemsPanel->SetWidth(Width() - mVerticalScrollbar->Width());
        mVerticalScrollbar->SetMaximum(last->Height() + 2 * last->Margin() - mItemsPanel->Height());
        mVerticalScrollbar->SetPageSize(mItemsPanel->Height());
        mVerticalScrollbar->SetVisible(true);
    } else {
        HideBar(*mVerticalScrollbar, mVerticalScrollValue);
        mItemsPanel->SetWidth(Width());
    }
    if (Width() < sum) {
        // The panel starts below the bar's height wherever the bar itself is placed.
        mItemsPanel->SetHeight(Height() - mHorizontalScrollbar->Height());
        mItemsPanel->SetTop(mHorizontalScrollbar->Height());
        mHorizontalScrollbar->SetMaximum(sum - mItemsPanel->Width());
        mHorizontalScrollbar->SetPageSize(mItemsPanel->Width());
        mHorizontalScrollbar->SetVisible(true);
    } else {
        HideBar(*mHorizontalScrollbar, mHorizontalScrollValue);
        mItemsPanel->SetHeight(Height());
        mItemsPanel->SetTop(0);
    }

    for (const auto& row : rows) {
        row->SetLeft(row->Left() - mHorizontalScrollValue);
        row->SetTop(mVerticalScrollValue != 0 ? -mVerticalScrollValue : row->Margin());
        row->Draw();
    }
}

platform::Colour FlatUIListBox::RowColor(const ListItem& row, std::size_t shown) const {
    if (mAlternateRowColors && !row.IsSelected())
        return shown % 2 == 1 ? kOddRowColor : kEvenRowColor;
    if (mTrasparentRowBackground)
        return kTransparentRowColor;
    const bool hovered = row.IsMouseOver() && row.IsSelectable();
    // A selected row under the pointer shows its selection in a vertical list and the hover in a
    // horizontal strip.
    if (!Horizontal() && row.IsSelected())
        return row.SelectedColor();
    if (hovered)
        return row.MouseOverColor();
    if (row.IsSelected())
        return row.SelectedColor();
    return row.UnselectedColor();
}

void FlatUIListBox::ApplyRowColor(ListItem& row) {
    if (mLayingOut)
        return; // the layout colours every row
    if (const auto found = mShownPositions.find(&row); found != mShownPositions.end()) {
        row.SetBackColor(RowColor(row, found->second));
        row.Invalidate();
    }
}

std::shared_ptr<ListItem> FlatUIListBox::GetContainerForItem(const std::shared_ptr<FlatUIControl>& item) {
    EnsureOpen(mItemsPanel);
    if (const auto found = mItemContainers.find(item.get()); found != mItemContainers.end())
        return found->second;
    auto row = std::make_shared<ListItem>(item, mItemsPanel, mOrientation);
    row->SetIsSelectable(mSelectionType != SelectionKind::SelectionNone);
    if (mItemContainerStyle) {
        const auto& style = *mItemContainerStyle;
        row->SetPadding(style.Padding);
        row->SetMargin(style.Margin);
        row->SetBorderColor(style.BorderColor);
        row->SetBorderThickness(style.BorderThickness);
        if (style.SelectionColor != ItemContainerProperties::kNotSet)
            row->SetSelectedColor(style.SelectionColor);
        if (style.UnselectedColor != ItemContainerProperties::kNotSet)
            row->SetUnselectedColor(style.UnselectedColor);
        if (style.MouseOverColor != ItemContainerProperties::kNotSet)
            row->SetMouseOverColor(style.MouseOverColor);
    }
    row->AddChild(item);
    row->Invalidate();
    row->Draw();
    mItemContainers[item.get()] = row;

    // The rows live inside the list box: their handlers hold it weakly.
    const std::weak_ptr<FlatUIObject> weakSelf = shared_from_this();
    const auto self = [weakSelf] { return std::static_pointer_cast<FlatUIListBox>(weakSelf.lock()); };
    row->MouseUpHandlers().Add([self](ListItem& r, Point p) {
        if (const auto list = self())
            list->ItemPressed(r, p);
    });
    row->SelectionChanged().Add([self](ListItem& r) {
        if (const auto list = self())
            list->UpdateSelection(r);
    });
    row->MouseExitHandlers().Add([self](ListItem& r) {
        if (const auto list = self())
            list->OnMouseExitItem(r);
    });
    row->MouseEnterHandlers().Add([self](ListItem& r, Point) {
        if (const auto list = self())
            list->OnMouseEnterItem(r);
    });
    row->MouseDragHandlers().Add([self](ListItem& r, Point p) {
        if (const auto list = self())
            list->OnMouseDragItem(r, p);
    });

    if (const auto selectable = std::dynamic_pointer_cast<ISelectable>(item)) {
        row->SetIsSelected(selectable->IsItemSelected());
        if (row->IsSelected() &&
            std::find(mSelectedItems.begin(), mSelectedItems.end(), row) == mSelectedItems.end())
            mSelectedItems.push_back(row);
    }
    return row;
}

// --- Scrolling -----------------------------------------------------------------------------------

void FlatUIListBox::VerticalScrollValueChanged(int value) {
    mVerticalScrollValue = value;
    Draw();
    Invalidate();
}

void FlatUIListBox::HorizontalScrollValueChanged(int value) {
    mHorizontalScrollValue = value;
    Draw();
    Invalidate();
}

bool FlatUIListBox::Event_MouseWheel(const WheelEvent& e) {
    if (mVerticalScrollbar && mVerticalScrollbar->Visible())
        mVerticalScrollbar->SetValue(mVerticalScrollbar->Value() + e.DeltaY * kWheelStep);
    if (mHorizontalScrollbar && mHorizontalScrollbar->Visible())
        mHorizontalScrollbar->SetValue(mHorizontalScrollbar->Value() + e.DeltaX * kWheelStep);
    return false;
}

void FlatUIListBox::ScrollToItem(const std::shared_ptr<FlatUIControl>& item) {
    if (!item)
        return;
    EnsureOpen(mItemsPanel);
    if (!mInitialLayoutDone)
        Draw();
    ScrollRowIntoView(*GetContainerForItem(item));
}

void FlatUIListBox::ScrollToSelection() {
    const auto row = SelectedItem();
    if (!row)
        return;
    if (!mInitialLayoutDone)
        Draw();
    ScrollRowIntoView(*row);
}

// The row positions include the current offset, so the change brings the row just inside the
// near edge of the page; the bar clamps the value and reports it, which moves the rows.
void FlatUIListBox::ScrollRowIntoView(const ListItem& row) {
    const bool horizontal = mOrientation == UIConstants::Orientation::Horizontal;
    FlatUIScrollbar& bar = horizontal ? *mHorizontalScrollbar : *mVerticalScrollbar;
    const int nearEdge = horizontal ? row.Left() : row.Top();
    const int farEdge = horizontal ? row.Right() : row.Bottom();
    if (bar.PageSize() < farEdge)
        bar.SetValue(bar.Value() + farEdge - bar.PageSize());
    else if (nearEdge < 0)
        bar.SetValue(bar.Value() + nearEdge);
    bar.Invalidate();
    Invalidate();
}

// --- Selection -----------------------------------------------------------------------------------

std::shared_ptr<ListItem> FlatUIListBox::SelectedItem() const {
    return mSelectedItems.empty() ? nullptr : mSelectedItems.front();
}

void FlatUIListBox::SelectItem(const std::shared_ptr<FlatUIControl>& item) {
    if (IndexOf(item) >= 0)
        PressRow(*GetContainerForItem(item));
}

void FlatUIListBox::SelectItem(int index) {
    if (const auto item = AtIndex(index))
        PressRow(*GetContainerForItem(item));
}

void FlatUIListBox::ItemPressed(ListItem& row, Point release) {
    // A release outside the row cancels the press.
    if (release.X < 0 || release.Y < 0 || release.X >= row.Width() || release.Y >= row.Height())
        return;
    PressRow(row);
}

void FlatUIListBox::PressRow(ListItem& row) {
    const auto pressed = SharedRow(row);
    const bool was = row.IsSelected();
    if (mSelectionType == SelectionKind::SelectionSingle) {
        for (const auto& selected : RowList(mSelectedItems.rbegin(), mSelectedItems.rend())) {
            if (const auto selectable = std::dynamic_pointer_cast<ISelectable>(selected->Item()))
                selectable->DeselectItem();
            selected->SetIsSelected(false);
        }
        mSelectedItems.clear();
    }
    row.SetIsSelected(!(was && mClickDeslects));
    Invalidate();
}

std::vector<int> FlatUIListBox::ShownIndexes() const {
    std::vector<int> shown;
    for (int i = 0; i < RowCount(); ++i)
        if (!mFilter || mFilter(*mItems[static_cast<std::size_t>(i)]))
            shown.push_back(i);
    return shown;
}

KeyboardFocus FlatUIListBox::FocusKind() const {
    return mSelectionType == SelectionKind::SelectionSingle ? KeyboardFocus::Choice : KeyboardFocus::None;
}

bool FlatUIListBox::Event_KeyDown(const KeyEvent& e) {
    namespace Keys = platform::KeyCodes;
    const auto code = e.Named();
    if (!HasFocus() || !e.Plain() || (code != Keys::kUp && code != Keys::kDown) ||
        mSelectionType != SelectionKind::SelectionSingle)
        return false;
    const std::vector<int> shown = ShownIndexes();
    const auto current = SelectedItem();
    const int at = current ? IndexOf(current->Item()) : -1;
    // The keys stop at the ends, as a list on any desktop does.
    const bool atEnd = !shown.empty() && at >= 0 && at == (code == Keys::kUp ? shown.front() : shown.back());
    if (!shown.empty() && !atEnd) {
        if (code == Keys::kUp && at >= 0)
            SelectPrevious();
        else
            SelectNext();
        ScrollToSelection();
    }
    return true;
}

void FlatUIListBox::SelectNext() {
    StepSelection(1, kSelectNextNeedsSingle);
}

void FlatUIListBox::SelectPrevious() {
    StepSelection(-1, kSelectPreviousNeedsSingle);
}

// Only shown items are stepped to: a hidden item would become the selection with no row to show.
void FlatUIListBox::StepSelection(int step, const std::string& refusal) {
    if (mSelectionType != SelectionKind::SelectionSingle)
        throw FException(refusal);
    const std::vector<int> shown = ShownIndexes();
    if (shown.empty())
        return;
    int target = shown.front();
    if (const auto current = SelectedItem()) {
        const int v = IndexOf(current->Item());
        if (v >= 0) {
            if (step > 0) {
                const auto next = std::upper_bound(shown.begin(), shown.end(), v);
                target = next != shown.end() ? *next : shown.front();
            } else {
                const auto previous = std::lower_bound(shown.begin(), shown.end(), v);
                target = previous != shown.begin() ? *std::prev(previous) : shown.back();
            }
        }
        current->SetIsSelected(false);
    }
    mSelectedItems.clear();
    GetContainerForItem(AtIndex(target))->SetIsSelected(true);
}

void FlatUIListBox::UpdateSelection(ListItem& row) {
    ApplyRowColor(row);
    Invalidate();
    if (mSelectionType == SelectionKind::SelectionNone)
        return;
    const auto shared = SharedRow(row);
    const auto selectable = std::dynamic_pointer_cast<ISelectable>(row.Item());
    const auto at = std::find(mSelectedItems.begin(), mSelectedItems.end(), shared);
    if (row.IsSelected()) {
        if (selectable)
            selectable->SelectItem();
        if (at == mSelectedItems.end())
            mSelectedItems.push_back(shared);
    } else {
        if (selectable)
            selectable->DeselectItem();
        if (at != mSelectedItems.end())
            mSelectedItems.erase(at);
    }
    mSelectionChanged.Raise(*this, row);
}

void FlatUIListBox::OnMouseEnterItem(ListItem& row) {
    row.SetIsMouseOver(true);
    row.Item()->SetIsMouseOver(true);
    ApplyRowColor(row);
    row.Invalidate();
}

void FlatUIListBox::OnMouseExitItem(ListItem& row) {
    row.SetIsMouseOver(false);
    row.Item()->SetIsMouseOver(false);
    ApplyRowColor(row);
    row.Invalidate();
}

void FlatUIListBox::OnMouseDragItem(ListItem& row, Point point) {
    const auto& press = row.ClickPoint();
    if (!press)
        return;
    if (std::abs(point.X - press->X) > kDragThreshold || std::abs(point.Y - press->Y) > kDragThreshold) {
        row.ClearClickPoint();
        mItemDrag.Raise(*this, Point{point.X + row.Left(), point.Y + row.Top()});
    }
}
