#pragma once
// The small shipped pictures the flat widgets draw. Each accessor opens its file from the
// program's resources on first use and keeps the picture for the whole run; a missing or
// unreadable file gives nothing, and the widget then draws without it. The files are drawn by
// the build (MakeShippedIcons) with the Draw functions below. Main thread only.
#include "platform/Colour.h"

#include <memory>

namespace platform {
class Graphics;
class Picture;
} // namespace platform

namespace AssetLibrary {

inline constexpr const char* kDownArrowFile = "downArrow.png";
inline constexpr const char* kMiniCheckIconFile = "MiniCheckIcon.png";
inline constexpr const char* kAddImagesIconFile = "AddImagesIcon.png";

// The shipped picture of that file name, opened on every call; nothing when missing or unreadable.
std::shared_ptr<platform::Picture> OpenShipped(const char* name);
// The same, opened on first use and kept for the run; while the file cannot be opened, nothing,
// and the next call tries again. Any thread: one picture per file for every caller.
std::shared_ptr<platform::Picture> KeptShipped(const char* name);

// A black arrow pointing down, on a transparent ground: the popup menu takes its shape.
std::shared_ptr<platform::Picture> DownArrow();
// A small dark tick on a transparent ground: the popup menu marks its current row with it.
std::shared_ptr<platform::Picture> MiniCheckIcon();
// A dark picture frame with a plus at its lower right on a transparent ground: empty planner pages
// show its shape in grey.
std::shared_ptr<platform::Picture> AddImagesIcon();

// A transparent picture of that size and its smoothed drawing in the ink given: the start of
// every drawing of the build's pictures.
struct Sketch {
    std::shared_ptr<platform::Picture> picture;
    std::shared_ptr<platform::Graphics> g;
};
Sketch StartSketch(int width, int height, platform::Colour ink = 0x000000);

std::shared_ptr<platform::Picture> DrawDownArrow();
std::shared_ptr<platform::Picture> DrawMiniCheckIcon();
std::shared_ptr<platform::Picture> DrawAddImagesIcon();

} // namespace AssetLibrary
