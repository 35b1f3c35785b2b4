#pragma once
// The edits a drop makes to a wall, as model operations: each records one undo step before it
// changes anything (the wall being the history's target) and answers the rectangles of the wall
// it changed, in wall inches (a canvas's bounds before and after it moved, a new canvas's, the
// whole wall for a new room), so that the view repaints those alone. A canvas whose page shows
// something else drops its rendering, which its next preparation makes again.
//
// The drop tool works out the target (the picture under the pointer, the placement preview, the
// room shown) and calls one edit. Main thread only.
#include "core/math/AABB.h"
#include "gallery/wall/FrameList.h"

#include <memory>
#include <vector>

class DropZone;
class Image;
class ImageFrame;
namespace GD::Data {
class FrameData;
class WallData;
class WallTemplateData;
} // namespace GD::Data

namespace GD::UI {

struct PlacementPreview;

namespace WallEdits {

// The undo description of a drop of pictures.
inline constexpr const char* kDropImages = "Drop Images Onto WallView";

using Areas = std::vector<Math::AABB>;

// The canvas of the wall whose page holds the zone, the first found; nothing when none.
std::shared_ptr<Data::FrameData> CanvasHolding(const Data::WallData& wall,
                                               const std::shared_ptr<DropZone>& zone);

// A new canvas showing the image over its whole page, sized from the wall's offered sizes (a
// default size when it offers none); not on the wall.
std::shared_ptr<Data::FrameData> NewCanvas(Data::WallData& wall, const std::shared_ptr<Image>& image);

// The picture of a canvas of the wall shows the photograph instead, centred.
Areas ReplacePicture(Data::WallData& wall, ImageFrame& target, const std::shared_ptr<Image>& image);
// The picture under the drop and the picture carried onto it (of this wall or of a page
// elsewhere, whose canvas is told) trade photographs and framings; the carried one's pan is
// dropped.
Areas SwapPictures(Data::WallData& wall, ImageFrame& target, ImageFrame& carried);
// The photographs become new canvases, added to the wall last first and placed as the preview
// says (see WallPlacement::PlaceFrames; x and y are the drop point as fractions of the view);
// a carried picture's pan is dropped. Answers the new canvases' bounds and those of the
// canvases the placement moved, before and after.
Areas AddCanvases(const std::shared_ptr<Data::WallData>& wall,
                  const std::vector<std::shared_ptr<Image>>& images, PlacementPreview& preview, double x,
                  double y, ImageFrame* carried);
// The room previewed during the drag stays the wall's room; the undo step holds the room shown
// before the drag. Answers the whole wall.
Areas KeepRoom(Data::WallData& wall, const std::shared_ptr<Data::WallTemplateData>& before);

} // namespace WallEdits

} // namespace GD::UI
