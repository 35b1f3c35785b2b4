#pragma once
// One square cell of an asset grid (background patterns, room templates): the asset's thumbnail
// on a white box with a drop shadow, the current item's outline and a blue wash while selected.
// The cell keeps its own selected mark; a click flips it (a selected cell only where the grid
// asked for ClickDeselects) and raises SelectedChanged and then Clicked, which the grid answers.
// The grid's own changes go through the silent SelectItem and DeselectItem.
//
// A base: the grid makes RoomDataTemplate or PatternDataTemplate cells, which answer the
// double-click and fill the context menu through the protected hooks. Made with std::make_shared.
// Main thread only.
#include "ui/lists/FlatUIControl.h"
#include "ui/lists/ISelectable.h"

#include <memory>

class Image;
class Texture;

class AssetDataTemplate : public FlatUIControl, public ISelectable {
public:
    static constexpr platform::Colour kSelectedColor = 0x63A7C1;
    // The wash's transparency byte: about 40 % of the colour covers the picture.
    static constexpr platform::Colour kSelectionWashTransparency = 154u << 24;
    // Cells smaller than this either way draw nothing.
    static constexpr int kMinimumPaintSize = 16;
    // The thumbnail sits this far inside every edge of the cell.
    static constexpr int kThumbnailInset = 6;
    static constexpr int kCurrentOutlineWidth = 3;

    // A cell size x size showing the image; its tooltip is the image's file name. Raises
    // FException for a missing image.
    AssetDataTemplate(std::shared_ptr<::Image> image, int size);
    ~AssetDataTemplate() override;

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
    void RaiseClicked() { mClicked.Raise(*this); }

    // Written by the grid.
    bool IsCurrentItem() const { return mIsCurrentItem; }
    void SetIsCurrentItem(bool current) { mIsCurrentItem = current; }
    bool ShowCurrentItemOutline() const { return mShowCurrentItemOutline; }
    void SetShowCurrentItemOutline(bool show) { mShowCurrentItemOutline = show; }
    // Whether a click on the selected cell takes its mark away.
    bool ClickDeselects() const { return mClickDeselects; }
    void SetClickDeselects(bool deselects) { mClickDeselects = deselects; }
    platform::Colour SelectedColor() const { return mSelectedColor; }
    void SetSelectedColor(platform::Colour colour) { mSelectedColor = colour; }
    // The column and the row the grid's layout gave the cell, from 0.
    int X() const { return mX; }
    void SetX(int x) { mX = x; }
    int Y() const { return mY; }
    void SetY(int y) { mY = y; }
    // Where, in the cell, the latest press on it went down.
    platform::Point ClickPoint() const { return mClickPoint; }
    // The fitted thumbnail made by the latest paint that found one; none before.
    const std::shared_ptr<Texture>& Thumb() const { return mThumb; }

    Delegates<AssetDataTemplate&>& Clicked() { return mClicked; }
    Delegates<AssetDataTemplate&>& DoubleClicked() { return mDoubleClicked; }
    Delegates<AssetDataTemplate&>& SelectedChanged() { return mSelectedChanged; }
    // Every drag step of a press on the cell, in the cell's coordinates.
    Delegates<AssetDataTemplate&, int, int>& Dragged() { return mDragged; }

protected:
    // Hooks of the subclasses: the items of the cell's context menu and the answer to one of
    // them, and the cell's own answer to a double-click. Here they add and do nothing.
    virtual void HandleContextMenuConstruction(platform::MenuItem& base, platform::Point point);
    virtual void HandleContextualMenuAction(const std::shared_ptr<platform::MenuItem>& chosen);
    virtual void Event_DoubleClicked() {}
    // Draws the whole cell.
    virtual void HandlePaint(IGraphicsContext& g);

    bool Event_MouseDown(const MouseEvent& e) override;
    void Event_MouseDrag(const MouseEvent& e) override;
    void Event_MouseUp(const MouseEvent& e) override;
    void Event_DoubleClick(const MouseEvent& e) override;
    // The cell claims its context menu even when the hook added nothing.
    bool Event_ConstructContextualMenu(platform::MenuItem& base, platform::Point point) override;
    bool Event_ContextualMenuAction(const std::shared_ptr<platform::MenuItem>& chosen) override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    std::shared_ptr<::Image> mImage;
    int mThumbnailSize = 120;
    bool mSelected = false;
    bool mIsCurrentItem = false;
    bool mShowCurrentItemOutline = true;
    bool mClickDeselects = false;
    platform::Colour mSelectedColor = kSelectedColor;
    platform::Point mClickPoint;
    int mX = 0;
    int mY = 0;
    std::shared_ptr<Texture> mThumb;

    Delegates<AssetDataTemplate&> mClicked;
    Delegates<AssetDataTemplate&> mDoubleClicked;
    Delegates<AssetDataTemplate&> mSelectedChanged;
    Delegates<AssetDataTemplate&, int, int> mDragged;
};
