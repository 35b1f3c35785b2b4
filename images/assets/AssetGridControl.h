#pragma once
// The scrolling well of asset thumbnails of the film strips: the built-in background patterns of
// the album module and the room templates of the gallery module. Every asset is an Image record
// and gets one cell (RoomDataTemplate for rooms, PatternDataTemplate otherwise), laid out in
// wrapping rows under a vertical scroll bar (LayoutMode 0) or in one row under a horizontal bar
// (any other value; 2 also places the panel and bar beside an optional drop panel, as the rooms
// well does with its add-room panel). The selection, keys and drag are the thumbnail grid's; a
// drag carries the selected patterns as images, or the selected rooms as room templates.
//
// SetImages carries the selection, the anchor and the current item over to the new cells of
// images with the same id: the gallery makes new room records for every list.
//
// Made with Create; the settings it is given (for the room cells) outlive it. Main thread only.
#include "images/grid/ThumbnailGridControl.h"

#include <cstdint>
#include <memory>

class SettingsManager;

namespace GlobalDefs {
enum class EnumAssetType : std::int32_t { Pattern = 0, Room = 1 };
}

class AssetGridControl : public ThumbnailGridControl {
public:
    // The cell edge the grid layout fits columns of.
    static constexpr int kBaseThumbnailSize = 200;
    // The height of the horizontal bar over a single row.
    static constexpr int kRowBarHeight = 15;
    // The drop panel's distance from the grid's left edge.
    static constexpr int kDropPanelLeft = 10;

    // Builds the grid over the images (SetImages).
    static std::shared_ptr<AssetGridControl> Create(SettingsManager& settings, ImageList images);
    explicit AssetGridControl(SettingsManager& settings) : mSettings(settings) {}
    ~AssetGridControl() override;

    // --- Settings (taking effect at the next layout) ------------------------------------------

    GlobalDefs::EnumAssetType AssetType = GlobalDefs::EnumAssetType::Pattern;
    const std::shared_ptr<FlatUIObject>& AssetDropPanel() const { return mAssetDropPanel; }
    // Adds the panel (when there is one) at the grid's left, as high as the grid, and lays out.
    void SetAssetDropPanel(std::shared_ptr<FlatUIObject> panel);

    // Unmarks the selected cells that are no longer shown, then lays out with a new panel.
    void UpdateUI() override;

protected:
    void Event_Resized() override;

    // A room's cell for rooms, a pattern's otherwise.
    CellRef MakeCell(const std::shared_ptr<Image>& image, int size) override;
    // Every layout gives the cells their size again, which drops their thumbnails.
    void FitCell(Cell& cell, int size) override;
    bool SameImage(const Image& a, const Image& b) const override;
    // Shift adds as Control does: the constrained mode selects no ranges here.
    bool ConstrainedShiftSelectsRange() const override { return false; }
    DragPayload::Kind DragKind() const override;

    virtual void CalculateOptimalThumbnailSize();
    // Runs the layout of the mode unless one is running; `rebuild` also refills the panel.
    virtual void LayoutImages(bool rebuild);
    virtual void LayoutGrid(bool rebuild);
    virtual void LayoutSingleRow(bool rebuild);
    virtual void PositionScrollPanelForRow();

private:
    void UpdatePositionMap(const CellRef& cell, int row);

    SettingsManager& mSettings;
    std::shared_ptr<FlatUIObject> mAssetDropPanel;
};
