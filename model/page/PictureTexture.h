#pragma once
// A texture made from a picture. The OpenGL context uploads the picture the first time it draws
// the texture, on the drawing thread, so one can be made on any thread; software surfaces draw
// the picture itself.
#include "core/drawing/Texture.h"
#include "platform/Picture.h"

#include <memory>

class PictureTexture : public Texture {
public:
    PictureTexture(std::shared_ptr<platform::Picture> picture, bool mipMapped)
        : mPicture(std::move(picture)) {
        SetMipMapped(mipMapped);
    }

    int Width() const override { return mPicture ? mPicture->Width() : 0; }
    int Height() const override { return mPicture ? mPicture->Height() : 0; }
    const std::shared_ptr<platform::Picture>& SourcePicture() const { return mPicture; }
    std::shared_ptr<platform::Picture> Picture() const override { return mPicture; }

private:
    std::shared_ptr<platform::Picture> mPicture;
};
