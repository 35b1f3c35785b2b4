#include "images/grid/GridCell.h"

#include "core/drawing/Texture.h"

GridCell::GridCell(std::shared_ptr<::Image> image, int size) : mImage(std::move(image)) {
    SetThumbnailSize(size);
}

GridCell::~GridCell() = default;

void GridCell::SetThumbnailSize(int size) {
    mThumbnailSize = size;
    SetWidth(size);
    SetHeight(size);
    mThumb.reset();
}

void GridCell::SetSelected(bool selected) {
    mSelected = selected;
    mSelectedChanged.Raise(*this);
}

void GridCell::SelectItem() {
    mSelected = true;
    Invalidate();
}

void GridCell::DeselectItem() {
    mSelected = false;
    Invalidate();
}

bool GridCell::Event_MouseDown(const MouseEvent& e) {
    mClickPoint = e.Position;
    return true;
}

void GridCell::Event_MouseDrag(const MouseEvent& e) {
    mDragged.Raise(*this, e.X(), e.Y());
}

void GridCell::Event_MouseUp(const MouseEvent& e) {
    // Both edges count as inside.
    if (e.X() < 0 || e.X() > Width() || e.Y() < 0 || e.Y() > Height())
        return;
    if (mSelected && !mClickDeselects) {
        RaiseClicked();
        return;
    }
    SetSelected(!mSelected);
    RaiseClicked();
    Invalidate();
}

void GridCell::Event_DoubleClick(const MouseEvent&) {
    mDoubleClicked.Raise(*this);
}
