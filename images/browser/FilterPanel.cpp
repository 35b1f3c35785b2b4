#include "images/browser/FilterPanel.h"

#include "images/browser/FilterControl.h"
#include "model/catalogue/ImagesSummary.h"
#include "ui/widgets/FlatUIScrollbar.h"

namespace v7Controls {

FilterPanel::FilterPanel(ImageList images)
    : mImages(std::move(images)), mScrollbar(std::make_shared<FlatUIScrollbar>()) {
    mItemsPanel->SetBackColor(kItemsPanelColor);
    mItemsPanel->SetConstrainChildren(true);
    mScrollbar->SetWidth(kScrollbarWidth);
    mScrollbar->SetOrientation(FlatUIScrollbar::Orientation::Vertical);
}

void FilterPanel::Event_Open() {
    // Added again, the panel was closed and lost its children: it takes its parts and rows back.
    AdoptChild(mItemsPanel);
    AdoptChild(mScrollbar);
    for (const auto& row : mRows)
        if (row->Parent() != mItemsPanel)
            mItemsPanel->AddChild(row);
    const int w = Width();
    const int h = Height();
    mItemsPanel->Reposition({0, 0, w - kScrollbarWidth, h});
    mScrollbar->Reposition({w - kScrollbarWidth, 0, kScrollbarWidth, h});
    mScrollbar->SetPageSize(h);
    mScrollbar->SetVisible(true);
    mScrollbar->SetControlledObject(mItemsPanel);
    LayoutItems();
}

void FilterPanel::AddFilter(const std::shared_ptr<FilterControl>& control) {
    mRows.push_back(control);
    // The panel owns its rows, so their handlers never outlive it.
    control->SelectedChanged().Add([this](FilterControl& row) { HandleFilterChanged(row); });
    control->Resized().Add([this](FlatUIObject& row) { HandleChildResized(row); });
    mItemsPanel->AddChild(control);
    LayoutItems();
}

void FilterPanel::LayoutItems() {
    int top = 1 - mScrollbar->Value();
    // A wheel notch scrolls about three rows, as the desktop's lines do in a list.
    if (!mItemsPanel->Children().empty())
        mScrollbar->SetLineStep(mItemsPanel->Children().front()->Height() + 1);
    for (const auto& child : mItemsPanel->Children()) {
        child->Reposition({1, top, mItemsPanel->Width() - 4, -1});
        top += child->Height() + 1;
    }
    mScrollbar->Resync();
    mScrollbar->Invalidate();
    Invalidate();
}

void FilterPanel::HandleChildResized(FlatUIObject&) {
    LayoutItems();
}

void FilterPanel::AggregateFilters(const FilterControl& control, ImageFilterSet::FilterList& filters) {
    if (!control.Selected())
        return;
    if (control.Filter()) {
        filters.push_back(control.Filter());
        return;
    }
    for (const auto& child : control.Filters())
        AggregateFilters(*child, filters);
}

void FilterPanel::HandleFilterChanged(FilterControl&) {
    ImageFilterSet::FilterList filters;
    for (const auto& child : mItemsPanel->Children())
        if (const auto row = std::dynamic_pointer_cast<FilterControl>(child))
            AggregateFilters(*row, filters);
    if (!mActiveFilter)
        mActiveFilter = std::make_shared<ImageFilterSet>();
    mActiveFilter->SetFilters(filters);
    RaiseFiltersChanged(mActiveFilter);
}

void FilterPanel::HandleRevealed() {
    const ImagesSummary summary(mImages);
    // The hook refreshes what every row's count depends on: once per reveal, before them all.
    if (mOnReveal)
        mOnReveal();
    for (const auto& child : mItemsPanel->Children())
        if (const auto row = std::dynamic_pointer_cast<FilterControl>(child))
            Reveal(*row, summary);
}

void FilterPanel::Reveal(FilterControl& control, const ImagesSummary& summary) {
    if (const auto& onReveal = control.OnReveal())
        onReveal(control, summary);
    for (const auto& child : control.Filters())
        Reveal(*child, summary);
}

} // namespace v7Controls
