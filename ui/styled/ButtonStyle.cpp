#include "ui/styled/ButtonStyle.h"

#include "imaging/drawing/TextureManager.h"

namespace v7Controls {

std::shared_ptr<Texture> ButtonStyle::Tinted(const std::shared_ptr<platform::Picture>& picture,
                                             platform::Colour tint) {
    if (!picture)
        return nullptr;
    return TextureManager::GetTexture(picture, tint, -1, -1);
}

} // namespace v7Controls
