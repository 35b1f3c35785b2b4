#include "imaging/drawing/GLContext.h"

#include "core/drawing/Texture.h"
#include "core/extensions/PictureExtensions.h"
#include "core/extensions/TextPictures.h"
#include "core/types/FException.h"
#include "platform/gl/GL.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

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

struct IntRects {
    int dl, dt, dw, dh, sl, st, sw, sh;
};

} // namespace

GLContext::GLContext(int left, int top, int width, int height, int globalHeight)
    : mClippingRect(left, top, width, height), mHeight(height), mLeft(left), mTop(top), mWidth(width) {
    mTextPic = platform::Picture::Create(1, 1, 32);
    mState = mTextPic->Graphics();
    mState->SetAntiAlias(true);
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

void GLContext::EnforceBounds(Math::AABB& box) const {
    const auto& clip = mClippingRect;
    if (box.Left() < clip.Left()) {
        const int d = static_cast<int>(clip.Left() - box.Left());
        box.X += d;
        box.Width -= d;
    }
    if (clip.Right() < box.Right()) {
        const int e = static_cast<int>(box.Width - (clip.Right() - box.Left()));
        box.Width -= e;
    }
    if (box.Top() < clip.Top()) {
        const int d = static_cast<int>(clip.Top() - box.Top());
        box.Y += d;
        box.Height -= d;
    }
    if (clip.Bottom() < box.Bottom()) {
        const int e = static_cast<int>(box.Height - (clip.Bottom() - box.Top()));
        box.Height -= e;
    }
}

void GLContext::EnforceBounds(Math::AABB& dest, Math::AABB& source) const {
    const auto& clip = mClippingRect;
    if (dest.Left() < clip.Left()) {
        const double c = clip.Left() - dest.Left();
        const double f = source.Width * c / dest.Width;
        dest.X += c;
        dest.Width -= c;
        source.X += f;
        source.Width -= f;
    }
    if (clip.Right() < dest.Right()) {
        const double c = dest.Width - (clip.Right() - dest.Left());
        const double f = source.Width * c / dest.Width;
        dest.Width -= c;
        source.Width -= f;
    }
    if (dest.Top() < clip.Top()) {
        const double c = clip.Top() - dest.Top();
        const double f = source.Height * c / dest.Height;
        dest.Y += c;
        dest.Height -= c;
        source.Y += f;
        source.Height -= f;
    }
    if (clip.Bottom() < dest.Bottom()) {
        const double c = dest.Height - (clip.Bottom() - dest.Top());
        const double f = source.Height * c / dest.Height;
        dest.Height -= c;
        source.Height -= f;
    }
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

void GLContext::DrawRect(int x, int y, int w, int h) {
    for (const auto& bar : OutlineBarsOf(x, y, w, h, PenSize()).bars)
        FillRect(bar.x, bar.y, bar.w, bar.h);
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

void GLContext::DrawShapePicture(const std::shared_ptr<platform::Picture>& picture, int x, int y) {
    DrawPicture(*picture, x, y, -1, -1, 0, 0, -1, -1);
}

void GLContext::DrawOval(int x, int y, int w, int h) {
    if (w < 1 || h < 1)
        return;
    auto picture = platform::Picture::Create(w, h);
    auto g = picture->Graphics();
    g->SetForeColor(ForeColor());
    g->SetPenWidth(PenSize());
    g->DrawOval(0, 0, w, h);
    DrawShapePicture(picture, x, y);
}

void GLContext::FillOval(int x, int y, int w, int h) {
    if (w < 1 || h < 1)
        return;
    auto picture = platform::Picture::Create(w, h);
    auto g = picture->Graphics();
    g->SetForeColor(ForeColor());
    g->FillOval(0, 0, w, h);
    DrawShapePicture(picture, x, y);
}

void GLContext::DrawRoundRect(int x, int y, int w, int h, int arcWidth, int arcHeight) {
    if (w < 1 || h < 1)
        return;
    auto picture = platform::Picture::Create(w, h);
    auto g = picture->Graphics();
    g->SetForeColor(ForeColor());
    g->SetPenWidth(PenSize());
    g->DrawRoundRect(0, 0, w, h, arcWidth, arcHeight);
    DrawShapePicture(picture, x, y);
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
    return {static_cast<int>(dest.X),       static_cast<int>(dest.Y),       static_cast<int>(dest.Width),
            static_cast<int>(dest.Height),  static_cast<int>(source.X),     static_cast<int>(source.Y),
            static_cast<int>(source.Width), static_cast<int>(source.Height)};
}

} // namespace

void GLContext::DrawPicture(const LargePictureSource& source, int destX, int destY, int destWidth,
                            int destHeight, int sourceX, int sourceY, int sourceWidth, int sourceHeight) {
    source.DrawInto(*this, destX, destY, destWidth, destHeight, sourceX, sourceY, sourceWidth, sourceHeight);
}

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
    const bool crop = !mPatternDrawing && (r.sw < picture.Width() || r.sh < picture.Height());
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
    platform::gl::SetTextureWrap(mPatternDrawing);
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
    platform::gl::SetTextureWrap(mPatternDrawing);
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
    if (mPatternDrawing) {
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

void GLContext::DrawString(const std::string& text, int x, int y, int wrapWidth, bool condense) {
    const int width = (wrapWidth != 0 || condense) ? wrapWidth : static_cast<int>(StringWidth(text));
    const int height = (wrapWidth == 0 || condense) ? TextHeight() : StringHeight(text, wrapWidth);
    if (width < 1 || height < 1)
        return;
    const int ascent = TextAscent();
    // Room for glyphs that reach past their advance or above the ascent.
    const int margin = ascent / 2;
    auto picture = platform::Picture::Create(width + 2 * margin, height + 2 * margin);
    auto g = picture->Graphics();
    g->SetForeColor(ForeColor());
    g->SetTextFont(mState->TextFont());
    g->SetTextSize(mState->TextSize());
    g->SetBold(mState->Bold());
    g->SetItalic(mState->Italic());
    g->SetUnderline(mState->Underline());
    g->SetAntiAlias(mState->AntiAlias());
    g->DrawString(text, margin, margin + ascent, wrapWidth, condense);
    DrawPicture(*picture, x - margin, y - margin - ascent, -1, -1, 0, 0, -1, -1);
}

int GLContext::StringHeight(const std::string& text, int wrapWidth) const {
    // Without a wrap width only the text's own line breaks count.
    const auto lines =
        Extensions::WrapText(*this, text, wrapWidth > 0 ? wrapWidth : std::numeric_limits<int>::max() / 2);
    return std::max<int>(1, static_cast<int>(lines.size())) * TextHeight();
}
