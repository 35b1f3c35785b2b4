#pragma once
// One piece of wall art (a canvas or a print) hanging on a gallery wall: where it hangs, in inches
// from the centre of the wall's preferred area; its product, a canvas size whose front gives the
// piece its width and height; the price tier chosen for it; and its content page, the page that
// holds what is printed on it. A "GalleryFrame" row of the project, a child of its wall (held
// weakly here), the parent of its page.
//
// The frame is the smallest unit of the wall layout (a group of one), adapts its page to the
// wall's wrap choice, and draws itself from a cached rendering of its page (FrameDrawing.cpp).
// From its construction to its destruction it listens on the event bus for the switch of the
// size labels ("Toggle Visible Sizes") and makes its rendering again at the next draw.
//
// Positions need the wall (set it first, as the wall view does for every frame it shows); sizes
// need a content page with a canvas size. Main thread only.
#include "core/math/AABB.h"
#include "gallery/layout/IFrameGroup.h"
#include "persistence/engine/PersistentObject.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class EventObject;
class IGraphicsContext;
class PagePlacement;
class Texture;
namespace ImageHelper {
class LargePictureObject;
}

namespace GD::Data {

class CanvasData;
class CanvasSizeData;
class WallData;

// How the wall view shows its frames: the application's switches of drop shadows and size labels,
// and the preference that moves the size label to the top edge.
struct FrameDrawOptions {
    bool ShowShadows = true;
    bool ShowSizes = true;
    bool SizeLabelAtTop = false;
    // The film strip's "DAMAGED" mark over a canvas that shows a photograph damaged at import:
    // for the photographer's views, never for a file.
    bool ShowDamage = false;
};

class FrameData : public PersistentObject,
                  public Layout::IFrameGroup,
                  public std::enable_shared_from_this<FrameData> {
public:
    inline static constexpr const char* kTable = "GalleryFrame";
    inline static constexpr const char* kSavedWithoutContent =
        "Saving GD.FrameData with no GD.CanvasData inside; instability likely when project is loaded";
    inline static constexpr const char* kNoWall = "The frame has no wall to be placed on";

    // Drawing: the blur radius of the shadow, and where the shadow picture stands off the frame.
    inline static constexpr int kShadowMargin = 4;
    inline static constexpr int kShadowOffset = kShadowMargin + 2;
    inline static constexpr int kShadowAlpha = 128;
    // The label's largest and smallest font size, and its scratch picture's largest size.
    inline static constexpr int kLabelLargestFont = 10;
    inline static constexpr int kLabelSmallestFont = 5;
    inline static constexpr int kLabelWidth = 70;
    inline static constexpr int kLabelHeight = 30;
    inline static constexpr std::uint32_t kLabelBackColor = 0x80004080;
    inline static constexpr std::uint32_t kLabelTextColor = 0x00FFFFFF;
    inline static constexpr std::uint32_t kSelectionVeil = 0xC0FFFFFF;

    // A new Id, price tier 1, shown, at the wall centre, no page.
    explicit FrameData(PersistenceManager& engine);
    ~FrameData() override;
    FrameData(const FrameData&) = delete;
    FrameData& operator=(const FrameData&) = delete;

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    // ---- Place and size, in inches ----------------------------------------------------------

    // The wall's coordinates: the stored offsets plus the wall's centre. Raise FException kNoWall
    // without a wall.
    double Left() const;
    void SetLeft(double value);
    double Top() const;
    void SetTop(double value);
    double Right() const { return Left() + Width(); }
    double Bottom() const { return Top() + Height(); }
    // The stored offsets from the centre of the wall's preferred area; set as they are, without a
    // wall (an edit putting a canvas back where it stood).
    double OffsetLeft() const { return mLeft; }
    void SetOffsetLeft(double value) { mLeft = value; }
    double OffsetTop() const { return mTop; }
    void SetOffsetTop(double value) { mTop = value; }
    // The front of the page's canvas size; 0 without a page or a canvas size.
    double Width() const;
    double Height() const;
    // Left and top edges inside, right and bottom edges outside; false without a wall.
    bool Contains(double x, double y) const;

    // The wall, held weakly; nullptr when none was set or it has gone.
    std::shared_ptr<WallData> Wall() const { return mWall.lock(); }
    void SetWall(const std::shared_ptr<WallData>& wall) { mWall = wall; }
    // The wall's Id, as stored; the wall gives it to its frames when it saves them.
    Guid WallId{true};

    // ---- Product and content ----------------------------------------------------------------

    // The page, given the canvas size the frame names (read from the open project) when it has
    // none yet; nullptr without a page.
    std::shared_ptr<CanvasData> Content() const;
    // The page held, as it is.
    const std::shared_ptr<CanvasData>& HeldContent() const { return mContent; }
    // Keeps the page, replaces its canvas size by the one the frame names (none while it names
    // none) and makes it this frame's page.
    void SetContent(std::shared_ptr<CanvasData> page);
    // The canvas size: the page's when the page carries one, else the one stored.
    Guid SizeId() const;
    void SetSizeId(Guid id) { mSizeId = std::move(id); }
    // The price tier, 1 to 3.
    std::int32_t PricingTier = 1;

    // The wall's wrap choice on a canvas page with exactly one drop zone (others are left alone):
    // a colour wrap snaps the zone to the margin lines of a canvas product, so the sides show the
    // page's colour (on other products it restores an image wrap left over from a canvas); an
    // image wrap spreads the zone over the whole page, sides included.
    void ApplyColorWrap();
    void ApplyImageWrap();

    // ---- The frame as a group of one ----------------------------------------------------------

    void BeginResize() override {}
    // (Left, Top, Width, Height); without a wall the stored offsets stand for Left and Top.
    Math::AABB GetBounds() const override;
    void GetFrames(std::vector<std::shared_ptr<FrameData>>& frames) override;
    void Hide() override { mHidden = true; }
    void MoveTo(double x, double y) override;
    // Takes the offered size of the wall nearest to width x height (squared distance of the
    // fronts; the earlier of equals). With `within`, the nearest size that fits inside the request
    // is taken, the nearest overall only when none fits. The top-left corner stays; no offered
    // size changes nothing.
    void ResizeTo(double width, double height, const WallData& wall, bool within) override;
    void Show() override { mHidden = false; }
    bool Hidden() const { return mHidden; }

    // ---- Drawing (FrameDrawing.cpp) -----------------------------------------------------------

    // DrawAtPos at the frame's own place.
    void Draw(IGraphicsContext& g, double scale, bool selected, const FrameDrawOptions& options);
    // Whether the page shows a photograph that was damaged at import.
    bool ShowsDamagedPhoto() const;
    // Makes what a paint at `scale` pixels per inch needs: the rendering of the page (made again
    // when the scale gives it another pixel size, when the size labels were switched, or when
    // shadows are wanted and none is made), its soft shadow, the product's size label, and their
    // textures; the rendering lays the page's items out at that scale on a placement of its own,
    // started from the one the last rendering kept (so what stood composes nothing again and a
    // pending pan shows), and keeps it (RenderedPlacement), so a point of the front finds its
    // picture; the page is read and nothing of it written, so a worker may prepare a frame whose
    // page the main thread leaves unchanged meanwhile (a copy of the wall). A hidden frame
    // changes nothing; a frame that cannot be measured makes nothing.
    void Prepare(double scale, const FrameDrawOptions& options);
    // Paints the front of the piece with its top-left corner at (x, y) inches of g, at `scale`
    // pixels per inch, from what Prepare made at that scale: the rendering, its shadow and label,
    // and a light veil when selected. Nothing when hidden or not prepared at that scale. Changes
    // nothing.
    void PaintAtPos(IGraphicsContext& g, double x, double y, double scale, bool selected,
                    const FrameDrawOptions& options) const;
    // Prepare, then PaintAtPos: a render for a picture or a file.
    void DrawAtPos(IGraphicsContext& g, double x, double y, double scale, bool selected,
                   const FrameDrawOptions& options);
    // The rendering of the front and its texture; setting the rendering (nullptr too) drops the
    // texture, which is made again from it on first read.
    const std::shared_ptr<ImageHelper::LargePictureObject>& Cache() const { return mCache.picture; }
    void SetCache(std::shared_ptr<ImageHelper::LargePictureObject> cache) { mCache.Set(std::move(cache)); }
    // The wall's placement of the page's zones, frames and texts the last rendering was drawn
    // from, in pixels of the whole canvas at the scale it was made for: what a view showing the
    // rendering reads for what lies under a point, and where a pan on the wall is pending. Kept
    // when the rendering drops, replaced by each new rendering; nothing before the first.
    const std::shared_ptr<PagePlacement>& RenderedPlacement() const { return mRenderedPlacement; }
    std::shared_ptr<Texture> CacheTexture() { return mCache.MadeTexture(); }
    // The drop shadow and its texture, alike.
    const std::shared_ptr<ImageHelper::LargePictureObject>& ShadowCache() const {
        return mShadowCache.picture;
    }
    void SetShadowCache(std::shared_ptr<ImageHelper::LargePictureObject> cache) {
        mShadowCache.Set(std::move(cache));
    }
    std::shared_ptr<Texture> ShadowCacheTexture() { return mShadowCache.MadeTexture(); }
    // The drop shadow of a front of that many pixels, shared by every frame showing one of that
    // size; read only.
    static std::shared_ptr<ImageHelper::LargePictureObject> SharedShadow(int frontWidth, int frontHeight);
    // The label of a product size: its front in whole centimetres for a metric size when both
    // sides are (else in tenths), in whole inches likewise (else hundredths); no blanks, no unit:
    // "16x20", "16.50x20.00", "30x40", "30.5x40.0".
    static std::string SizeLabel(const CanvasSizeData& size);
    // The size labels were switched on or off: the rendering is dropped at the next draw, which
    // makes it again. Any thread (the bus calls it for every frame alive, copies of the undo
    // history and of background saves among them).
    void OnViewSizesToggled(const std::shared_ptr<EventObject>& e);

    // ---- Storage -------------------------------------------------------------------------------

    using PersistentObject::Save;
    // Stores the page's canvas size as the frame's and saves the row with its page. A frame
    // without a page logs kSavedWithoutContent and is saved all the same.
    void Save(platform::SQLiteDatabase& db, bool forwardFlag) override;

private:
    // A rendering and the texture made from it on first use.
    struct CachedPicture {
        std::shared_ptr<ImageHelper::LargePictureObject> picture;
        std::shared_ptr<Texture> texture;

        void Set(std::shared_ptr<ImageHelper::LargePictureObject> rendering);
        std::shared_ptr<Texture> MadeTexture();
    };

    // The wall, or FException kNoWall.
    std::shared_ptr<WallData> RequiredWall() const;
    // The page as the loader and undo restore it: kept as it is.
    void SetStoredContent(std::shared_ptr<CanvasData> page) { mContent = std::move(page); }
    // Whether the cache must be made again at this scale.
    bool RenderingStale(double scale, const FrameDrawOptions& options) const;
    // The page's front at the scale, with shadow and label as asked; false when the page gives
    // no picture at that scale.
    bool Render(double scale, const FrameDrawOptions& options);
    void RenderShadow();
    void RenderSizeLabel(double scale, bool atTop);

    double mLeft = 0;
    double mTop = 0;
    Guid mSizeId{true};
    bool mHidden = false;
    std::weak_ptr<WallData> mWall;
    std::shared_ptr<CanvasData> mContent;
    CachedPicture mCache;
    std::shared_ptr<PagePlacement> mRenderedPlacement;
    // The rendering was made for a delivered file (RenderSettings::RenderingForDelivery).
    bool mCacheForFile = false;
    CachedPicture mShadowCache;
    // Set when the size labels were switched; the listening object of the frame's registration
    // on the event bus, which touches nothing else of the frame, so that a frame going on another
    // thread while the bus calls it is no danger.
    std::shared_ptr<std::atomic<bool>> mSizesToggled = std::make_shared<std::atomic<bool>>(false);
};

} // namespace GD::Data
