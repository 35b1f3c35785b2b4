#pragma once
// A picture that OpenGL draws from texture memory. It is uploaded lazily, by the first OpenGL draw
// that finds it not loaded, either flat (one level at the picture's own size) or mip-mapped (a full
// chain of levels padded to powers of two). Surfaces without textures draw its Picture() instead.
// Main thread only; loading and destruction need the OpenGL context the texture was drawn in to be
// current (a destruction outside it frees the name at that context's next frame).
#include "core/math/AABB.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/gl/GL.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class Texture {
public:
    // A new transparent picture of that size (raises platform::PictureError below one pixel).
    Texture(int width, int height);
    // Mip-mapped: the picture itself. Flat: the picture itself when it has an alpha channel, else
    // an alpha copy. Raises FException for a missing picture.
    Texture(std::shared_ptr<platform::Picture> picture, bool mipMapped);
    // Flat, at width x height: the picture itself when it has an alpha channel and that size,
    // else the picture scaled (or copied) into a new alpha picture.
    Texture(const std::shared_ptr<platform::Picture>& picture, int width, int height);
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    virtual int Width() const;
    virtual int Height() const;
    // The picture the texture shows; drawing into it after the upload does not change the texture.
    virtual std::shared_ptr<platform::Picture> Picture() const { return mPicture; }
    std::shared_ptr<platform::Graphics> Graphics() const;
    std::shared_ptr<platform::Picture> CopyMask() const;
    std::vector<std::uint8_t> GetData(platform::Picture::FileFormat format, int quality) const;

    bool MipMapped() const { return mMipMapped; }
    void SetMipMapped(bool on) { mMipMapped = on; }
    // The part of texture space (0 to 1) that the picture covers; nothing until loaded.
    const std::optional<Math::AABB>& TexMapping() const { return mTexMapping; }
    // Unset until loaded.
    const platform::gl::TextureName& TextureId() const { return mTextureId; }
    bool IsLoaded() const { return mTextureId.IsSet(); }
    // The sizes of the levels uploaded, level 0 first.
    const std::vector<std::pair<int, int>>& LevelSizes() const { return mLevelSizes; }

    // Uploads the picture once. A failure is absorbed: the memory-pressure responder runs, and a
    // texture that got no name stays unloaded so that the next draw tries again. A picture larger
    // than OpenGL takes stays unloaded (and is drawn from its picture).
    // Loading changes no visible state, so it may happen while the texture is drawn as const.
    void LoadIntoTextureMemory() const;
    void DeleteFromTextureMemory();

    // Textures constructed minus textures destroyed; every hundredth is written to the debug log.
    static int NumTextures();
    static int LastLoggedNumTextures();
    // What frees memory when an upload fails (the project manager flushes proxies and thumbnail
    // textures); nothing by default.
    static void SetMemoryPressureResponder(std::function<void()> responder);

protected:
    // For surfaces' test doubles that answer their own size and picture.
    Texture();

private:
    void LoadAsFlatImage(const platform::Picture& picture) const;
    void LoadWithMipMaps(const std::shared_ptr<platform::Picture>& picture) const;
    void Upload(int level, const platform::Picture& picture) const;

    std::shared_ptr<platform::Picture> mPicture;
    bool mMipMapped = false;
    mutable std::optional<Math::AABB> mTexMapping;
    mutable platform::gl::TextureName mTextureId;
    mutable std::vector<std::pair<int, int>> mLevelSizes;
};

// The picture's pixels as OpenGL takes them: R, G, B, A bytes, rows from the top, colours
// premultiplied by alpha; alpha is the picture's opacity (255 minus a mask's grey level).
std::vector<std::uint8_t> TexturePixels(const platform::Picture& picture);
