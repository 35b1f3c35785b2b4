#pragma once
// The link icon between two images of one image group in the thumbnail grid: its width is the
// grid's gap between cells, and the grid centres it on the cells' height.
#include <memory>

namespace platform {
class Picture;
}

namespace AssetLibrary {

inline constexpr int kLinkIconWidth = 20;
inline constexpr int kLinkIconHeight = 10;

// The same picture for the whole run, drawn on first use. Main thread only.
std::shared_ptr<platform::Picture> LinkIcon();
// Two interlocked grey chain links on a transparent ground, kLinkIconWidth x kLinkIconHeight.
std::shared_ptr<platform::Picture> DrawLinkIcon();

} // namespace AssetLibrary
