#pragma once
// The pictures shipped with the program for the room templates and the background patterns:
// "<Name>.jpg" full size and "t<Name>.jpg" as thumbnail in the resources folder. A picture is
// opened on first use and kept for the run; while its file cannot be opened the answer is nullptr
// and the next call tries again.
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Picture;
}

namespace ShippedPictures {

// "RoomSofa1" ... "RoomNursery3", in the order the room templates list them.
const std::vector<std::string>& RoomNames();
// "BackgroundDots" ... "BackgroundBaby2", in the order the pattern list gives them.
const std::vector<std::string>& PatternNames();

std::shared_ptr<platform::Picture> Full(const std::string& name);
std::shared_ptr<platform::Picture> Thumbnail(const std::string& name);

// The art the build writes for one name (a thumbnail is a smaller drawing of the same art).
std::shared_ptr<platform::Picture> Draw(const std::string& name, bool thumbnail);

// Tests: forgets the kept pictures.
void ResetForTesting();

} // namespace ShippedPictures
