#pragma once
// The thumbnail cell of an image grid: one square cell per image, placed by the grid inside its
// scroll panel. The cell keeps its own selected mark and paints it; the grid keeps the ordered
// list of selected cells and decides, on the cell's SelectedChanged, what the click means.
//
// Least form until the image browser's views are built: the cell paints its image's thumbnail,
// its selected mark and the current-item outline, and carries the fields and events the grid
// reads and binds; it has no favourite or rating controls and no context menu yet.
//
// Made with std::make_shared. Main thread only.
#include "ui/lists/FlatUIControl.h"
#include "ui/lists/ISelectable.h"

#include <functional>
#include <memory>
#include <vector>

class Image;

class GridThumbnailDataTemplate : public FlatUIControl, public ISelectable {
public:
    using CellList = std::vector<std::shared_ptr<GridThumbnailDataTemplate>>;
    // Reports the grid's selected cells, so that a command of one cell applies to all of them.
    using ReportSelectionsDelegate = std::function<CellList()>;

    // The width of the current-item outline, drawn inside the cell's rectangle.
    static constexpr int kCurrentOutlineWidth = 3;
    static constexpr int kSelectedFrameWidth = 4;
    static constexpr platform::Colour kSelectedColor = 0x63A7C1;
    static constexpr platform::Colour kCurrentOutlineColor = 0x333333;
    static constexpr platform::Colour kEmptyThumbColor = 0xC0C0C0;

    // A cell thumbnailSize x thumbnailSize showing the image.
    GridThumbnailDataTemplate(std::shared_ptr<::Image> image, int thumbnailSize, bool square);

    const std::shared_ptr<::Image>& Image() const { return mImage; }
    bool Square() const { return mSquare; }
    // The column and the row the grid's layout gave the cell, from 0.
    int X() const { return mX; }
    void SetX(int x) { mX = x; }
    int Y() const { return mY; }
    void SetY(int y) { mY = y; }

    int ThumbnailSize() const { return mThumbnailSize; }
    // Makes the cell that wide and high.
    void SetThumbnailSize(int size);

    bool IsCurrentItem() const { return mIsCurrentItem; }
    void SetIsCurrentItem(bool current) { mIsCurrentItem = current; }
    // With IsCurrentItem, an outline kCurrentOutlineWidth wide around the whole cell.
    bool ShowCurrentItemOutline() const { return mShowCurrentItemOutline; }
    void SetShowCurrentItemOutline(bool show) { mShowCurrentItemOutline = show; }
    // Whether a click on the selected cell takes its mark away.
    bool ClickDeselects() const { return mClickDeselects; }
    void SetClickDeselects(bool deselects) { mClickDeselects = deselects; }
    // Where, in the cell, the latest press on it went down.
    platform::Point ClickPoint() const { return mClickPoint; }
    const ReportSelectionsDelegate& GetSelectedSiblings() const { return mGetSelectedSiblings; }
    void SetGetSelectedSiblings(ReportSelectionsDelegate report) { mGetSelectedSiblings = std::move(report); }

    bool Selected() const { return mSelected; }
    // Stores the mark and raises SelectedChanged every time, also when it does not change.
    void SetSelected(bool selected);
    // Set or clear the mark and repaint, raising nothing.
    void SelectItem() override;
    void DeselectItem() override;
    bool IsItemSelected() const override { return mSelected; }
    // Repaints from the image's values.
    void RefreshUI();

    Delegates<GridThumbnailDataTemplate&>& Clicked() { return mClicked; }
    Delegates<GridThumbnailDataTemplate&>& DoubleClicked() { return mDoubleClicked; }
    // After the command that took the selected images out of their groups.
    Delegates<GridThumbnailDataTemplate&>& GroupStatusChanged() { return mGroupStatusChanged; }
    // After the favourite status or the rating of the image changed through the cell.
    Delegates<GridThumbnailDataTemplate&>& PropertyChanged() { return mPropertyChanged; }
    Delegates<GridThumbnailDataTemplate&>& SelectedChanged() { return mSelectedChanged; }
    // Every drag step of a press on the cell, in the cell's coordinates.
    Delegates<GridThumbnailDataTemplate&, int, int>& Dragged() { return mDragged; }

protected:
    bool Event_MouseDown(const MouseEvent& e) override;
    void Event_MouseDrag(const MouseEvent& e) override;
    void Event_MouseUp(const MouseEvent& e) override;
    void Event_DoubleClick(const MouseEvent& e) override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    std::shared_ptr<::Image> mImage;
    bool mSquare = false;
    int mX = 0;
    int mY = 0;
    int mThumbnailSize = 0;
    bool mIsCurrentItem = false;
    bool mShowCurrentItemOutline = true;
    bool mClickDeselects = true;
    platform::Point mClickPoint;
    ReportSelectionsDelegate mGetSelectedSiblings;
    bool mSelected = false;

    Delegates<GridThumbnailDataTemplate&> mClicked;
    Delegates<GridThumbnailDataTemplate&> mDoubleClicked;
    Delegates<GridThumbnailDataTemplate&> mGroupStatusChanged;
    Delegates<GridThumbnailDataTemplate&> mPropertyChanged;
    Delegates<GridThumbnailDataTemplate&> mSelectedChanged;
    Delegates<GridThumbnailDataTemplate&, int, int> mDragged;
};
