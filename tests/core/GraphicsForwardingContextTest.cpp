#include "core/drawing/GraphicsForwardingContext.h"

#include "platform/Graphics.h"
#include "platform/GuiSession.h"
#include "platform/Picture.h"
#include "support/TestFont.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A forwarding context over a canvas of which it shows only `shown`, as a context repainting a
// few pixels does: it keeps the size of every picture a shape was rasterised into, and lays each
// on the canvas as it comes.
class ShowingPart final : public GraphicsForwardingContext {
public:
    ShowingPart(std::shared_ptr<platform::Picture> canvas, platform::Rect shown)
        : mCanvas(std::move(canvas)), mShown(shown), mText(platform::Picture::Create(1, 1, 32)),
          mTextGraphics(mText->Graphics()) {}

    std::shared_ptr<IGraphicsContext> Clip(int, int, int, int) override { return nullptr; }
    void DrawLine(int, int, int, int) override {}
    void FillRect(int, int, int, int) override {}
    int Width() const override { return mCanvas->Width(); }
    int Height() const override { return mCanvas->Height(); }
    using GraphicsForwardingContext::DrawPicture;
    void DrawPicture(const platform::Picture& picture, int destX, int destY, int, int, int, int, int,
                     int) override {
        rasterised.push_back({destX, destY, picture.Width(), picture.Height()});
        mCanvas->Graphics()->DrawPicture(picture, destX, destY);
    }

    std::vector<platform::Rect> rasterised;

protected:
    void OnStateChanging(GraphicsState& next) override { next.ApplyTo(*mTextGraphics); }
    platform::Graphics& TextGraphics() const override { return *mTextGraphics; }
    platform::Rect ShownPart(const platform::Rect& box) const override { return box.Intersected(mShown); }

private:
    std::shared_ptr<platform::Picture> mCanvas;
    platform::Rect mShown;
    std::shared_ptr<platform::Picture> mText;
    std::shared_ptr<platform::Graphics> mTextGraphics;
};

std::shared_ptr<platform::Picture> WhiteCanvas() {
    auto canvas = platform::Picture::Create(240, 100, 32);
    canvas->Graphics()->SetForeColor(0xFFFFFF);
    canvas->Graphics()->FillRect(0, 0, 240, 100);
    return canvas;
}

// A shape is rasterised for the part of it the context shows, and not at all when that part lies
// in an outline's hollow: a caret's blink in a field costs the bar's pixels, not the field's text
// and focus ring. What it draws there is what the whole shape draws there.
TEST(GraphicsForwardingContext, ShapesAreRasterisedOnlyWhereTheContextShowsThem) {
    platform::EnsureGuiApplication();
    const auto& font = testsupport::TestFontFamily();
    const auto scene = [&font](IGraphicsContext& g) {
        g.SetForeColor(0x204080);
        g.SetPenSize(2);
        g.DrawRoundRect(4, 10, 200, 40, 16, 16);
        g.SetTextFont(font);
        g.SetTextSize(18);
        g.DrawString("Smith", 30, 36);
        g.DrawOval(210, 10, 28, 80);
    };
    const auto whole = WhiteCanvas();
    ShowingPart everything(whole, {0, 0, 240, 100});
    scene(everything);
    ASSERT_EQ(everything.rasterised.size(), 3u);

    struct Case {
        const char* name;
        platform::Rect shown;
        std::size_t pictures;
    };
    const std::vector<Case> cases{
        {"a caret in the text", {50, 14, 3, 30}, 1},
        {"a caret past the text, in the ring", {150, 14, 3, 30}, 0},
        {"across the ring's edge", {0, 20, 8, 10}, 1},
        {"the ring's corner", {4, 10, 6, 6}, 1},
        {"in the oval's hollow", {220, 40, 8, 16}, 0},
        {"outside every shape", {100, 70, 20, 20}, 0},
    };
    for (const auto& [name, shown, pictures] : cases) {
        SCOPED_TRACE(name);
        const auto canvas = WhiteCanvas();
        ShowingPart part(canvas, shown);
        scene(part);
        EXPECT_EQ(part.rasterised.size(), pictures);
        for (const auto& picture : part.rasterised)
            EXPECT_EQ(picture, picture.Intersected(shown)) << "rasterised beyond the shown part";
        int differing = 0;
        for (int y = shown.Top; y < shown.Bottom(); ++y)
            for (int x = shown.Left; x < shown.Right(); ++x)
                differing += canvas->Pixel(x, y) != whole->Pixel(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0);
    }
}

} // namespace
