#include "model/Image.h"

#include "core/log/AppLog.h"
#include "model/PictureTexture.h"
#include "model/ProjectManager.h"
#include "platform/FolderItem.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

void Image::SetOriginalSize(int width, int height) {
    mOriginalWidth = width;
    mOriginalHeight = height;
}

int Image::Width() const {
    if (mOriginalWidth > 0)
        return mOriginalWidth;
    return mProxy ? mProxy->Width() : 0;
}

int Image::Height() const {
    if (mOriginalHeight > 0)
        return mOriginalHeight;
    return mProxy ? mProxy->Height() : 0;
}

void Image::SetFile(std::string folderPath) {
    mFolderPath = std::move(folderPath);
    mFileName = std::filesystem::path(mFolderPath).filename().string();
}

std::shared_ptr<platform::Picture> Image::ProxyPicture() const {
    if (mProxy)
        return mProxy;
    AppLog::Error("Image", "Unable to load proxy or thumbnail for " + mFileName);
    return platform::Picture::Create(1, 1, 32);
}

std::shared_ptr<platform::Picture> Image::Picture(int width, int height) const {
    if (!ProjectManager::Instance().UseFullResolutionImages())
        return ProxyPicture();
    auto picture = platform::Picture::Open(platform::FolderItem(mFolderPath));
    if (!picture || (picture->Width() >= width && picture->Height() >= height))
        return picture;
    const double factor = std::max(static_cast<double>(width) / picture->Width(),
                                   static_cast<double>(height) / picture->Height());
    const int w = std::max(width, platform::TruncateToInt32(std::ceil(picture->Width() * factor)));
    const int h = std::max(height, platform::TruncateToInt32(std::ceil(picture->Height() * factor)));
    auto enlarged = platform::Picture::Create(w, h, 32);
    enlarged->Graphics()->DrawPicture(*picture, 0, 0, w, h, 0, 0, picture->Width(), picture->Height());
    return enlarged;
}

std::shared_ptr<::Texture> Image::Texture(int, int) const {
    const auto proxy = ProxyPicture();
    if (!mProxyTexture || static_cast<const PictureTexture&>(*mProxyTexture).SourcePicture() != proxy)
        mProxyTexture = std::make_shared<PictureTexture>(proxy, true);
    return mProxyTexture;
}

std::shared_ptr<platform::Picture> PatternImage::Picture(int width, int height) const {
    auto tiled = platform::Picture::Create(std::max(width, 1), std::max(height, 1));
    const auto tile = ProxyPicture();
    auto g = tiled->Graphics();
    for (int y = 0; y < height; y += tile->Height())
        for (int x = 0; x < width; x += tile->Width())
            g->DrawPicture(*tile, x, y);
    return tiled;
}
