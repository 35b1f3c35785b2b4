#pragma once
// The status icons the verification rows are made from: dark shapes on white, drawn by the
// program on first use and kept for the run. Main thread only.
#include <memory>

namespace platform {
class Picture;
}

namespace ShippedIcons {

// A tick.
std::shared_ptr<platform::Picture> CheckmarkIcon();
// A cross.
std::shared_ptr<platform::Picture> XMarkIcon();
// A warning triangle with an exclamation mark.
std::shared_ptr<platform::Picture> WarnmarkIcon();

} // namespace ShippedIcons
