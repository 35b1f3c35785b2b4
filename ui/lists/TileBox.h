#pragma once
// A box of picture tiles in a grid of kCell x kCell cells, with a vertical scroll bar along its
// right edge; a click on a tile (press and release inside it) selects that tile alone. Owners
// size the box, then fill it: ClearTiles, AddTile for each choice (preselecting the current one),
// and read GetSelectedTileIndex back. The box owns its tiles and its bar. In a dialog or wizard the
// box is a stop of Tab's order; while it has the focus the arrow keys select the tile beside,
// above or below the selected one (none past the edges) and bring it into view.
//
// The column count is taken from the box's width at each addition, at least one; a later change
// of width does not re-flow the tiles. Main thread only.
#include "ui/core/FlatUIObject.h"

#include <memory>
#include <vector>

class FlatUIScrollbar;
class TileBoxTile;

class TileBox : public FlatUIObject {
public:
    static constexpr int kCell = 175;
    static constexpr int kTileSize = 160;
    static constexpr int kScrollbarWidth = 10;
    // Room kept below the last row of tiles.
    static constexpr int kBottomMargin = 10;

    // Children clipped to the box. The bar is made at the first opening (or first use), along the
    // right edge at the box's size then, and follows the box's size from there.
    TileBox();

    const std::vector<std::shared_ptr<TileBoxTile>>& Tiles() const { return mTiles; }
    const std::shared_ptr<FlatUIScrollbar>& Scrollbar();

    // Places the tile in the next cell (kTileSize square), adds it and updates the scroll range.
    virtual void AddTile(const std::shared_ptr<TileBoxTile>& tile);
    // Closes every tile and scrolls back to the top.
    virtual void ClearTiles();
    // The first selected tile, -1 when none is.
    virtual int GetSelectedTileIndex() const;

protected:
    // Scrolls by the vertical delta; leaves the wheel to others.
    bool Event_MouseWheel(const WheelEvent& e) override;
    bool Event_KeyDown(const KeyEvent& e) override;
    void Event_Open() override;
    void Event_Resized() override;
    // The range reaches kBottomMargin below the last tile, at least 0.
    virtual void UpdateScrollbar();

private:
    void OnScrollbarValueChanged(int value);
    // A release on a tile: inside it selects that tile alone; outside cancels the press.
    void OnTileClicked(TileBoxTile& tile, platform::Point release);
    // Selects that tile alone.
    void SelectOnly(TileBoxTile& tile);

    std::vector<std::shared_ptr<TileBoxTile>> mTiles;
    std::shared_ptr<FlatUIScrollbar> mScrollbar;
};
