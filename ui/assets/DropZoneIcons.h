#pragma once
// The pictures of the drop-zone control's alignment row that show where the images go in their
// zone (where the zone goes on its page: CanvasControlIcons). Each is a dark outline
// with the placed block filled, on a transparent ground, drawn on first use and kept for the run;
// the mini menu tints it with its overlay colour. Least form until the asset library ships them
// as files with the others. Main thread only.
#include <memory>

namespace platform {
class Picture;
}

namespace AssetLibrary {

std::shared_ptr<platform::Picture> ImagesCenterIcon();
std::shared_ptr<platform::Picture> ImagesLeftIcon();
std::shared_ptr<platform::Picture> ImagesRightIcon();
std::shared_ptr<platform::Picture> ImagesBottomIcon();
std::shared_ptr<platform::Picture> ImagesTopIcon();

} // namespace AssetLibrary
