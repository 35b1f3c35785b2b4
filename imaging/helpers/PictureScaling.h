#pragma once
// Proportional scaling of pictures, fixed-size thumbnails, and the straightening of tilted
// pictures. Every operation makes a new picture; only ScalePictureTo and
// ScalePictureToShortSide may hand back the source itself when it needs no scaling.
//
// Sizes are computed in doubles and truncated. A scaled copy has alpha exactly when its source
// has. Platform pictures take 1 to 32767 pixels a side; beyond, std::out_of_range with
// kPictureRangeMessage.
#include "imaging/helpers/LargePictureObject.h"
#include "platform/Picture.h"

#include <memory>
#include <utility>

namespace ImageHelper {

inline constexpr char kPictureRangeMessage[] = "Width/Height needs to be in the range 1-32767";

std::shared_ptr<platform::Picture> ScalePictureToWidth(const platform::Picture& source, int width);
std::shared_ptr<platform::Picture> ScalePictureToHeight(const platform::Picture& source, int height);
std::shared_ptr<LargePictureObject> ScaleLargePictureToWidth(const LargePictureObject& source, int width);
std::shared_ptr<LargePictureObject> ScaleLargePictureToHeight(const LargePictureObject& source, int height);

// A picture of exactly width x height showing the whole source.
std::shared_ptr<platform::Picture> ScalePictureToSize(const platform::Picture& source, int width, int height);

// The size ScalePictureTo gives a width x height picture; the short side is at least 1.
std::pair<int, int> LongSideSize(int width, int height, int size, bool onlyShrink);
// The long side made `size` (a square by its height). With onlyShrink, a picture already within
// size x size comes back itself. Nothing, with an error logged, for no picture.
std::shared_ptr<platform::Picture> ScalePictureTo(const std::shared_ptr<platform::Picture>& source, int size,
                                                  bool onlyShrink);
// The short side made `size`. The source itself when its height is at most size, or with
// onlyShrink when its width is.
std::shared_ptr<platform::Picture> ScalePictureToShortSide(const std::shared_ptr<platform::Picture>& source,
                                                           int size, bool onlyShrink);

// Exactly width x height, with alpha: the whole picture centred inside (fit; a short side of at
// least a pixel), or the box filled with the overflow cut equally from both ends (crop). Any
// source of any shape is drawn straight into the box, so only a box outside the picture limits
// raises. No source gives a transparent picture and an error line.
std::shared_ptr<platform::Picture> MakeThumbnailAtSize(const std::shared_ptr<platform::Picture>& source,
                                                       int width, int height, bool crop);

// The picture turned by `angle` degrees (clockwise) and cut to the largest centred rectangle of
// its own shape that the turned picture covers completely, so no corner shows background.
std::shared_ptr<LargePictureObject> TiltAndCrop(const LargePictureObject& source, double angle);

} // namespace ImageHelper
