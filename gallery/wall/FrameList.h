#pragma once
// A list of a wall's canvases, as the wall view's selection, snapping and placement pass them.
#include <memory>
#include <vector>

namespace GD::Data {
class FrameData;
}

namespace GD::UI {

using FrameList = std::vector<std::shared_ptr<Data::FrameData>>;

} // namespace GD::UI
