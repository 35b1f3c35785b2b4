#pragma once
// A wall drawn small, with its room photograph and its frames, as the gallery export wizard shows
// it in its room list and its preview.
#include <memory>

namespace GD::Data {
class WallData;
}
namespace platform {
class Picture;
}

// The wall at the largest size that fits inside width x height pixels, its proportions kept;
// nothing for a wall without a size or a box of no size.
std::shared_ptr<platform::Picture> WallPicture(const std::shared_ptr<GD::Data::WallData>& wall, int width,
                                               int height);
