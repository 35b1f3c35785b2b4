#pragma once
// One square cell of an asset grid (background patterns, room templates): the asset's thumbnail
// on a white box with a drop shadow, the current item's outline and a blue wash while selected.
// Selection, clicks and drags are the grid cell's.
//
// A base: the grid makes RoomDataTemplate or PatternDataTemplate cells, which answer the
// double-click and fill the context menu through the protected hooks. Made with std::make_shared.
// Main thread only.
#include "images/grid/GridCell.h"

#include <memory>

class AssetDataTemplate : public GridCell {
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

    platform::Colour SelectedColor() const { return mSelectedColor; }
    void SetSelectedColor(platform::Colour colour) { mSelectedColor = colour; }

protected:
    // Hooks of the subclasses: the items of the cell's context menu and the answer to one of
    // them, and the cell's own answer to a double-click. Here they add and do nothing.
    virtual void HandleContextMenuConstruction(platform::MenuItem& base, platform::Point point);
    virtual void HandleContextualMenuAction(const std::shared_ptr<platform::MenuItem>& chosen);
    virtual void Event_DoubleClicked() {}
    // Draws the whole cell.
    virtual void HandlePaint(IGraphicsContext& g);

    void Event_DoubleClick(const MouseEvent& e) override;
    // The cell claims its context menu even when the hook added nothing.
    bool Event_ConstructContextualMenu(platform::MenuItem& base, platform::Point point) override;
    bool Event_ContextualMenuAction(const std::shared_ptr<platform::MenuItem>& chosen) override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    platform::Colour mSelectedColor = kSelectedColor;
};
