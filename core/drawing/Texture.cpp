#include "core/drawing/Texture.h"

#include "core/extensions/PictureExtensions.h"
#include "core/log/AppLog.h"
#include "core/math/Math.h"
#include "core/types/FException.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

namespace {

// Textures are made on workers too (the pictures of pages drawn off screen), so the counts are
// atomic.
std::atomic<int> gNumTextures{0};
std::atomic<int> gLastLoggedNumTextures{0};

std::function<void()>& MemoryPressureResponder() {
    static std::function<void()> responder;
    return responder;
}

void CountNewTexture() {
    const int count = ++gNumTextures;
    if (count % 100 == 0 && gLastLoggedNumTextures.exchange(count) != count)
        AppLog::DebugLine(std::to_string(count) + " textures");
}

std::shared_ptr<platform::Picture> WithAlpha(const std::shared_ptr<platform::Picture>& picture) {
    return picture->HasAlphaChannel() ? picture : Extensions::CopyPicture(picture);
}

std::shared_ptr<platform::Picture> Required(std::shared_ptr<platform::Picture> picture) {
    if (!picture)
        throw FException("A texture needs a picture");
    return picture;
}

// A level OpenGL refuses would leave a name without pixels, drawn as a white box; refused before
// a name is made, the texture stays unloaded and is drawn from its picture. That is no failure:
// nothing is logged and no memory is freed for it.
bool FitsTextureMemory(int width, int height) {
    // Without a current context nothing is known, and making the name fails instead.
    const int largest = platform::gl::MaxTextureSize();
    return largest <= 0 || (width <= largest && height <= largest);
}

} // namespace

std::vector<std::uint8_t> TexturePixels(const platform::Picture& picture) {
    const platform::Picture* source = &picture;
    std::shared_ptr<platform::Picture> converted;
    if (!picture.HasAlphaChannel()) {
        // A 32-bit picture's mask becomes per-pixel opacity.
        converted = Extensions::CopyPicture(picture.Clone());
        source = converted.get();
    }
    const int width = source->Width();
    const int height = source->Height();
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) * height * 4);
    auto* out = bytes.data();
    for (int y = 0; y < height; ++y) {
        const auto* row = source->Row(y); // premultiplied 0xAARRGGBB
        for (int x = 0; x < width; ++x) {
            const auto pixel = row[x];
            *out++ = static_cast<std::uint8_t>(pixel >> 16);
            *out++ = static_cast<std::uint8_t>(pixel >> 8);
            *out++ = static_cast<std::uint8_t>(pixel);
            *out++ = static_cast<std::uint8_t>(pixel >> 24);
        }
    }
    return bytes;
}

Texture::Texture() {
    CountNewTexture();
}

Texture::Texture(int width, int height) {
    CountNewTexture();
    mPicture = platform::Picture::Create(width, height);
}

Texture::Texture(std::shared_ptr<platform::Picture> picture, bool mipMapped) {
    CountNewTexture();
    picture = Required(std::move(picture));
    mMipMapped = mipMapped;
    mPicture = mipMapped ? picture : WithAlpha(picture);
}

Texture::Texture(const std::shared_ptr<platform::Picture>& picture, int width, int height) {
    CountNewTexture();
    const auto source = Required(picture);
    if (width == source->Width() && height == source->Height()) {
        mPicture = WithAlpha(source);
        return;
    }
    const auto withAlpha = WithAlpha(source);
    auto scaled = platform::Picture::Create(width, height);
    auto g = scaled->Graphics();
    g->SetAntiAlias(true);
    g->DrawPicture(*withAlpha, 0, 0, width, height, 0, 0, source->Width(), source->Height());
    mPicture = std::move(scaled);
}

Texture::~Texture() {
    --gNumTextures;
    DeleteFromTextureMemory();
}

int Texture::Width() const {
    return mPicture ? mPicture->Width() : 0;
}
int Texture::Height() const {
    return mPicture ? mPicture->Height() : 0;
}

std::shared_ptr<platform::Graphics> Texture::Graphics() const {
    return mPicture ? mPicture->Graphics() : nullptr;
}

std::shared_ptr<platform::Picture> Texture::CopyMask() const {
    return mPicture ? mPicture->CopyMask() : nullptr;
}

std::vector<std::uint8_t> Texture::GetData(platform::Picture::FileFormat format, int quality) const {
    return mPicture ? mPicture->Encode(format, quality) : std::vector<std::uint8_t>{};
}

void Texture::LoadIntoTextureMemory() const {
    // A subclass may answer its own picture (PictureTexture): what is uploaded is what Picture()
    // answers. A texture without one has nothing to upload and is drawn as nothing.
    const auto picture = Picture();
    if (!picture)
        return;
    try {
        if (mMipMapped)
            LoadWithMipMaps(picture);
        else
            LoadAsFlatImage(*picture);
    } catch (const std::exception&) {
        // Most failures are memory running out: free what can be rebuilt, and let the next draw try
        // again (the picture is drawn directly meanwhile).
        if (const auto& responder = MemoryPressureResponder())
            responder();
    }
}

void Texture::DeleteFromTextureMemory() {
    platform::gl::DeleteTexture(mTextureId);
}

void Texture::Upload(int level, const platform::Picture& picture) const {
    const auto pixels = TexturePixels(picture);
    platform::gl::UploadLevel(level, picture.Width(), picture.Height(), pixels.data());
    mLevelSizes.emplace_back(picture.Width(), picture.Height());
}

void Texture::LoadAsFlatImage(const platform::Picture& picture) const {
    if (mTextureId.IsSet() || !FitsTextureMemory(picture.Width(), picture.Height()))
        return;
    auto name = platform::gl::GenerateTexture();
    mTexMapping = Math::AABB(0, 0, 1, 1);
    mTextureId = name;
    platform::gl::BindTexture(mTextureId);
    Upload(0, picture);
}

void Texture::LoadWithMipMaps(const std::shared_ptr<platform::Picture>& picture) const {
    if (mTextureId.IsSet())
        return;
    const int width = picture->Width();
    const int height = picture->Height();
    int levelWidth = Math::NextLargerPowerOf2(width);
    int levelHeight = Math::NextLargerPowerOf2(height);
    if (!FitsTextureMemory(levelWidth, levelHeight))
        return;
    const auto source = WithAlpha(picture);

    std::vector<std::shared_ptr<platform::Picture>> levels;
    if (width < levelWidth || height < levelHeight) {
        auto padded = platform::Picture::Create(levelWidth, levelHeight);
        padded->Graphics()->DrawPicture(*source, 0, 0);
        levels.push_back(std::move(padded));
    } else {
        levels.push_back(source);
    }
    // Every level is made from the picture itself, so no level inherits the blur of the one
    // before; a side that would round to nothing keeps one pixel so small levels keep colour.
    for (int step = 1; levelWidth > 1 || levelHeight > 1; ++step) {
        levelWidth = std::max(levelWidth / 2, 1);
        levelHeight = std::max(levelHeight / 2, 1);
        auto level = platform::Picture::Create(levelWidth, levelHeight);
        const double divisor = std::pow(2.0, step);
        const int contentWidth = std::max(1, static_cast<int>(width / divisor));
        const int contentHeight = std::max(1, static_cast<int>(height / divisor));
        auto g = level->Graphics();
        g->SetAntiAlias(true);
        g->DrawPicture(*source, 0, 0, contentWidth, contentHeight, 0, 0, width, height);
        levels.push_back(std::move(level));
    }

    auto name = platform::gl::GenerateTexture();
    mTexMapping = Math::AABB(0, 0, static_cast<double>(width) / levels.front()->Width(),
                             static_cast<double>(height) / levels.front()->Height());
    mTextureId = name;
    platform::gl::BindTexture(mTextureId);
    for (std::size_t i = 0; i < levels.size(); ++i)
        Upload(static_cast<int>(i), *levels[i]);
}

int Texture::NumTextures() {
    return gNumTextures;
}
int Texture::LastLoggedNumTextures() {
    return gLastLoggedNumTextures;
}

void Texture::SetMemoryPressureResponder(std::function<void()> responder) {
    MemoryPressureResponder() = std::move(responder);
}
