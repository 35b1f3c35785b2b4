#pragma once
// One design page: its drop zones and text items in one list in drawing order (index 0 lowest),
// its size, background colour, kind tag, place among its sub-project's pages, look and gallery
// frame, and the page-kind values drop zones and the canvas fall back on. Page kinds derive from
// it and override the values that differ. The page draws nothing itself.
#include "core/drawing/Texture.h"
#include "core/types/Color.h"
#include "model/dropzones/ZoneLayoutKinds.h"
#include "model/page/CanvasItem.h"
#include "persistence/engine/PersistentObject.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class BranderLook;
class DropZone;
class Image;
class ImageBucket;
class ImageFrame;
class PageWrite;
class PrintSize;

// Makes the stored page classes known to the loader (at start-up, before a project opens).
void RegisterPageModelClasses();

class CanvasContent : public PersistentObject, public std::enable_shared_from_this<CanvasContent> {
public:
    // Every page is made with an empty image bucket.
    explicit CanvasContent(PersistenceManager& engine);
    // A page never stored: what a zone shown on no page follows.
    explicit CanvasContent(StoredNowhere);
    CanvasContent(PersistenceManager& engine, Guid id);
    // A page of its own showing the photographs in one zone over the whole page, in three-by-two
    // frames that they fill, on that background: a preview of photographs that belong to no design,
    // read through the engine their record is read through.
    static std::shared_ptr<CanvasContent>
    ShowingPhotographs(PersistenceManager& engine, const std::vector<std::shared_ptr<Image>>& images,
                       Color background);

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    // ---- Stored --------------------------------------------------------------------------------

    // The sub-project the page belongs to, and its place among that sub-project's pages.
    const Guid& ProjectItemId() const { return mProjectItemId; }
    void SetProjectItemId(Guid id) { mProjectItemId = std::move(id); }
    std::int32_t PageIndex() const { return mPageIndex; }
    void SetPageIndex(std::int32_t index) { mPageIndex = index; }
    // The kind tag of the row ("GalleryZudodaduCanvas", ...).
    const std::string& PageType() const { return mPageType; }
    void SetPageType(std::string type) { mPageType = std::move(type); }
    // The stored size in pixels; page kinds answer their own through GetWidth and GetHeight.
    std::int32_t Width() const { return mWidth; }
    void SetWidth(std::int32_t width) { mWidth = width; }
    std::int32_t Height() const { return mHeight; }
    void SetHeight(std::int32_t height) { mHeight = height; }
    const Guid& LookId() const { return mLookId; }
    void SetLookId(Guid id) { mLookId = std::move(id); }
    // The gallery frame the page is the content of.
    const Guid& GalleryFrameId() const { return mGalleryFrameId; }
    void SetGalleryFrameId(Guid id) { mGalleryFrameId = std::move(id); }

    // The drop zones and text items, the first drawn first. The design tools change them through
    // the page's edits (PageEdits): the list, like the page's background colour, is written only
    // with the right to write (PageWrite).
    const std::vector<std::shared_ptr<ICanvasItem>>& Children() const { return mChildren; }
    // The items as built, loaded or copied, kept as they are. Each change of the list below is
    // told to the page's zone listeners (ListenToZones).
    void SetChildren(std::vector<std::shared_ptr<ICanvasItem>> items, const PageWrite& write);
    // Puts the item on top of the others, or at a place of the drawing order (0 lowest; a place
    // past the end is the top).
    void AddChild(std::shared_ptr<ICanvasItem> item, const PageWrite& write);
    void InsertChild(std::size_t place, std::shared_ptr<ICanvasItem> item, const PageWrite& write);
    // Takes the item off the page; answers whether the page held it.
    bool RemoveChild(const std::shared_ptr<ICanvasItem>& item, const PageWrite& write);

    // ---- Not stored ----------------------------------------------------------------------------

    // The page's print size (on a gallery page its canvas size), read and written as it is.
    const std::shared_ptr<PrintSize>& Size() const { return mSize; }
    void SetSize(std::shared_ptr<PrintSize> size) { mSize = std::move(size); }
    // The images automatic layout fills the page's zones from.
    const std::shared_ptr<ImageBucket>& Bucket() const { return mBucket; }
    void SetBucket(std::shared_ptr<ImageBucket> bucket) { mBucket = std::move(bucket); }

    // ---- Page kinds ----------------------------------------------------------------------------

    virtual int DPI() const { return 300; }
    virtual int GetWidth() const { return mWidth; }
    virtual int GetHeight() const { return mHeight; }
    virtual Color GetBackgroundColor() const { return mBackgroundColor; }
    virtual double GetImageSpacing() const { return 0.005; }
    virtual Color GetKeyLineColor() const { return Color(0x00000000); }
    virtual double GetKeyLineWidth() const { return 0; }
    virtual double GetMarginLine() const { return 0.5; }
    virtual double GetTrimLine() const { return 0.125; }
    // The trim of the left and the right edge, in inches: the trim line on both unless the page
    // is bound on that side (a single page of an album).
    virtual double GetLeftTrim() const { return GetTrimLine(); }
    virtual double GetRightTrim() const { return GetTrimLine(); }
    virtual double GetWhitespaceBuffer() const { return 0.05; }
    // The page's height follows its zone's rows, laid out from their own width (a collage's).
    virtual bool HeightFollowsItsZone() const { return false; }
    // Where a guide line of the page lies, as a fraction of the page's width (a vertical guide)
    // or height (a horizontal one): the same on every canvas that shows the page, whatever its
    // size. Nothing for no guide or a page without a size.
    std::optional<double> GuideFraction(GlobalDefs::EnumGuideType type) const;

    // The look named by LookId, loaded from the page's sub-project on first read. A look that
    // cannot be found is stood in for by a new empty look, logged once; LookId keeps naming the
    // missing look, so saving the page does not lose the link.
    std::shared_ptr<BranderLook> Look();
    void SetLook(const std::shared_ptr<BranderLook>& look);
    void ClearLookCache();

    Guid SizeId() const;
    void SetSizeId(const Guid& id);

    // Every view lays the page's zones out and composes them and their frames again before it next
    // draws them (DropZone::AllChanged), telling no one: for pictures rendered at another size (an
    // export) or on another canvas.
    void DropZoneCaches() const;

    // Whoever shows the page hears of a change to one of the page's items (its place, its size or
    // what it shows) for as long as it keeps the token; a copy of the page has no listeners. Main
    // thread only: a change made on another thread is not told.
    using ItemListener = std::function<void(ICanvasItem&)>;
    [[nodiscard]] std::shared_ptr<void> ListenToItems(ItemListener listener);
    // The page's thumbnail goes, and every listener hears of the item.
    void ItemChanged(ICanvasItem& item);
    // Whoever shows the page hears, once the change is made, that its drop zones changed as a
    // whole (items put on the page or taken off it, the list replaced by a layout, a load or an
    // undo, the zones flipped), for as long as it keeps the token: the view places the zones it
    // shows again. A copy of the page has no listeners. Main thread only: a change made on
    // another thread is not told.
    using ZonesListener = std::function<void()>;
    [[nodiscard]] std::shared_ptr<void> ListenToZones(ZonesListener listener);

    const std::shared_ptr<Texture>& Thumbnail() const { return mThumbnail; }
    void SetThumbnail(std::shared_ptr<Texture> thumbnail) { mThumbnail = std::move(thumbnail); }

    // Exchanges the item with the child `offset` places away; nothing when either is not there.
    void OrderChild(const std::shared_ptr<ICanvasItem>& item, int offset, const PageWrite& write);

    // Whole-page operations on the drop zones; text items never change.
    void FlipHorizontally(const PageWrite& write);
    void FlipVertically(const PageWrite& write);
    // Flips horizontally, and vertically too when that moved no item.
    void FlipSmart(const PageWrite& write);
    void SetBackgroundImage(const std::shared_ptr<Image>& image, const PageWrite& write);
    void SetBackgroundImage(const std::shared_ptr<ImageFrame>& frame, const PageWrite& write);
    void RemoveBackgroundImage(const std::shared_ptr<DropZone>& zone, const PageWrite& write);
    void SetBackgroundColor(Color color, const PageWrite&) { mBackgroundColor = color; }
    void SetDropZoneFills(bool fill, const PageWrite& write);
    void SetDropZoneRatios(GlobalDefs::EnumAspectRatio ratio, const PageWrite& write);
    void MarshallImages(std::vector<std::shared_ptr<Image>>& images) const;
    int GetImageCount() const;

    // The described interface of the children.
    static const Introspection::TypeInfo& CanvasItemInfo();

private:
    static Introspection::PropertyInfo ChildrenProperty();
    std::vector<std::shared_ptr<PersistentObject>> StoredChildren() const;
    void SetStoredChildren(std::vector<std::shared_ptr<PersistentObject>> children);
    // The page's background zone, made (at index 0) when there is none.
    std::shared_ptr<DropZone> BackgroundZone();
    // The page's thumbnail goes and every zone listener hears that the zones changed; none hears
    // of a change made on another thread than the main one.
    void ZonesChanged();
    // The item, when a zone, is listed by this page from now on (DropZone::ListedPage), or by none
    // when it was and is no more.
    void List(ICanvasItem* item);
    void Unlist(ICanvasItem* item);

    Guid mProjectItemId{true};
    std::int32_t mPageIndex = 0;
    std::string mPageType;
    std::int32_t mWidth = 100;
    std::int32_t mHeight = 100;
    Guid mLookId{true};
    Guid mGalleryFrameId{true};
    std::vector<std::shared_ptr<ICanvasItem>> mChildren;
    std::shared_ptr<PrintSize> mSize;
    std::shared_ptr<ImageBucket> mBucket;
    Color mBackgroundColor{0x00FFFFFF};
    std::shared_ptr<BranderLook> mLook;
    // The look that stands in for a missing one, and the LookId it stands in for.
    Guid mMissingLookId{true};
    std::shared_ptr<Texture> mThumbnail;
    // Held weakly: a listener's token is its life. Copying a page copies none.
    template <typename Listener> class Listeners {
    public:
        Listeners() = default;
        Listeners(const Listeners&) {}
        Listeners& operator=(const Listeners&) { return *this; }
        std::shared_ptr<void> Add(Listener listener) {
            auto token = std::make_shared<Listener>(std::move(listener));
            std::erase_if(mList, [](const auto& held) { return held.expired(); });
            mList.push_back(token);
            return token;
        }
        // A listener may stop listening, or another start, while it hears.
        template <typename... Args> void Tell(Args&... args) const {
            const auto listeners = mList;
            for (const auto& held : listeners)
                if (const auto listener = held.lock())
                    (*listener)(args...);
        }

    private:
        std::vector<std::weak_ptr<Listener>> mList;
    };
    Listeners<ItemListener> mItemListeners;
    Listeners<ZonesListener> mZonesListeners;
};
