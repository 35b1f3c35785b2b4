#pragma once
// What the project manager reads of a wall gallery: its walls, the frames hung on each wall and
// every frame's content page with the canvas size the frame names. Editing walls and frames
// belongs to the gallery module, which grows these classes.
#include "core/types/Guid.h"
#include "model/page/CanvasContent.h"
#include "model/project/ProjectItem.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace GD::Data {

// The content page of one canvas on a wall (a row of "Page").
class CanvasData : public CanvasContent {
public:
    CanvasData() = default;

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }
};

// One frame on a wall.
class FrameData {
public:
    // The content page (nullptr when the frame has none). A page without a canvas size gets the
    // one the frame names, read from the open project, on first use.
    std::shared_ptr<CanvasData> Content();
    // Stores the page and replaces its canvas size by the one the frame names (none while the
    // frame names none).
    void SetContent(std::shared_ptr<CanvasData> page);

    // The canvas size of the frame: a PrintSize row of the open project; empty when not chosen.
    const Guid& SizeId() const { return mSizeId; }
    void SetSizeId(Guid id) { mSizeId = std::move(id); }

private:
    std::shared_ptr<CanvasData> mContent;
    Guid mSizeId{true};
};

// One wall; its frames in their stored order.
class WallData {
public:
    std::vector<std::shared_ptr<FrameData>> Children;

    // The size of the wall's room template in inches; 0 x 0 while the wall has no template.
    double Width() const { return mWidth; }
    double Height() const { return mHeight; }
    void SetSize(double width, double height) {
        mWidth = width;
        mHeight = height;
    }

private:
    double mWidth = 0;
    double mHeight = 0;
};

// The content pages of every frame of the walls, wall by wall in frame order; frames without a
// page add none. Other threads get a turn after each frame and each wall.
std::vector<std::shared_ptr<CanvasContent>> WallPages(const std::vector<std::shared_ptr<WallData>>& walls);

// A wall gallery: the gallery kind of sub-project.
class GalleryData : public ProjectItem {
public:
    // The empty object for a stored row: no walls.
    GalleryData(Guid id, std::string name);
    // A new gallery with one empty wall.
    explicit GalleryData(std::string name);

    std::vector<std::shared_ptr<WallData>> Walls;

    // Over the content pages of every frame of every wall.
    std::map<std::string, bool> GetImageStats(const std::string& field) const override;
    using ProjectItem::GetImageStats;
};

} // namespace GD::Data
