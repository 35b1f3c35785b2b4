#pragma once
// One tile of the album planner: a page of the open album (cover, single page or spread) drawn
// as a cached picture in the shape of a spread, or the planner's empty tile on which dropped
// images start a new spread. A tile with a page floats a column menu beside it: drag handle
// (spreads only), shuffle, automatic design, layouts and delete (spreads only).
//
// The picture is the page's Thumbnail, rendered at the tile's canvas size when it is missing or
// the canvas changed height; anything that changes the page drops it. A single page lies against
// the right or the left edge of its tile (RightAlignSingles, set by the planner); a cover of an
// ordering-service size is drawn on its cover material over the right half of the tile.
//
// Main thread only. Made with std::make_shared.
#include "modules/framework/GenericPlannerPage.h"

#include <memory>
#include <string>

class Album;
class AlbumPage;
class CanvasContent;
class OrvixCanvas;

class AlbumPlannerPage : public GenericPlannerPage {
public:
    inline static constexpr const char* kAutoDesignToolTip = "Shuffle the auto design.";
    inline static constexpr const char* kDeleteToolTip = "Delete spread.";
    inline static constexpr const char* kDragHandleToolTip = "Grab to move spreads and change page order.";
    inline static constexpr const char* kEmptyPageToolTip =
        "Drag images here to auto design and create new pages.";
    inline static constexpr const char* kLayoutToolTip = "Go to the quick design picker.";
    // The tile's tooltip while photographs on its page carry the oversize badge, each named as the
    // export's question names it ("{1}": "IMG_0001.JPG enlarged 12.0 times, ...").
    inline static constexpr const char* kEnlargedPhotosToolTip =
        "{0} photographs on this page will be enlarged beyond what prints sharp: {1}. Open the spread "
        "and rest the pointer on a photograph's badge to see at what size it prints sharp.";
    inline static constexpr const char* kEnlargedPhotoToolTip =
        "A photograph on this page will be enlarged beyond what prints sharp: {0}. Open the spread and "
        "rest the pointer on its badge to see at what size it prints sharp.";
    inline static constexpr const char* KPageNumber = "Page Number";
    inline static constexpr const char* kShuffleToolTip = "Shuffle images within the same design.";
    // The faint grey beside a cover or single page, and the cover material's outline.
    inline static constexpr platform::Colour kSingleBackdrop = 0xD0808080;
    inline static constexpr platform::Colour kMaterialOutline = 0x727272;

    // The empty tile.
    AlbumPlannerPage() = default;
    explicit AlbumPlannerPage(std::shared_ptr<AlbumPage> page);

    // After a drop, a new automatic design of the whole page (true) or one zone over the page.
    bool AutoDesignWhenPopulated() const { return mAutoDesignWhenPopulated; }
    void SetAutoDesignWhenPopulated(bool on) { mAutoDesignWhenPopulated = on; }
    // A single page against the tile's right edge (true) or left edge. A change on a tile with a
    // canvas repaints it.
    bool RightAlignSingles() const { return mRightAlignSingles; }
    void SetRightAlignSingles(bool right);
    // The object behind the tile's children that paints its drop shadow; nothing before opening.
    const std::shared_ptr<FlatUIObject>& Shadow() const { return mShadow; }

    // Drops the page's picture, then repaints the tile.
    using GenericPlannerPage::Invalidate;
    void Invalidate() override;

    // Menu actions: a new automatic design of the page (an undo step; the tile stays unselected),
    // and the page's images dealt out again within its design (an undo step; selects the tile).
    void AutoDesign(MiniMenuButton& button);
    void ShufflePage(MiniMenuButton& button);

    // What the tile says of the oversize badges its page's frames carry where the canvas drew
    // them (its own placement): the photograph and its enlargement for one, the photographs and
    // theirs for several, nothing without.
    static std::string BadgesToolTip(const OrvixCanvas& canvas);

protected:
    // The shadow and the page-number label, after the base's opening.
    void Event_Open() override;
    // The canvas fitted into the tile and placed, and, while the tile is in view, the page's
    // picture rendered when the page has none of the canvas's height.
    void Event_PrepareToPaint() override;
    // Empty tile: the base's placeholder with the drop hint. Otherwise the page's picture, on
    // grey for a cover or single page and on its material for an ordering-service cover.
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    // Takes a drag of images or of a frame. The empty tile becomes a new spread only when the
    // drag carries images or a frame; the canvas places them and the page is laid out anew,
    // whatever the canvas answered.
    bool Event_DropObject(const DropEvent& e) override;
    void Event_DragExit(const DragEvent& e) override;

    std::shared_ptr<OrvixCanvas> ConstructCanvas() override;
    void MakeMenuItems() override;

    // Places the scaled canvas in the tile: a single page by RightAlignSingles, a cover on the
    // right-hand area of `areaWidth`, anything else centred; always centred vertically.
    using GenericPlannerPage::PositionCanvas;
    virtual void PositionCanvas(int areaWidth, int areaHeight);

private:
    // The box the canvas is fitted into, and the width of the tile's area it is placed in.
    struct CanvasFit {
        int areaWidth = 0;
        int width = 0;
        int height = 0;
        bool material = false; // the area shows the cover's material
    };

    void PaintShadow(IGraphicsContext& g);
    std::shared_ptr<AlbumPage> ShownPage() const;
    // The album of the planner the tile is shown in.
    std::shared_ptr<Album> ShownAlbum() const;
    CanvasFit FitFor(Album& album, const AlbumPage& page) const;

    bool mAutoDesignWhenPopulated = true;
    bool mRightAlignSingles = false;
    std::shared_ptr<FlatUIObject> mShadow;
};
