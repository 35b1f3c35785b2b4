#pragma once
// Drops on a wall view, and the landing preview while a drag passes over it. Three drags of the
// program's own reach a wall (their typed payloads): photographs from an image well, one picture
// carried out of a page or a canvas, and a room from the gallery's rooms well.
//
// Over the wall, photographs and a carried picture show where they would land (see
// LandingRules); a room is shown at once as the wall's room, and the old room comes back when the
// drag leaves. On the drop, photographs become new canvases (each of the offered size nearest to
// its shape's target; a wall that offers none gives them a default size and says so) placed from
// the preview, or one photograph replaces the picture under the pointer; a carried picture swaps
// with the picture it is dropped on, or becomes a new canvas and answers its source that it was
// moved; a room becomes the wall's room. A drop works out its target and makes one of the wall's
// edits (Data::WallEdits), which records one undo step and answers what it changed; the tool repaints
// that and its own marks, never the whole view (a room, which changes the whole wall, aside). A
// drag step repaints the preview's old and new marks. Main thread only.
#include "canvas/design/CanvasTool.h"
#include "core/math/AABB.h"
#include "gallery/wall/LandingRules.h"
#include "gallery/wall/WallHost.h"
#include "platform/Colour.h"

#include <memory>
#include <vector>

class DragPayload;
class IGraphicsContext;
class Image;
class ImageFrame;
namespace GD::Data {
struct WallChange;
struct WallLanding;
class WallTemplateData;
} // namespace GD::Data

namespace GD::UI {

class WallDropTool : public ToolOf<WallHost> {
public:
    // The marks: the landing preview and the guides (the theme's blue, half transparent), the
    // insert point (the theme's orange).
    inline static constexpr platform::Colour kHighlight = 0x8063A7C1;
    inline static constexpr platform::Colour kInsertPointColor = 0xE25F21;
    // Told when photographs dropped on a wall that offers no canvas sizes became canvases, for
    // kNoticeSeconds.
    inline static constexpr const char* kNoCanvasSizes =
        "This wall offers no canvas sizes for its material, so the new canvases keep a default size. "
        "Choose a lab and a material that offer canvas sizes to size them.";
    inline static constexpr double kNoticeSeconds = 6;

    // Made by its wall view, its host.
    explicit WallDropTool(WallHost& host) : ToolOf(host) {}

    // The room shown before a room drag entered; nothing when no room preview runs.
    const std::shared_ptr<Data::WallTemplateData>& OldWallTemplate() const { return mOldWallTemplate; }

    // Whether the drag is one the wall takes: a room, photographs, or a carried picture.
    bool Takes(const DragEvent& e) const;
    // A drag entering: a room is previewed at once; answers Takes.
    bool DragEnter(const DragEvent& e);
    void DragOver(const DragEvent& e) override;
    // The preview goes; a room previewed gives way to the room shown before.
    void DragExit() override;
    // At the drop point the payload's item places itself (DropLeft, DropTop of the view).
    bool Drop(const DropEvent& e) override;

    // Photographs chosen by the keys (Return in the film strip) become new canvases as those
    // dragged over the middle of the view and dropped there do: in the design the preview works
    // out, in one edit. Nothing without photographs or a wall.
    bool PlaceImages(const std::vector<std::shared_ptr<Image>>& images);

    // The landing preview for items at (x, y): images as their pixel sizes, moved canvases as
    // their bounds (with the canvases in `moved`); its old and new marks are repainted.
    void DragImagesOver(int x, int y, const std::vector<Math::AABB>& rects, const FrameList& moved);

    // Repaints the marks of the preview as it was (`before`) and as it is.
    void RepaintPreview(const LandingPreview& before) const;

    // The preview's rectangles and the insert point.
    void PaintDecorations(IGraphicsContext& g) const override;
    void Reset() override;

private:
    // The view's scale now (its converter's).
    WallScale Scale() const { return WallScale(Host().Converter()); }
    void DragImagesOver(int x, int y, const std::vector<std::shared_ptr<Image>>& images);
    void DragImageFrameOver(int x, int y, const DragPayload& payload);
    // The stored room a room drag carries, from the settings the wall view was handed; nothing
    // when none is stored under its Id or the view has no settings.
    std::shared_ptr<Data::WallTemplateData> DraggedRoom(const DragPayload& payload) const;
    void StartRoomPreview(const DragPayload& payload);
    bool DropRoom();
    bool DropImages(const DropEvent& e, int x, int y);
    // The photographs become canvases landed so, as one edit of the wall, and the preview ends.
    void AddCanvases(const std::vector<std::shared_ptr<Image>>& images, const Data::WallLanding& landing,
                     ImageFrame* carried);
    // Repaints the areas (wall inches) an edit answered.
    void RepaintWall(const Data::WallChange& change) const;

    std::shared_ptr<Data::WallTemplateData> mOldWallTemplate;
    bool mPreviewingRoom = false;
};

} // namespace GD::UI
