#pragma once
// The pictures shipped with the program for the room templates and the background patterns:
// "<Name>.jpg" full size and "t<Name>.jpg" as thumbnail in the resources folder. A picture is
// shared by those using it (a room's template, a list of rooms shown) and opened again once none
// does. While a file cannot be opened the answer is nullptr and the next call tries again.
#include "platform/Geometry.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Picture;
}

namespace ShippedPictures {

// Where a room photograph's wall is measured and where a gallery goes on it: the real length
// (the gallery model's unit) that pixels 0 to 3000 of a row of the full-size photograph show,
// and the preferred area as fractions of the photograph's width (left, right) and height (top,
// bottom).
struct RoomMeasure {
    int segmentLength = 0;
    double left = 0, right = 0, top = 0, bottom = 0;
};
struct ShippedRoom {
    std::string name;
    RoomMeasure measure;
};

// "RoomSofa1" ... "RoomNursery3", in the order the room templates list them.
const std::vector<ShippedRoom>& Rooms();
// The measure of the room of that name; none for another name.
std::optional<RoomMeasure> MeasureOf(const std::string& name);
// "BackgroundDots" ... "BackgroundBaby2", in the order the pattern list gives them.
const std::vector<std::string>& PatternNames();

std::shared_ptr<platform::Picture> Full(const std::string& name);
// The size the full-size picture's file declares, read without decoding it; nothing while the
// file cannot be read.
std::optional<platform::Size> FullSize(const std::string& name);
std::shared_ptr<platform::Picture> Thumbnail(const std::string& name);

// Tests: forgets the shared pictures.
void ResetForTesting();

} // namespace ShippedPictures
