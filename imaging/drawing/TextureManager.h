#pragma once
// One application-wide cache of textures made from interface pictures (icons, logos, chevrons,
// button faces) that are drawn on every paint. A texture is made on the first request for a
// picture, tint and size, and that same texture answers every later request; nothing is ever
// removed, so the cache is for a bounded set of pictures. Main thread only.
#include "core/drawing/Texture.h"
#include "platform/Colour.h"
#include "platform/Picture.h"

#include <memory>

namespace TextureManager {

// A tint whose top byte is 0xFF leaves the picture as it is; any other tint gives a one-colour
// silhouette of the picture's transparency. A negative width or height is the picture's own.
// Pictures are keys by identity. Raises FException for a missing picture.
std::shared_ptr<Texture> GetTexture(const std::shared_ptr<platform::Picture>& picture, platform::Colour tint,
                                    int width, int height);

int HitCount();
int MissCount();
int StoredCount();

} // namespace TextureManager
