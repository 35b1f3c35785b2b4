#include "core/drawing/HostGraphicsContext.h"

#include "core/types/FException.h"

HostGraphicsContext::HostGraphicsContext(std::shared_ptr<platform::Graphics> graphics)
    : mGraphics(std::move(graphics)) {
    if (!mGraphics)
        throw FException("HostGraphicsContext needs a graphics object");
}

void HostGraphicsContext::DrawPicture(const platform::Picture& picture, int destX, int destY, int destWidth,
                                      int destHeight, int sourceX, int sourceY, int sourceWidth,
                                      int sourceHeight) {
    mGraphics->DrawPicture(picture, destX, destY, destWidth, destHeight, sourceX, sourceY, sourceWidth,
                           sourceHeight);
}

void HostGraphicsContext::DrawPicture(const Texture&, int, int, int, int, int, int, int, int) {}
