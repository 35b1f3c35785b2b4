#pragma once
// The pictures of the upload manager's order rows: the loupe that opens an order's files and the
// pause, start, retry and remove buttons, each with its hover picture. Drawn by the program on
// first use on a transparent ground and kept for the run. Main thread only.
#include <memory>

namespace platform {
class Picture;
}

namespace OrderRowIcons {

inline constexpr int kSide = 36;

std::shared_ptr<platform::Picture> LoupeIcon();
std::shared_ptr<platform::Picture> PauseIcon();
std::shared_ptr<platform::Picture> PauseHoverIcon();
std::shared_ptr<platform::Picture> RemoveIcon();
std::shared_ptr<platform::Picture> RemoveHoverIcon();
std::shared_ptr<platform::Picture> RetryIcon();
std::shared_ptr<platform::Picture> RetryHoverIcon();
std::shared_ptr<platform::Picture> StartIcon();
std::shared_ptr<platform::Picture> StartHoverIcon();

} // namespace OrderRowIcons
