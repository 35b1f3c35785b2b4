#include "images/grid/GridCell.h"

#include "core/drawing/Texture.h"
#include "images/grid/HeldThumbs.h"
#include "model/project/DecodedThumbnails.h"

GridCell::GridCell(std::shared_ptr<::Image> image, int size) : mImage(std::move(image)) {
    SetThumbnailSize(size);
}

GridCell::~GridCell() {
    if (const auto held = mHeld.lock())
        held->Dropped(*this);
}

void GridCell::SetThumbnailSize(int size) {
    mThumbnailSize = size;
    SetWidth(size);
    SetHeight(size);
    SetThumb(nullptr);
}

void GridCell::LetGoOfThumb() {
    SetThumb(nullptr);
    // A cell let go of lies screenfuls away from the view: the decoded picture it was fitted from
    // is drawn by no cell near it, and a scroll through ten thousand photographs would otherwise
    // leave the cache full of them.
    if (mImage)
        DecodedThumbnails::Release(*mImage);
}

void GridCell::SetThumb(std::shared_ptr<Texture> thumb) {
    mThumb = std::move(thumb);
    TellHeld();
}

void GridCell::TellHeld() {
    if (const auto held = mHeld.lock()) {
        if (HoldsDrawing())
            held->Took(*this);
        else
            held->Dropped(*this);
    }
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
