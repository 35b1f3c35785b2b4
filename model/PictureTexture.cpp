#include "model/PictureTexture.h"

#include "core/drawing/IGraphicsContext.h"

void DrawTextureOn(IGraphicsContext& g, const Texture& texture, int destX, int destY, int destWidth,
                   int destHeight, int sourceX, int sourceY, int sourceWidth, int sourceHeight) {
    const auto* pictureTexture = dynamic_cast<const PictureTexture*>(&texture);
    if (g.CanDrawPatterns() || !pictureTexture || !pictureTexture->SourcePicture()) {
        g.DrawPicture(texture, destX, destY, destWidth, destHeight, sourceX, sourceY, sourceWidth,
                      sourceHeight);
        return;
    }
    g.DrawPicture(*pictureTexture->SourcePicture(), destX, destY, destWidth, destHeight, sourceX, sourceY,
                  sourceWidth, sourceHeight);
}
