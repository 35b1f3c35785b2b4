#include "imaging/drawing/GLContext.h"

#include "core/drawing/Texture.h"
#include "core/extensions/PictureExtensions.h"
#include "core/types/FException.h"
#include "platform/Numbers.h"
#include "platform/gl/GL.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Depth stamp last handed out; a root restarts it.
double gGlobalDepthCount = 0;

// The opacity of a solid colour: its own times the context's.
double FillOpacity(platform::Colour colour, double transparency) {
    const double colourTransparency = ((colour >> 24) & 0xFF) / 255.0;
    return std::clamp((1.0 - colourTransparency) * (1.0 - transparency), 0.0, 1.0);
}

float Channel(platform::Colour colour, int shift) {
    return ((colour >> shift) & 0xFF) / 255.0f;
}

// One axis of a rectangle, in place.
struct Interval {
    double& start;
    double& length;
};

// Trims the interval to [clipStart, clipEnd): first what lies before, then what lies after. Each
// cut takes the same fraction off the source interval, when there is one; wholePixels cuts by
// whole pixels only.
void TrimToClip(Interval box, Interval* source, double clipStart, double clipEnd, bool wholePixels) {
    const auto cut = [&](double amount, bool atStart) {
        if (wholePixels)
            amount = platform::TruncateToInt32(amount);
        if (source) {
            // A box without extent has nothing to cut in proportion; it draws nothing anyway.
            const double fraction = box.length != 0 ? source->length * amount / box.length : 0;
            if (atStart)
                source->start += fraction;
            source->length -= fraction;
        }
        if (atStart)
            box.start += amount;
        box.length -= amount;
    };
    if (box.start < clipStart)
        cut(clipStart - box.start, true);
    if (clipEnd < box.start + box.length)
        cut(box.length - (clipEnd - box.start), false);
}

struct IntRects {
    int dl, dt, dw, dh, sl, st, sw, sh;
};

// A new context's state: the platform's defaults, with text sizes in pixels.
GraphicsState StartState() {
    GraphicsState state;
    state.textUnit = FontUnits::Pixel;
    return state;
}

} // namespace

GLContext::GLContext(int left, int top, int width, int height, int globalHeight)
    : GraphicsForwardingContext(StartState()), mClippingRect(left, top, width, height), mHeight(height),
      mLeft(left), mTop(top), mWidth(width) {
    mTextPic = platform::Picture::Create(1, 1, 32);
    mTextGraphics = mTextPic->Graphics();
    if (globalHeight != 0) {
        mGlobalHeight = globalHeight;
        gGlobalDepthCount += 0.0001;
        mDepth = gGlobalDepthCount;
    } else {
        mGlobalHeight = height;
        gGlobalDepthCount = 0;
        mDepth = 0;
    }
}

std::shared_ptr<IGraphicsContext> GLContext::Clip(int x, int y, int w, int h) {
    auto child = std::make_shared<GLContext>(x + mLeft, y + mTop, w, h, mGlobalHeight);
    Math::AABB box(x, y, w, h);
    EnforceBounds(box);
    box.X -= x;
    box.Y -= y;
    child->mClippingRect = box;
    return child;
}

void GLContext::OnStateChanging(GraphicsState& next) {
    next.ApplyTo(*mTextGraphics);
    next.LoadFrom(*mTextGraphics);
}

platform::Rect GLContext::ShownPart(const platform::Rect& box) const {
    using platform::TruncateToInt32;
    const int left = TruncateToInt32(std::floor(mClippingRect.Left()));
    const int top = TruncateToInt32(std::floor(mClippingRect.Top()));
    const platform::Rect clip{left, top, TruncateToInt32(std::ceil(mClippingRect.Right())) - left,
                              TruncateToInt32(std::ceil(mClippingRect.Bottom())) - top};
    return box.Intersected(clip);
}

void GLContext::EnforceBounds(Math::AABB& box) const {
    TrimToClip({box.X, box.Width}, nullptr, mClippingRect.Left(), mClippingRect.Right(), true);
    TrimToClip({box.Y, box.Height}, nullptr, mClippingRect.Top(), mClippingRect.Bottom(), true);
}

void GLContext::EnforceBounds(Math::AABB& dest, Math::AABB& source) const {
    Interval across{source.X, source.Width};
    Interval down{source.Y, source.Height};
    TrimToClip({dest.X, dest.Width}, &across, mClippingRect.Left(), mClippingRect.Right(), false);
    TrimToClip({dest.Y, dest.Height}, &down, mClippingRect.Top(), mClippingRect.Bottom(), false);
}

void GLContext::FillRect(int x, int y, int width, int height) {
    Math::AABB box(x, y, width, height);
    EnforceBounds(box);
    const int l = static_cast<int>(box.X);
    const int t = static_cast<int>(box.Y);
    const int w = static_cast<int>(box.Width);
    const int h = static_cast<int>(box.Height);
    if (w < 1 || h < 1)
        return;
    const auto colour = ForeColor();
    const auto v = static_cast<float>(FillOpacity(colour, Transparency()));
    platform::gl::FillQuad(static_cast<float>(l + mLeft), static_cast<float>(t + mTop),
                           static_cast<float>(l + mLeft + w), static_cast<float>(t + mTop + h),
                           {v * Channel(colour, 16), v * Channel(colour, 8), v * Channel(colour, 0), 1 - v},
                           platform::gl::BlendMode::ScaledColourOverFrame);
}

void GLContext::DrawLine(int x1, int y1, int x2, int y2) {
    if (x1 == x2 || y1 == y2) {
        DrawRect(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1);
        return;
    }
    const auto colour = ForeColor();
    const auto opacity = static_cast<float>(FillOpacity(colour, Transparency()));
    // Slanted lines are clipped like everything else the context draws.
    const platform::gl::ScissorBox inside{
        static_cast<int>(mClippingRect.X) + mLeft, static_cast<int>(mClippingRect.Y) + mTop,
        static_cast<int>(mClippingRect.Width), static_cast<int>(mClippingRect.Height), mGlobalHeight};
    platform::gl::LineSegment(static_cast<float>(x1 + mLeft), static_cast<float>(y1 + mTop),
                              static_cast<float>(x2 + mLeft), static_cast<float>(y2 + mTop),
                              static_cast<float>(PenSize()),
                              {Channel(colour, 16), Channel(colour, 8), Channel(colour, 0), 1 - opacity},
                              platform::gl::BlendMode::ColourByInverseAlpha, inside);
}

namespace {

// The -1 defaults resolved, both rectangles trimmed to the clip, then whole pixels.
IntRects ResolveAndClip(const GLContext& context, int pictureWidth, int pictureHeight, int destX, int destY,
                        int destWidth, int destHeight, int sourceX, int sourceY, int sourceWidth,
                        int sourceHeight) {
    const auto r = ResolvePictureRects(
        {destX, destY, destWidth, destHeight, sourceX, sourceY, sourceWidth, sourceHeight}, pictureWidth,
        pictureHeight);
    Math::AABB dest(r.destX, r.destY, r.destWidth, r.destHeight);
    Math::AABB source(r.sourceX, r.sourceY, r.sourceWidth, r.sourceHeight);
    context.EnforceBounds(dest, source);
    using platform::TruncateToInt32;
    return {TruncateToInt32(dest.X),       TruncateToInt32(dest.Y),       TruncateToInt32(dest.Width),
            TruncateToInt32(dest.Height),  TruncateToInt32(source.X),     TruncateToInt32(source.Y),
            TruncateToInt32(source.Width), TruncateToInt32(source.Height)};
}

} // namespace

void GLContext::DrawPicture(const platform::Picture& picture, int destX, int destY, int destWidth,
                            int destHeight, int sourceX, int sourceY, int sourceWidth, int sourceHeight) {
    auto r = ResolveAndClip(*this, picture.Width(), picture.Height(), destX, destY, destWidth, destHeight,
                            sourceX, sourceY, sourceWidth, sourceHeight);
    if (picture.Width() < 1 || picture.Height() < 1 || r.dw < 1 || r.dh < 1 || r.sw < 1 || r.sh < 1)
        return;
    const platform::Picture* upload = &picture;
    std::shared_ptr<platform::Picture> part;
    const bool reduce = r.dw < r.sw || r.dh < r.sh;
    // A tile repeats at the picture's own size, so only a plain draw may upload just its part.
    const bool crop = !PatternDrawing() && (r.sw < picture.Width() || r.sh < picture.Height());
    if (reduce || crop) {
        // Only the pixels shown are uploaded: the source region, reduced on the CPU when it is
        // shown smaller (filtered; the texture filter only enlarges well). This also keeps the
        // upload within OpenGL's largest texture whenever the shown part fits.
        const int width = std::min(r.dw, r.sw);
        const int height = std::min(r.dh, r.sh);
        part = platform::Picture::Create(width, height);
        auto g = part->Graphics();
        g->SetAntiAlias(true);
        g->DrawPicture(picture, 0, 0, width, height, r.sl, r.st, r.sw, r.sh);
        upload = part.get();
        r.sl = 0;
        r.st = 0;
        r.sw = width;
        r.sh = height;
    }
    const auto pixels = TexturePixels(*upload);
    const auto name = platform::gl::GenerateTexture();
    platform::gl::BindTexture(name);
    platform::gl::UploadLevel(0, upload->Width(), upload->Height(), pixels.data());
    platform::gl::SetTextureWrap(PatternDrawing());
    platform::gl::SetTextureFilters(false);
    DrawTexture(upload->Width(), upload->Height(), r.dl, r.dt, r.dw, r.dh, r.sl, r.st, r.sw, r.sh,
                std::nullopt);
    platform::gl::DeleteTexture(name);
}

void GLContext::DrawPicture(const Texture& texture, int destX, int destY, int destWidth, int destHeight,
                            int sourceX, int sourceY, int sourceWidth, int sourceHeight) {
    const auto r = ResolveAndClip(*this, texture.Width(), texture.Height(), destX, destY, destWidth,
                                  destHeight, sourceX, sourceY, sourceWidth, sourceHeight);
    if (texture.Width() < 1 || texture.Height() < 1 || r.dw < 1 || r.dh < 1 || r.sw == 0 || r.sh == 0)
        return;
    if (!texture.IsLoaded())
        texture.LoadIntoTextureMemory();
    const auto picture = texture.Picture();
    if (!texture.IsLoaded()) {
        if (!picture)
            throw FException("GLContext cannot draw a texture without its picture");
        DrawPicture(*picture, r.dl, r.dt, r.dw, r.dh, r.sl, r.st, r.sw, r.sh);
        return;
    }
    platform::gl::BindTexture(texture.TextureId());
    platform::gl::SetTextureWrap(PatternDrawing());
    platform::gl::SetTextureFilters(texture.MipMapped());
    DrawTexture(texture.Width(), texture.Height(), r.dl, r.dt, r.dw, r.dh, r.sl, r.st, r.sw, r.sh,
                texture.TexMapping());
}

void GLContext::DrawTexture(int pictureWidth, int pictureHeight, int dx, int dy, int dw, int dh, int sx,
                            int sy, int sw, int sh, const std::optional<Math::AABB>& texMapping) {
    const Math::AABB mapping = texMapping ? *texMapping : Math::AABB(0, 0, 1, 1);
    const double m = 1.0 - Transparency();
    const auto mf = static_cast<float>(m);
    const auto left = static_cast<float>(dx + mLeft);
    const auto top = static_cast<float>(dy + mTop);
    const auto right = static_cast<float>(dx + mLeft + dw);
    const auto bottom = static_cast<float>(dy + mTop + dh);
    auto f = [](double value) { return static_cast<float>(value); };
    if (PatternDrawing()) {
        // The picture repeats at its own size from the destination's top-left corner.
        const double u = static_cast<double>(dw) / pictureWidth;
        const double v = static_cast<double>(dh) / pictureHeight;
        platform::gl::TexturedQuad(
            {{0, 0, left, top}, {0, f(v), left, bottom}, {f(u), f(v), right, bottom}, {f(u), 0, right, top}},
            {mf, mf, mf, mf});
        return;
    }
    auto u = [&](double x) { return f(mapping.Width * x / pictureWidth); };
    auto v = [&](double y) { return f(mapping.Height * y / pictureHeight); };
    platform::gl::TexturedQuad({{u(sx), v(sy), left, top},
                                {u(sx), v(sy + sh), left, bottom},
                                {u(sx + sw), v(sy + sh), right, bottom},
                                {u(sx + sw), v(sy), right, top}},
                               {mf, mf, mf, mf});
}
