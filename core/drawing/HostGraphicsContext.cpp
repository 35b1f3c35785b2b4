#include "core/drawing/HostGraphicsContext.h"

#include "core/drawing/Texture.h"
#include "core/extensions/TextPictures.h"
#include "core/types/FException.h"

#include <algorithm>
#include <limits>

HostGraphicsContext::HostGraphicsContext(std::shared_ptr<platform::Graphics> graphics)
    : mGraphics(std::move(graphics)) {
    if (!mGraphics)
        throw FException("HostGraphicsContext needs a graphics object");
}

std::shared_ptr<IGraphicsContext> HostGraphicsContext::Clip(int x, int y, int w, int h) {
    return std::make_shared<HostGraphicsContext>(mGraphics->Clip(x, y, w, h));
}

void HostGraphicsContext::DrawPicture(const LargePictureSource& source, int destX, int destY, int destWidth,
                                      int destHeight, int sourceX, int sourceY, int sourceWidth,
                                      int sourceHeight) {
    source.DrawInto(*this, destX, destY, destWidth, destHeight, sourceX, sourceY, sourceWidth, sourceHeight);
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

void HostGraphicsContext::DrawPicture(const Texture& texture, int destX, int destY, int destWidth,
                                      int destHeight, int sourceX, int sourceY, int sourceWidth,
                                      int sourceHeight) {
    const auto picture = texture.Picture();
    if (!picture)
        throw FException("HostGraphicsContext cannot draw a texture without its picture");
    DrawPicture(*picture, destX, destY, destWidth, destHeight, sourceX, sourceY, sourceWidth, sourceHeight);
}

void HostGraphicsContext::DrawRect(int x, int y, int w, int h) {
    for (const auto& bar : OutlineBarsOf(x, y, w, h, mGraphics->PenWidth()).bars)
        mGraphics->FillRect(bar.x, bar.y, bar.w, bar.h);
}

int HostGraphicsContext::StringHeight(const std::string& text, int wrapWidth) const {
    // Without a wrap width only the text's own line breaks count.
    const auto lines =
        Extensions::WrapText(*this, text, wrapWidth > 0 ? wrapWidth : std::numeric_limits<int>::max() / 2);
    return std::max<int>(1, static_cast<int>(lines.size())) * mGraphics->TextHeight();
}
