#pragma once
// A page's text item as one view places it: rendered once at the page's resolution into a texture
// (Cache), scaled to the view and turned, and its box in the view's pixels, which each paint draws
// at. What a render measures for a text whose height or size the page has not fixed yet (its
// height, its text size) is kept here; the edits of the text give what their own render measured
// to the page's text (GiveChoicesToPage, through PagePlacement::ChooseOn).
#include "core/drawing/Texture.h"
#include "model/page/LayerDescriptors.h"
#include "model/page/PlacedItem.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <memory>

class CanvasContent;
class PageWrite;
class CanvasText;

namespace platform {
class Picture;
class Thread;
} // namespace platform

class PlacedText : public PlacedItem, public std::enable_shared_from_this<PlacedText> {
public:
    explicit PlacedText(std::shared_ptr<CanvasText> text);
    ~PlacedText() override;

    const std::shared_ptr<CanvasText>& Text() const { return mText; }
    std::shared_ptr<ICanvasItem> Item() const override;

    // The box as the last render or placement left it, in pixels of the view it was rendered or
    // placed for.
    double Left() const { return mLeft; }
    double Top() const { return mTop; }
    double Width() const { return mWidth; }
    double Height() const { return mHeight; }
    // The height of the box and the text size this render uses: the page's text's, or what the
    // render measured where the page's text has none yet.
    double HeightPercent() const { return mHeightPercent; }
    double TextSizeRatio() const { return mTextSizeRatio; }

    // The text as rendered last; nothing until it is rendered, or after a change dropped it.
    const std::shared_ptr<Texture>& Cache() const { return mCache; }

    // The box where a render for the view puts it, from the text's fractions (a height not measured
    // yet stays as it is); nothing is rendered.
    void PlaceOn(const PageView& view);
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

    // Placed on the canvas's view; rendered when it has no rendering or one made for a canvas of
    // another width; nothing without text.
    void PrepareToDraw(const PageCanvas& canvas) override;
    // Placed again from the text's fractions; a rendering the text's changes made stale goes.
    void Follow(const PageCanvas& canvas) override;
    // The texture as rendered last, at the text's place on the canvas; nothing before the first
    // rendering.
    void Draw(IGraphicsContext& g, const PageCanvas& canvas, bool exportMode,
              const Math::AABB* area) override;
    // The box, and the rendering where a paint on the view draws it (turned, or at its measured
    // height, it reaches past the box).
    platform::Rect DrawnArea(const PageView& view) const override;
    bool Contains(int x, int y) const override;
    platform::Point GetPosition() const override;
    platform::Point GetSize() const override;
    // Kept on the view's canvas, at least one pixel wide and high; the page's text takes the centre
    // and the box's fractions of the canvas.
    void SetPosition(const PageView& view, int x, int y, const PageWrite& write) override;
    void SetPositionAndSize(const PageView& view, int x, int y, int w, int h,
                            const PageWrite& write) override;
    void SetSize(const PageView& view, int w, int h, const PageWrite& write) override;
    // The page's text takes the height and the text size the render measured.
    void GiveChoicesToPage(const PageWrite& write) override;
    std::shared_ptr<PlacedItem> Copy() const override;

private:
    // A render's results, taken on the main thread: its picture (nothing when nothing could be
    // drawn) turned by `degrees`, the text size it used, and the canvas it was made for.
    void TakeRender(const std::shared_ptr<platform::Picture>& picture, int degrees, double textSizeRatio,
                    int canvasWidth, const platform::Rect& area);
    // The text's height and size are taken again, and the rendering goes, when the text changed
    // since it was rendered here.
    void FollowText();

    std::shared_ptr<CanvasText> mText;
    double mLeft = 0;
    double mTop = 0;
    double mWidth = 0.3;
    double mHeight = 0;
    double mHeightPercent = 0;
    double mTextSizeRatio = 0;
    std::shared_ptr<Texture> mCache;
    // The canvas width the cache was rendered for; a canvas of another width renders anew.
    int mLastCanvasWidth = 0;
    // The text's RenderCount the measures and the rendering here follow.
    std::uint64_t mSeenRenderCount = 0;
    // Each render request takes the next number; a result is kept only while its number is the
    // newest.
    std::uint64_t mRenderRequest = 0;
    std::shared_ptr<platform::Thread> mCacheThread;
};
