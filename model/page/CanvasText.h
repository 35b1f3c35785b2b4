#pragma once
// A free text box on a page. Its place is stored as fractions of the page and its text size as a
// share of the page's diagonal, so it keeps its proportions at every zoom and print size. It is
// rendered once at page resolution into a texture (Cache), scaled to the canvas and turned; each
// paint draws that texture.
#include "core/drawing/Texture.h"
#include "core/types/Color.h"
#include "model/page/CanvasItem.h"
#include "model/page/LayerDescriptors.h"
#include "persistence/engine/PersistentObject.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class Picture;
class Thread;
} // namespace platform

class CanvasText : public PersistentObject,
                   public ICanvasItem,
                   public std::enable_shared_from_this<CanvasText> {
public:
    CanvasText() = default;
    explicit CanvasText(const Guid& pageId) : mPageId(pageId) {}
    ~CanvasText() override;

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    // The page that lists the text, and its place among the page's items.
    const Guid& PageId() const { return mPageId; }
    void SetPageId(const Guid& id) { mPageId = id; }
    std::int32_t Index() const { return mIndex; }
    void SetIndex(std::int32_t index) { mIndex = index; }

    // Where the text stands on the page, as fractions of the canvas's work area: the centre of its
    // box, the box's width and (0: not measured yet, the next render takes it from the rendered
    // text) its height, each along the page's axes before the text is turned.
    double X() const { return mX; }
    double Y() const { return mY; }
    void SetCentre(double x, double y);
    double WidthPercent() const { return mWidthPercent; }
    void SetWidthPercent(double fraction);
    double HeightPercent() const { return mHeightPercent; }
    void SetHeightPercent(double fraction);
    // The text's size as a share of the page's diagonal; 0 or less: the next render fits the size
    // to the box width.
    double TextSizeRatio() const { return mTextSizeRatio; }
    void SetTextSizeRatio(double ratio);

    // The box as the last render or placement left it, in pixels of the view it was rendered or placed for.
    double Left() const { return mLeft; }
    double Top() const { return mTop; }
    double Width() const { return mWidth; }
    double Height() const { return mHeight; }

    // The text as rendered last; nothing until it is rendered, or after a change dropped it.
    const std::shared_ptr<Texture>& Cache() const { return mCache; }
    void DropCache() { mCache = nullptr; }

    // A quarter turn anticlockwise, back to none after a full turn. Turned on its side, the box's
    // length runs along the page's height (of that width and height in inches) and is kept on the
    // page that way; upright, it is kept on the page along its width.
    void TurnQuarter(int pageWidth, int pageHeight);

    // Setters drop the cache when the value really changes.
    bool Bold() const { return mBold; }
    void SetBold(bool value);
    bool Italic() const { return mItalic; }
    void SetItalic(bool value);
    double Rotation() const { return mRotation; }
    void SetRotation(double radians);
    const std::string& Text() const { return mText; }
    void SetText(std::string text);
    Color TextColor() const { return mTextColor; }
    void SetTextColor(Color color);
    const std::string& TextFont() const { return mTextFont; }
    void SetTextFont(std::string font);

    // The size in points at the resolution of the page that lists the text, rounded; setting
    // changes TextSizeRatio only.
    int TextSizeInPoints(const CanvasContent& page) const;
    void SetTextSizeInPoints(const CanvasContent& page, int points);

    // Renders for the canvas (its view and the page it shows) now, on the calling (main) thread;
    // refused (FException) on a canvas showing no page, as is MakeNewCache.
    void RenderCache(const PageCanvas& canvas);
    // Renders for the canvas on a background thread; the result reaches the box on the main
    // thread, and only the newest request's result is kept.
    void MakeNewCache(const PageCanvas& canvas);
    // A background render is still working (its result may not have reached the box yet).
    bool BackgroundRenderRunning() const;

    // The text's layer on the page that lists it, placed in pixels of the options' view; refused
    // (FException) for a view without extent.
    TextDescriptor GetDescriptor(const PageDescriptorOptions& options, const CanvasContent& page);

    GlobalDefs::EnumCanvasItemType CanvasItemType() const override {
        return GlobalDefs::EnumCanvasItemType::Text;
    }
    bool Contains(int x, int y) const override;
    // Renders the texture for the canvas when there is none or it was rendered for a canvas of
    // another width; nothing without text or a canvas.
    void PrepareToDraw(const std::shared_ptr<PageCanvas>& canvas) override;
    // The texture as rendered last, at the text's place on the canvas; nothing before the first
    // rendering.
    void Draw(IGraphicsContext& g, const PageCanvas& canvas, bool exportMode,
              const Math::AABB* area) override;
    // The box, and the rendering where a paint on the view draws it (turned, or at its measured
    // height, it reaches past the box).
    platform::Rect DrawnArea(const PageView& view) const override;
    platform::Point GetPosition() const override;
    platform::Point GetSize() const override;
    std::shared_ptr<ICanvasItemControl> GetUiControls() override {
        return CanvasItemControls::Make(shared_from_this());
    }
    void Invalidate() override {}
    // Kept on the view's canvas, at least one pixel wide and high.
    void SetPosition(const PageView& view, int x, int y) override;
    void SetPositionAndSize(const PageView& view, int x, int y, int w, int h) override;
    void SetSize(const PageView& view, int w, int h) override;

private:
    // A view's copy of the text stands where the text stands (PagePlacement::StandingCopyOf).
    friend class PagePlacement;
    // The box where a render for the view puts it, from the fractions (a height not measured yet
    // stays as it is); nothing is rendered.
    void PlaceOn(const PageView& view);
    bool QuarterTurned() const;
    // A render's results, taken on the main thread: its picture (nothing when nothing could be
    // drawn) turned by `degrees`, the text size it used, and the canvas it was made for.
    void TakeRender(const std::shared_ptr<platform::Picture>& picture, int degrees, double textSizeRatio,
                    int canvasWidth, const platform::Rect& area);

    Guid mPageId{true};
    std::int32_t mIndex = 0;
    double mWidthPercent = 0;
    double mHeightPercent = 0;
    double mX = 0;
    double mY = 0;
    double mTextSizeRatio = 0;
    double mLeft = 0;
    double mTop = 0;
    double mWidth = 0.3;
    double mHeight = 0;
    std::shared_ptr<Texture> mCache;
    // The canvas width the cache was rendered for; a canvas of another width renders anew.
    int mLastCanvasWidth = 0;
    bool mBold = false;
    bool mItalic = false;
    double mRotation = 0;
    std::string mText = "\"Test String\"";
    Color mTextColor{0};
    std::string mTextFont;
    // Each render request takes the next number; a result is kept only while its number is the
    // newest.
    std::uint64_t mRenderRequest = 0;
    std::shared_ptr<platform::Thread> mCacheThread;
};
