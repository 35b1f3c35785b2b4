#include "core/drawing/HostGraphicsContext.h"

#include "core/drawing/Texture.h"
#include "core/types/FException.h"

HostGraphicsContext::HostGraphicsContext(std::shared_ptr<platform::Graphics> graphics)
    : mGraphics(std::move(graphics)) {
    if (!mGraphics)
        throw FException("HostGraphicsContext needs a graphics object");
}

std::shared_ptr<IGraphicsContext> HostGraphicsContext::Clip(int x, int y, int w, int h) {
    auto clip = std::make_shared<HostGraphicsContext>(mGraphics->Clip(x, y, w, h));
    clip->SetState(State());
    return clip;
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

void HostGraphicsContext::DrawPicture(const Texture& texture, int destX, int destY, int destWidth,
                                      int destHeight, int sourceX, int sourceY, int sourceWidth,
                                      int sourceHeight) {
    const auto picture = texture.Picture();
    if (!picture)
        throw FException("HostGraphicsContext cannot draw a texture without its picture");
    DrawPicture(*picture, destX, destY, destWidth, destHeight, sourceX, sourceY, sourceWidth, sourceHeight);
}
