#include "ui/lists/ListItem.h"

#include "core/types/FException.h"
#include "core/types/InterfaceColors.h"

ListItem::ListItem(std::shared_ptr<FlatUIControl> item, const std::shared_ptr<FlatUIObject>& layoutParent,
                   UIConstants::Orientation layoutMode)
    : mItem(std::move(item)), mLayoutParent(layoutParent), mLayoutMode(layoutMode) {
    if (!mItem)
        throw FException("A list row needs an item");
    mSelectedColor = GlobalDefs::ListItemSelectedColor().value;
    mUnselectedColor = GlobalDefs::ListUnselectedColor().value;
    // The list box colours its rows; a row on its own shows its unselected colour from the start.
    SetBackColor(mUnselectedColor);
    SizeComponents();
}

void ListItem::SetIsSelected(bool selected) {
    if (selected == mIsSelected)
        return;
    mIsSelected = selected;
    // The colour is the row's before its handlers run, so the list box's colouring, applied in
    // its handler, is the one that stays.
    SetBackColor(mIsSelected ? mSelectedColor : mUnselectedColor);
    Invalidate();
    mSelectionChanged.Raise(*this);
}

void ListItem::Draw() {
    SizeComponents();
}

void ListItem::SizeComponents() {
    if (mLayoutMode != UIConstants::Orientation::Vertical)
        SizeComponentsHorizontally();
    else
        SizeComponentsVeritcally();
    Invalidate();
}

int ListItem::ParentExtent(bool width) const {
    const auto parent = LayoutParent();
    if (!parent)
        throw FException("A stretched list item needs the panel that holds its row");
    return width ? parent->Width() : parent->Height();
}

void ListItem::SizeComponentsVeritcally() {
    SizeAround(true);
}

void ListItem::SizeComponentsHorizontally() {
    SizeAround(false);
}

// The two orientations differ only in the axis a stretched item fills.
void ListItem::SizeAround(bool stretchWidth) {
    const int itemMargin = mItem->Margin();
    const auto stretched = [&] {
        return ParentExtent(stretchWidth) - 2 * Padding() - 2 * Margin() - 2 * itemMargin;
    };
    if (stretchWidth && mItem->HorizontalAlignment() == UIConstants::HorizontalAlignment::Stretch)
        mItem->SetWidth(stretched());
    else if (!stretchWidth && mItem->VerticalAlignment() == UIConstants::VerticalAlignment::Stretch)
        mItem->SetHeight(stretched());
    SetWidth(mItem->Width() + 2 * itemMargin + 2 * Padding());
    SetHeight(mItem->Height() + 2 * itemMargin + 2 * Padding());
    mItem->SetTop(Padding());
    mItem->SetLeft(Padding());
}

bool ListItem::Event_MouseDown(const MouseEvent& e) {
    mClickPoint = e.Position;
    return mIsSelectable;
}

void ListItem::Event_MouseDrag(const MouseEvent& e) {
    mMouseDrag.Raise(*this, e.Position);
}

void ListItem::Event_MouseUp(const MouseEvent& e) {
    mMouseUp.Raise(*this, e.Position);
}

void ListItem::Event_MouseEnter(const MouseEvent& e) {
    mMouseEnter.Raise(*this, e.Position);
}

void ListItem::Event_MouseExit() {
    mMouseExit.Raise(*this);
}
