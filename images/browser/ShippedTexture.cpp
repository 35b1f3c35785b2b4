// Apart from the pictures' drawing, which the build's drawing tool compiles without the texture
// cache.
#include "images/browser/BrowserPictures.h"

#include "imaging/drawing/TextureManager.h"

namespace AssetLibrary {

std::shared_ptr<Texture> ShippedTexture(const std::shared_ptr<platform::Picture>& picture) {
    // A tint whose transparency byte is 0xFF leaves the picture in its own colours.
    return picture ? TextureManager::GetTexture(picture, 0xFF000000, -1, -1) : nullptr;
}

} // namespace AssetLibrary
