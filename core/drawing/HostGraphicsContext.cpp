#include "core/drawing/HostGraphicsContext.h"

#include "core/types/FException.h"

HostGraphicsContext::HostGraphicsContext(std::shared_ptr<platform::Graphics> graphics)
    : mGraphics(std::move(graphics)) {
    if (!mGraphics)
        throw FException("HostGraphicsContext needs a graphics object");
}

std::shared_ptr<IGraphicsContext> HostGraphicsContext::Clip(int x, int y, int w, int h) {
    auto clip = std::make_shared<HostGraphicsContext>(mGraphics->Clip(x, y, w, h));
    clip->SetState(State());
    clip->SetColourMapping(ColourMapping());
    return clip;
}

template <typename Draw> void HostGraphicsContext::Drawn(const Draw& draw) {
    if (!ColourMapping()) {
        draw();
        return;
    }
    // The colour set goes back however the drawing ends, so the state reads what was set.
    class ColourRestore {
    public:
        explicit ColourRestore(platform::Graphics& graphics)
            : mGraphics(graphics), mColour(graphics.ForeColor()) {}
        ~ColourRestore() { mGraphics.SetForeColor(mColour); }
        ColourRestore(const ColourRestore&) = delete;
        ColourRestore& operator=(const ColourRestore&) = delete;
        platform::Colour Colour() const { return mColour; }

    private:
        platform::Graphics& mGraphics;
        platform::Colour mColour;
    };
    const ColourRestore restore(*mGraphics);
    mGraphics->SetForeColor(MappedColour(restore.Colour()));
    draw();
}

void HostGraphicsContext::DrawLine(int x1, int y1, int x2, int y2) {
    Drawn([&] { mGraphics->DrawLine(x1, y1, x2, y2); });
}

void HostGraphicsContext::DrawShape(const platform::Rect& box, const ShapeDrawing& draw, const Hollow&) {
    Drawn([&] { draw(*mGraphics, {box.Left, box.Top}); });
}

void HostGraphicsContext::DrawString(const std::string& text, int x, int y, int wrapWidth, bool condense) {
    Drawn([&] { mGraphics->DrawString(text, x, y, wrapWidth, condense); });
}

void HostGraphicsContext::FillRect(int x, int y, int w, int h) {
    Drawn([&] { mGraphics->FillRect(x, y, w, h); });
}

void HostGraphicsContext::FillRects(std::span<const platform::Rect> rects) {
    Drawn([&] { mGraphics->FillRects(rects); });
}

void HostGraphicsContext::OnStateChanging(GraphicsState& next) {
    next.ApplyTo(*mGraphics);
    next.LoadFrom(*mGraphics);
}

void HostGraphicsContext::DrawPicture(const platform::Picture& picture, int destX, int destY, int destWidth,
                                      int destHeight, int sourceX, int sourceY, int sourceWidth,
                                      int sourceHeight) {
    const auto r = ResolvePictureRects(
        {destX, destY, destWidth, destHeight, sourceX, sourceY, sourceWidth, sourceHeight}, picture.Width(),
        picture.Height());
    mGraphics->DrawPicture(picture, r.destX, r.destY, r.destWidth, r.destHeight, r.sourceX, r.sourceY,
                           r.sourceWidth, r.sourceHeight);
}
