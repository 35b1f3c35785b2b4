#pragma once
// The picture of the page a design canvas shows, as the share button hands it on (the album's
// spread, the collage): the page as the items export it, at its own size when neither side passes
// kLargestSharedSide, else with its longer side at kLargestSharedSide.
#include <memory>

class OrvixCanvas;
namespace platform {
class Picture;
}

namespace SharedPicture {

inline constexpr int kLargestSharedSide = 2400;

// The canvas's export mode is restored on every way out; the caller places the canvas again,
// since rendering resizes it for the while. nullptr without a page.
std::shared_ptr<platform::Picture> SpreadAsImage(OrvixCanvas& canvas);

} // namespace SharedPicture
