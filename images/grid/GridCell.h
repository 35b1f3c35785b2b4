#pragma once
// One square cell of a thumbnail grid (the image grid's thumbnails, the asset grid's patterns and
// rooms): the image it shows, its size, its selected mark, whether it is the grid's current item,
// and the column and row the grid's layout gave it. A click flips the mark (a selected cell's
// only where the grid asked for ClickDeselects) and raises SelectedChanged and then Clicked,
// which the grid answers; the grid's own changes go through the silent SelectItem and
// DeselectItem. Subclasses paint the cell and fill its context menu.
//
// Made with std::make_shared. Main thread only.
#include "images/grid/HeldThumbs.h"
#include "ui/lists/FlatUIControl.h"
#include "ui/lists/ISelectable.h"

#include <memory>

class Image;
class Texture;

class GridCell : public FlatUIControl, public ISelectable, public ThumbHolder {
public:
    ~GridCell() override;

    const std::shared_ptr<::Image>& Image() const { return mImage; }

    int ThumbnailSize() const { return mThumbnailSize; }
    // Makes the cell that wide and high and drops the thumbnail texture, so the next paint makes
    // it again at the new size (also when the size did not change).
    void SetThumbnailSize(int size);

    bool Selected() const { return mSelected; }
    // Stores the mark and raises SelectedChanged every time, also when it does not change.
    void SetSelected(bool selected);
    // Set or clear the mark and repaint, raising nothing.
    void SelectItem() override;
    void DeselectItem() override;
    bool IsItemSelected() const override { return mSelected; }

    // Written by the grid.
    bool IsCurrentItem() const { return mIsCurrentItem; }
    void SetIsCurrentItem(bool current) { mIsCurrentItem = current; }
    bool ShowCurrentItemOutline() const { return mShowCurrentItemOutline; }
    void SetShowCurrentItemOutline(bool show) { mShowCurrentItemOutline = show; }
    // Whether a click on the selected cell takes its mark away.
    bool ClickDeselects() const { return mClickDeselects; }
    void SetClickDeselects(bool deselects) { mClickDeselects = deselects; }
    // The column and the row the grid's layout gave the cell, from 0.
    int X() const { return mX; }
    void SetX(int x) { mX = x; }
    int Y() const { return mY; }
    void SetY(int y) { mY = y; }
    // Where, in the cell, the latest press on it went down.
    platform::Point ClickPoint() const { return mClickPoint; }
    // The fitted thumbnail made by the latest paint that found one; none before, nor once let go.
    const std::shared_ptr<Texture>& Thumb() const { return mThumb; }
    // Drops the fitted thumbnail, and the decoded thumbnail of its image the shared cache keeps
    // (DecodedThumbnails): the next paint has it decoded and fitted again.
    void LetGoOfThumb() override;
    // The grid's list of the cells holding a thumbnail, which the cell reports what it takes and
    // drops to (it outlives no grid's list: held weakly).
    void SetHeldThumbs(std::weak_ptr<HeldThumbs> held) { mHeld = std::move(held); }

    void RaiseClicked() { mClicked.Raise(*this); }

    Delegates<GridCell&>& Clicked() { return mClicked; }
    Delegates<GridCell&>& DoubleClicked() { return mDoubleClicked; }
    Delegates<GridCell&>& SelectedChanged() { return mSelectedChanged; }
    // Every drag step of a press on the cell, in the cell's coordinates.
    Delegates<GridCell&, int, int>& Dragged() { return mDragged; }

protected:
    GridCell(std::shared_ptr<::Image> image, int size);

    void SetThumb(std::shared_ptr<Texture> thumb);
    // Whether the cell holds what it made to draw itself (its fitted thumbnail, here): the grid's
    // list (HeldThumbs) keeps it until it is let go of (LetGoOfThumb).
    virtual bool HoldsDrawing() const { return mThumb != nullptr; }
    // Reports to the grid's list whether the cell holds anything now (HoldsDrawing).
    void TellHeld();

    bool Event_MouseDown(const MouseEvent& e) override;
    void Event_MouseDrag(const MouseEvent& e) override;
    void Event_MouseUp(const MouseEvent& e) override;
    void Event_DoubleClick(const MouseEvent& e) override;

private:
    std::shared_ptr<::Image> mImage;
    int mThumbnailSize = 120;
    bool mSelected = false;
    bool mIsCurrentItem = false;
    bool mShowCurrentItemOutline = true;
    bool mClickDeselects = false;
    platform::Point mClickPoint;
    int mX = 0;
    int mY = 0;
    std::shared_ptr<Texture> mThumb;
    std::weak_ptr<HeldThumbs> mHeld;

    Delegates<GridCell&> mClicked;
    Delegates<GridCell&> mDoubleClicked;
    Delegates<GridCell&> mSelectedChanged;
    Delegates<GridCell&, int, int> mDragged;
};
