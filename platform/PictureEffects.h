#pragma once
// Whole-picture effects: free rotation, the bounds of the pixels that differ from a colour, and
// the bitmap form other effects need.
#include "platform/Colour.h"
#include "platform/Picture.h"

#include <memory>
#include <optional>

namespace platform {

// The picture itself when it is a 24- or 32-bit bitmap (alpha and 32-bit pictures), else a new
// 32-bit copy with its mask carried over.
std::shared_ptr<Picture> EnsurePictureCompatible(const std::shared_ptr<Picture>& picture);

// Turns the picture clockwise about its centre by nearest pixel. The angle is brought into
// 0 ... 360 first; 0 gives the picture itself; 90, 180 and 270 are exact quarter turns; any other
// angle gives a picture just large enough for the turned corners, with `backColor` where a pixel
// maps outside the source. An alpha picture stays one; a 32-bit picture loses any mask.
std::shared_ptr<Picture> RotatePicture(const std::shared_ptr<Picture>& picture, double degrees,
                                       Colour backColor);

// The smallest rectangle holding every pixel whose red, green or blue differs from the colour's
// (opacity is ignored); nothing when there is none or the picture is a mask picture.
std::optional<Rect> TrimBounds(const Picture& picture, Colour trimColor);

} // namespace platform
