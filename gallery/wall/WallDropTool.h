#pragma once
// Drops on a wall view, and the placement preview while a drag passes over it. Three drags of the
// program's own reach a wall (their typed payloads): photographs from an image well, one picture
// carried out of a page or a canvas, and a room from the gallery's rooms well.
//
// Over the wall, photographs and a carried picture show where they would land (see
// WallPlacement); a room is shown at once as the wall's room, and the old room comes back when the
// drag leaves. On the drop, photographs become new canvases (each of the offered size nearest to
// its shape's target; a wall that offers none gives them a default size and says so) placed from
// the preview, or one photograph replaces the picture under the pointer; a carried picture swaps
// with the picture it is dropped on, or becomes a new canvas and answers its source that it was
// moved; a room becomes the wall's room. Every drop that changes the wall records one undo step
// first. Main thread only.
#include "core/math/AABB.h"
#include "gallery/wall/WallPlacement.h"
#include "gallery/wall/WallTool.h"

#include <memory>
#include <vector>

class DragPayload;
class IGraphicsContext;
class Image;
struct DragEvent;
struct DropEvent;
namespace GD::Data {
class WallTemplateData;
}

namespace GD::UI {

class WallDropTool : public WallTool {
public:
    // The undo description of a drop of pictures.
    inline static constexpr const char* kDropImages = "Drop Images Onto WallView";

    explicit WallDropTool(WallView& view) : WallTool(view) {}

    // The room shown before a room drag entered; nothing when no room preview runs.
    const std::shared_ptr<Data::WallTemplateData>& OldWallTemplate() const { return mOldWallTemplate; }

    // Answer whether the drag is one the wall takes.
    bool DragEnter(const DragEvent& e);
    bool DragOver(const DragEvent& e);
    void DragExit(const DragEvent& e);
    bool Drop(const DropEvent& e, int x, int y);

    // The placement preview for items at (x, y): images as their pixel sizes, moved canvases as
    // their bounds (with the canvases in `moved`).
    void DragImagesOver(int x, int y, const std::vector<Math::AABB>& rects, const FrameList& moved);

    // The preview's rectangles and the insert point.
    void PaintPreview(IGraphicsContext& g) const;
    void Reset() override;

    // A new canvas showing the image over its whole page, sized from the wall's offered sizes (a
    // default size when it offers none).
    static std::shared_ptr<Data::FrameData> NewCanvas(Data::WallData& wall,
                                                      const std::shared_ptr<Image>& image);

private:
    void DragImagesOver(int x, int y, const std::vector<std::shared_ptr<Image>>& images);
    void DragImageFrameOver(int x, int y, const DragPayload& payload);
    void StartRoomPreview(const DragPayload& payload);
    bool DropRoom();
    bool DropImages(const DropEvent& e, int x, int y);

    std::shared_ptr<Data::WallTemplateData> mOldWallTemplate;
    bool mPreviewingRoom = false;
};

} // namespace GD::UI
