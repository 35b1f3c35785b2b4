#pragma once
// Inside platform/ only: the Qt image behind a Picture.
#include "platform/Picture.h"

#include <QImage>

namespace platform {

struct Picture::Data {
    QImage image;
};

// 72 dots per inch, so that a font's point size is its size in pixels.
void SetPictureResolution(QImage& image);

// The picture as Qt draws it: an alpha picture as it is, a 32-bit picture with its mask turned
// into premultiplied alpha.
QImage DrawableImage(const Picture& picture);

// A picture made around an image (converted to the kind's format).
std::shared_ptr<Picture> WrapImage(QImage image, bool withAlpha);

} // namespace platform
