#pragma once
// The art the build draws for the shipped room photographs and background patterns. A room is a
// rendered interior, 3000 x 2100 pixels: a lit wall over a wooden floor with the room's furniture
// drawn to the room's scale (3000 pixels show its segment length) below its preferred area, so a
// gallery placed on it looks right in size. A pattern is a seamless square tile. Thumbnails are
// the same art, smaller. The same pictures on every build.
#include "persistence/settings/ShippedPictures.h"

#include <memory>
#include <string>

namespace platform {
class Picture;
}

namespace ShippedArt {

inline constexpr int kRoomWidth = 3000;
inline constexpr int kRoomHeight = 2100;
inline constexpr int kRoomThumbnailWidth = 400;
inline constexpr int kPatternSize = 256;
inline constexpr int kPatternThumbnailSize = 128;

std::shared_ptr<platform::Picture> DrawRoom(const ShippedPictures::ShippedRoom& room, bool thumbnail);
std::shared_ptr<platform::Picture> DrawPattern(const std::string& name, bool thumbnail);

} // namespace ShippedArt
