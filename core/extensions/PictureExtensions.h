#pragma once
// Whole-picture operations shared by views, exports and textures. Each works on the pictures it is
// given and returns a new picture, the same picture, or nothing. A missing picture raises
// FException.
#include "platform/Colour.h"
#include "platform/FolderItem.h"
#include "platform/Picture.h"

#include <memory>
#include <string>

namespace Extensions {

using PicturePtr = std::shared_ptr<platform::Picture>;

// A new alpha picture with the same look (a masked 32-bit picture becomes per-pixel transparency).
PicturePtr CopyPicture(const PicturePtr& picture);
// A new alpha picture of factor x the size (fractions of a pixel dropped); nothing when a side
// would be under one pixel.
PicturePtr Scale(const PicturePtr& picture, double factor);
// The very same picture when it fits the box, else Scale of it; never enlarges.
PicturePtr ShrinkToFit(const PicturePtr& picture, int maxWidth, int maxHeight);
// The file's picture scaled, up or down, to fit the box; nothing when the file cannot be read as a
// picture or a side would become 0.
PicturePtr OpenScaled(const platform::FolderItem& file, int maxWidth, int maxHeight);
// A new 32-bit picture with the same pixels, carrying the picture's transparency as its mask.
PicturePtr CopyWithMask(const PicturePtr& picture);
// Multiplies every pixel's opacity by the fraction (0 to 1), in place.
void SetOpacity(const PicturePtr& picture, double fraction);
// The same picture for a whole number of turns (a multiple of 360 degrees); else a new picture
// turned clockwise, just large enough, keeping the transparency (uncovered corners are
// transparent). An alpha picture gives an alpha picture.
PicturePtr Rotate(const PicturePtr& picture, double degrees);
// Six hexadecimal digits, red, green and blue ("FF0000"); the transparency is not part of it.
std::string ToHex(platform::Colour colour);

} // namespace Extensions
