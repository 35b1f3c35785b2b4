#pragma once
// A texture made from a picture. The OpenGL context uploads the picture the first time it draws
// the texture, on the drawing thread, so one can be made on any thread.
#include "core/drawing/Texture.h"
#include "platform/Picture.h"

#include <memory>

class PictureTexture : public Texture {
public:
    PictureTexture(std::shared_ptr<platform::Picture> picture, bool mipMapped)
        : mPicture(std::move(picture)), mMipMapped(mipMapped) {}

    int Width() const override { return mPicture ? mPicture->Width() : 0; }
    int Height() const override { return mPicture ? mPicture->Height() : 0; }
    const std::shared_ptr<platform::Picture>& SourcePicture() const { return mPicture; }
    bool MipMapped() const { return mMipMapped; }

private:
    std::shared_ptr<platform::Picture> mPicture;
    bool mMipMapped = false;
};

class IGraphicsContext;

// Draws the texture on the OpenGL surface and, on a surface without textures, the picture it was
// made from, with the same rectangles.
void DrawTextureOn(IGraphicsContext& g, const Texture& texture, int destX, int destY, int destWidth,
                   int destHeight, int sourceX, int sourceY, int sourceWidth, int sourceHeight);
