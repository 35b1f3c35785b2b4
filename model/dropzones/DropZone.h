#pragma once
// A drop zone as the page holds it: its place on the page as fractions with the guide snaps of
// its edges, its frames (stored as its child table), its lines as last chosen (line count, the
// frames of each line and their locks), its style and the settings the page operations change.
// Its rectangle on a view, its layout there and its composed pictures are that view's placement
// of it (PlacedZone), which lays it out, draws it and describes it for the layered export.
//
// What changes what the zone shows is counted (LayoutChanged, PictureChanged, ShadowChanged, and
// each frame's PictureChanged): a view's placement lays out or composes again what a count that
// moved since made stale. Every setter and operation that changes what the zone keeps asks for
// the right to write (PageWrite), which only the model's edits hold: a view reads the zone.
#include "core/types/Color.h"
#include "model/dropzones/ZoneLayoutKinds.h"
#include "model/dropzones/ZoneStyle.h"
#include "model/page/CanvasItem.h"
#include "persistence/engine/PersistentObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class EventObject;
class Image;
class ImageFrame;
class PageWrite;

class DropZone : public PersistentObject, public ICanvasItem, public std::enable_shared_from_this<DropZone> {
public:
    // A zone with a new Id and the defaults of a new zone (what loading starts from). It listens
    // on the event bus (when there is one) for the switches that change what frames show.
    explicit DropZone(PersistenceManager& engine);
    // A zone at page fractions for the page `pageId`, stored through `engine` (the page's); width
    // and height at least 0.01.
    static std::shared_ptr<DropZone> Create(PersistenceManager& engine, double left, double top, double width,
                                            double height, const Guid& pageId);

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    const Guid& PageId() const { return mPageId; }
    void SetPageId(Guid value, const PageWrite&) { mPageId = std::move(value); }
    std::int32_t Index() const { return mIndex; }
    void SetIndex(std::int32_t value, const PageWrite&) { mIndex = value; }
    double LeftPercent() const { return mLeftPercent; }
    void SetLeftPercent(double value, const PageWrite&) { mLeftPercent = value; }
    double TopPercent() const { return mTopPercent; }
    void SetTopPercent(double value, const PageWrite&) { mTopPercent = value; }
    double WidthPercent() const { return mWidthPercent; }
    void SetWidthPercent(double value, const PageWrite&) { mWidthPercent = value; }
    double HeightPercent() const { return mHeightPercent; }
    void SetHeightPercent(double value, const PageWrite&) { mHeightPercent = value; }
    // The guide lines the zone's edges are attached to (None when free).
    GlobalDefs::EnumGuideType LeftSnap() const { return mLeftSnap; }
    void SetLeftSnap(GlobalDefs::EnumGuideType type, const PageWrite&) { mLeftSnap = type; }
    GlobalDefs::EnumGuideType TopSnap() const { return mTopSnap; }
    void SetTopSnap(GlobalDefs::EnumGuideType type, const PageWrite&) { mTopSnap = type; }
    GlobalDefs::EnumGuideType RightSnap() const { return mRightSnap; }
    void SetRightSnap(GlobalDefs::EnumGuideType type, const PageWrite&) { mRightSnap = type; }
    GlobalDefs::EnumGuideType BottomSnap() const { return mBottomSnap; }
    void SetBottomSnap(GlobalDefs::EnumGuideType type, const PageWrite&) { mBottomSnap = type; }
    bool Fill() const { return mFill; }
    void SetFill(bool value, const PageWrite&) { mFill = value; }
    bool BackgroundDZ() const { return mBackgroundDZ; }
    void SetBackgroundDZ(bool value, const PageWrite&) { mBackgroundDZ = value; }
    // The zone's frames (its child table), in line order; the operations below change them. Frames
    // read from the file or put back by an undo name the zone as their parent (ImageFrame::
    // ParentDZ) as they are given to it; a frame set here keeps the parent it names.
    const std::vector<std::shared_ptr<ImageFrame>>& ImageFrames() const { return mImageFrames; }
    void SetImageFrames(std::vector<std::shared_ptr<ImageFrame>> frames, const PageWrite&) {
        mImageFrames = std::move(frames);
    }
    // Puts the frame at the end of the list as it is: no parent set, the layout left alone (a
    // zone being built or copied).
    void AppendFrame(std::shared_ptr<ImageFrame> frame, const PageWrite&) {
        mImageFrames.push_back(std::move(frame));
    }
    // What the zone shows changed so that every view lays its frames out again (and composes
    // them again); told to no one.
    void LayoutChanged() { ++mLayoutCount; }
    // The zone's composed picture, or its shadow, is to be made again on every view.
    void PictureChanged() { ++mComposedCount; }
    void ShadowChanged() { ++mShadowCount; }
    // All of these, and every frame's picture (ImageFrame::PictureChanged): for pictures made at
    // another size (an export) or on another canvas, or a redraw. Told to no one.
    void AllChanged();
    // How many times the zone's layout, its composed picture and its shadow were made stale: a
    // view's placement of the zone keeps what it laid out and composed for the counts that stayed.
    std::uint64_t LayoutCount() const { return mLayoutCount; }
    std::uint64_t ComposedCount() const { return mComposedCount; }
    std::uint64_t ShadowCount() const { return mShadowCount; }

    // Layout settings: lines of frames (rows, or columns for LineStyle Columns), their count
    // (chosen automatically while DynamicLineCount is set, by the view that edits the page) and
    // the frames per line.
    std::int32_t LineCount() const { return mLineCount; }
    void SetLineCount(std::int32_t count, const PageWrite&) { mLineCount = count; }
    GlobalDefs::EnumLineStyles LineStyle() const { return mLineStyle; }
    void SetLineStyle(GlobalDefs::EnumLineStyles style, const PageWrite&) { mLineStyle = style; }
    bool DynamicLineCount() const { return mDynamicLineCount; }
    void SetDynamicLineCount(bool dynamic, const PageWrite&) { mDynamicLineCount = dynamic; }
    // The zone's height follows its stacked rows.
    bool DynamicHeightMode() const { return mDynamicHeightMode; }
    void SetDynamicHeightMode(bool dynamic, const PageWrite&) { mDynamicHeightMode = dynamic; }
    // The frames of each line, line 0 first, and whether the user fixed that count.
    const std::vector<std::int32_t>& RowSizes() const { return mRowSizes; }
    void SetRowSizes(std::vector<std::int32_t> sizes, const PageWrite&) { mRowSizes = std::move(sizes); }
    const std::vector<bool>& RowSizeLocked() const { return mRowSizeLocked; }
    void SetRowSizeLocked(std::vector<bool> locked, const PageWrite&) { mRowSizeLocked = std::move(locked); }
    // Raised with the count every time a view's layout of the zone chooses it automatically.
    std::function<void(std::int32_t)> LineCountChanged;

    // Spacing between frames as a fraction of the canvas's short side: the temporary value, the
    // zone's own, else the page's (at most 0.25; the page `shown` where a view shows the zone, else
    // the page listing it), else 0.
    double ImageBuffer(const CanvasContent* shown = nullptr) const;
    // The spacing, keyline colour and keyline thickness of a style the zone is drawn in, falling
    // back on the page as the zone's own do (no temporary spacing: it is the zone's own).
    double ImageBuffer(const ZoneStyle& style, const CanvasContent* shown) const;
    Color KeylineColor(const ZoneStyle& style, const CanvasContent* shown) const;
    double KeylineThickness(const ZoneStyle& style, const CanvasContent* shown) const;
    // The style as the zone stores it, which a view draws it in unless it shows the page in another.
    ZoneStyle OwnStyle() const;
    void SetImageBuffer(double value, const PageWrite& write);
    double TempImageBuffer() const { return mTempImageBuffer; }
    void SetTempImageBuffer(double value, const PageWrite& write);
    // Margins as fractions of the canvas's long side (half on each side).
    double OuterBufferHorizontal() const { return mOuterBufferHorizontal; }
    void SetOuterBufferHorizontal(double value, const PageWrite& write);
    double OuterBufferVertical() const { return mOuterBufferVertical; }
    void SetOuterBufferVertical(double value, const PageWrite& write);

    // "3-F,2-T": frames per line with their lock. Counts below 1 read as 1; entries that are not
    // numbers are skipped.
    std::string RowSizeString() const;
    void SetRowSizeString(const std::string& text, const PageWrite& write);

    // Back to the automatic line count with no line counts fixed.
    void Unlock(const PageWrite& write);

    // The frames of a line in order; empty for a line that does not exist.
    virtual std::vector<std::shared_ptr<ImageFrame>> GetImageFramesInRow(std::int32_t row) const;

    double RightPercent() const { return mLeftPercent + mWidthPercent; }
    double BottomPercent() const { return mTopPercent + mHeightPercent; }

    GlobalDefs::EnumAspectRatio AspectRatio() const { return mImageAspectRatio; }
    // A new value makes the layout stale and every frame follow the zone.
    void SetAspectRatio(GlobalDefs::EnumAspectRatio ratio, const PageWrite& write);
    GlobalDefs::EnumImageAlignment ImageAlignment() const { return mImageAlignment; }
    void SetImageAlignment(GlobalDefs::EnumImageAlignment alignment, const PageWrite& write);
    GlobalDefs::EnumRecolorType RecolorType() const { return mRecolorType; }
    void SetRecolorType(GlobalDefs::EnumRecolorType type, const PageWrite& write);

    // Fills the first empty frame of the image's orientation, else the first empty frame, else
    // appends a new frame. A background zone holds one image only.
    void AddImage(const std::shared_ptr<Image>& image, const PageWrite& write);
    // Takes the frame in (as a new row of this zone) in place of an empty frame, else at the end.
    void AddImageFrame(const std::shared_ptr<ImageFrame>& frame, const PageWrite& write);
    // Places the images (nil entries dropped): empty frames first, the rest spread over the
    // lines in proportion to their sizes. The caller invalidates the zone afterwards.
    void BulkAddImages(std::vector<std::shared_ptr<Image>> images, const PageWrite& write);
    void RemoveImage(const std::shared_ptr<Image>& image, const PageWrite& write);
    void RemoveAllImages(const PageWrite& write);
    void ReplaceImage(const std::shared_ptr<ImageFrame>& frame, const std::shared_ptr<Image>& image,
                      const PageWrite& write);
    // Makes a temporary spacing permanent.
    void CommitImageBufferChanges(const PageWrite& write);

    // The page that lists the zone among its items, whose listeners hear of the zone's changes;
    // nothing for a zone no page lists (a zone being built or copied) or once that page went.
    std::shared_ptr<CanvasContent> ListedPage() const { return mListedBy.Page(); }
    // The zone's place as fractions of the page (a height of 1 while DynamicHeightMode).
    void Resize(double left, double top, double width, double height, const PageWrite& write);

    GlobalDefs::EnumCanvasItemType CanvasItemType() const override {
        return GlobalDefs::EnumCanvasItemType::DropZone;
    }
    std::shared_ptr<ICanvasItemControl> GetUiControls() override {
        return CanvasItemControls::Make(shared_from_this());
    }
    // Everything the zone shows is stale (AllChanged); the listeners of the page listing the zone
    // hear of it.
    void Invalidate() override;
    // The zone hears no more bus events: for a copy of a page drawn away from the interface, on a
    // worker, which the main thread must not touch meanwhile.
    void StopListening() { mListenerToken.Reset(); }

    // Exchanges the places of two frames, in one zone or across zones: the frame objects move,
    // while each place keeps its row key and its shape. An empty frame never moves into another
    // zone; its place there is removed instead. A frame that the zone it names does not list is
    // refused. The frames are taken by value: the zones' lists they may come from are replaced.
    void SwapImages(std::shared_ptr<ImageFrame> a, std::shared_ptr<ImageFrame> b, const PageWrite& write);

    // Style of the zone: background, keyline around each image, drop shadow, colour filter,
    // contrast and opacity of its images, and the editing state the canvas keeps on it.
    bool MainImage() const { return mMainImage; }
    void SetMainImage(bool value, const PageWrite&) { mMainImage = value; }
    // Radians: 0 points right, positive turns downward.
    double DropShadowDirection() const { return mDropShadowDirection; }
    void SetDropShadowDirection(double value, const PageWrite&) { mDropShadowDirection = value; }
    // A fraction of the canvas's short side.
    double DropShadowDistance() const { return mDropShadowDistance; }
    void SetDropShadowDistance(double value, const PageWrite&) { mDropShadowDistance = value; }
    double Contrast() const { return mContrast; }
    void SetContrast(double value, const PageWrite&) { mContrast = value; }
    double Opacity() const { return mOpacity; }
    void SetOpacity(double value, const PageWrite&) { mOpacity = value; }
    GlobalDefs::EnumImageDistribution ImageDistribution() const { return mImageDistribution; }
    void SetImageDistribution(GlobalDefs::EnumImageDistribution value, const PageWrite&) {
        mImageDistribution = value;
    }
    double CornerRounding() const { return mCornerRounding; }
    void SetCornerRounding(double value, const PageWrite&) { mCornerRounding = value; }
    const std::shared_ptr<ImageFrame>& HoveredImage() const { return mHoveredImage; }
    void SetHoveredImage(std::shared_ptr<ImageFrame> value, const PageWrite&) {
        mHoveredImage = std::move(value);
    }
    const std::shared_ptr<ImageFrame>& SelectedImage() const { return mSelectedImage; }
    void SetSelectedImage(std::shared_ptr<ImageFrame> value, const PageWrite&) {
        mSelectedImage = std::move(value);
    }
    static constexpr const char* kBackgroundFillName = "Drop Zone Background";

    // A fully transparent colour (the default) fills nothing.
    Color BackgroundColor() const { return mBackgroundColor; }
    void SetBackgroundColor(Color color, const PageWrite&) { mBackgroundColor = color; }
    // The page's keyline colour while the stored one is ZoneStyle::kKeylineFollowsPage (the page
    // `shown` where a view shows the zone, else the page listing it).
    Color KeylineColor(const CanvasContent* shown = nullptr) const;
    void SetKeylineColor(Color color, const PageWrite& write);
    // A fraction of the canvas's short side; below 0 follows the page (0 for a background zone).
    double KeylineThickness(const CanvasContent* shown = nullptr) const;
    void SetKeylineThickness(double thickness, const PageWrite& write);
    // Opacity of the shadow, 0 to 1; 0 draws none.
    double DropShadowAmount() const { return mDropShadowAmount; }
    void SetDropShadowAmount(double amount, const PageWrite& write);
    // Blur radius as a fraction of the canvas's short side.
    double DropShadowBlur() const { return mDropShadowBlur; }
    void SetDropShadowBlur(double blur, const PageWrite& write);
    Color DropShadowColor() const { return mDropShadowColor; }
    void SetDropShadowColor(Color color, const PageWrite& write);
    // Fixes the present line count and the frame count of every line, then invalidates.
    virtual void Lock(const PageWrite& write);

private:
    // The page tells the zones it lists and those it no longer lists (ListedPage).
    friend class CanvasContent;

    Guid mPageId{true};
    std::int32_t mIndex = 0;
    double mLeftPercent = 0;
    double mTopPercent = 0;
    double mWidthPercent = 0;
    double mHeightPercent = 0;
    bool mFill = false;
    bool mBackgroundDZ = false;
    bool mMainImage = false;
    double mDropShadowDirection = 0;
    double mDropShadowDistance = 0.01;
    double mContrast = 0;
    double mOpacity = 1;
    GlobalDefs::EnumImageDistribution mImageDistribution = GlobalDefs::EnumImageDistribution::None;
    double mCornerRounding = 0;
    std::shared_ptr<ImageFrame> mHoveredImage;
    std::shared_ptr<ImageFrame> mSelectedImage;
    std::vector<std::shared_ptr<ImageFrame>> mImageFrames;
    std::vector<std::int32_t> mRowSizes;
    std::vector<bool> mRowSizeLocked;

    // The lines as the file or an undo gives them (RowSizeString).
    void TakeRowSizeString(const std::string& text);
    // The frames as the file or an undo gives them, each then naming this zone as its parent; a
    // frame naming it already is left untouched (a render on a worker may be reading it), and
    // nothing is pointed for a zone not held by a shared pointer.
    void TakeStoredFrames(std::vector<std::shared_ptr<ImageFrame>> frames);
    // The first empty frame whose last shape was of that orientation, else the first empty frame.
    std::shared_ptr<ImageFrame> FirstEmptyFrame(bool landscape) const;
    // BulkAddImages' two steps: the empty frames take the images of their orientation first (the
    // images placed leave the list), then what is left goes in new frames spread over the lines,
    // one a line first for a zone that had no frames.
    void FillEmptyFrames(std::vector<std::shared_ptr<Image>>& images, const PageWrite& write);
    void SpreadOverLines(const std::vector<std::shared_ptr<Image>>& images, bool hadNoFrames);

    GlobalDefs::EnumGuideType mLeftSnap = GlobalDefs::EnumGuideType::None;
    GlobalDefs::EnumGuideType mTopSnap = GlobalDefs::EnumGuideType::None;
    GlobalDefs::EnumGuideType mRightSnap = GlobalDefs::EnumGuideType::None;
    GlobalDefs::EnumGuideType mBottomSnap = GlobalDefs::EnumGuideType::None;
    std::uint64_t mLayoutCount = 0;
    std::uint64_t mComposedCount = 0;
    std::uint64_t mShadowCount = 0;
    std::int32_t mLineCount = 0;
    GlobalDefs::EnumLineStyles mLineStyle = GlobalDefs::EnumLineStyles::Columns;
    bool mDynamicLineCount = true;
    bool mDynamicHeightMode = false;
    double mImageBuffer = -1;
    double mTempImageBuffer = -1;
    double mOuterBufferHorizontal = 0;
    double mOuterBufferVertical = 0;

    GlobalDefs::EnumAspectRatio mImageAspectRatio = GlobalDefs::EnumAspectRatio::Original;
    GlobalDefs::EnumImageAlignment mImageAlignment = GlobalDefs::EnumImageAlignment::Center;
    GlobalDefs::EnumRecolorType mRecolorType = GlobalDefs::EnumRecolorType::None;

    // Drawing and event-bus state.
    // Holds the bus registrations' liveness: a copied zone gets a token (and no listeners) of
    // its own, so a callback never reaches a zone that has gone.
    class ListenerToken {
    public:
        ListenerToken() = default;
        ListenerToken(const ListenerToken&) : ListenerToken() {}
        ListenerToken& operator=(const ListenerToken&) { return *this; }
        std::weak_ptr<void> Weak() const { return mToken; }
        // The registrations made so far are gone.
        void Reset() { mToken = std::make_shared<int>(0); }

    private:
        std::shared_ptr<int> mToken = std::make_shared<int>(0);
    };
    void OnRedrawNeeded(const std::shared_ptr<EventObject>& e);

    Color mBackgroundColor{0xFFFFFFFF};
    Color mKeylineColor = ZoneStyle::kKeylineFollowsPage;
    double mKeylineThickness = -1;
    double mDropShadowAmount = 0;
    double mDropShadowBlur = 0.01;
    Color mDropShadowColor{0x00000000};
    ListenerToken mListenerToken;
    // The page listing the zone; a copy of the zone is listed by no page until one lists it.
    class ListedBy {
    public:
        ListedBy() = default;
        ListedBy(const ListedBy&) : ListedBy() {}
        ListedBy& operator=(const ListedBy&) { return *this; }
        std::shared_ptr<CanvasContent> Page() const { return mPage.lock(); }
        void Set(std::weak_ptr<CanvasContent> page) { mPage = std::move(page); }

    private:
        std::weak_ptr<CanvasContent> mPage;
    };
    ListedBy mListedBy;
};
