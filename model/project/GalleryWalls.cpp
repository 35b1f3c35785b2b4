#include "model/project/GalleryWalls.h"

#include "core/reflection/PropertyDeclarations.h"
#include "model/project/ProjectContext.h"
#include "persistence/settings/GalleryData.h"
#include "platform/Thread.h"

namespace GD::Data {
namespace {

// The canvas size the open project stores under that Id; none while no project is open.
std::shared_ptr<CanvasSizeData> CanvasSize(const Guid& id) {
    auto* project = ProjectContext::Current();
    return project ? project->GetCanvasSize(id) : nullptr;
}

} // namespace

const Introspection::TypeInfo& CanvasData::ClassInfo() {
    using namespace Introspection;
    static const TypeInfo info("GD.Data.CanvasData", &CanvasContent::ClassInfo(), {{"table", "Page"}}, {},
                               Factory<CanvasData>());
    return info;
}

std::shared_ptr<CanvasData> FrameData::Content() {
    if (mContent && !mContent->Size && !mSizeId.IsEmpty())
        mContent->Size = CanvasSize(mSizeId);
    return mContent;
}

void FrameData::SetContent(std::shared_ptr<CanvasData> page) {
    mContent = std::move(page);
    if (mContent)
        mContent->Size = CanvasSize(mSizeId);
}

std::vector<std::shared_ptr<CanvasContent>> WallPages(const std::vector<std::shared_ptr<WallData>>& walls) {
    std::vector<std::shared_ptr<CanvasContent>> pages;
    for (const auto& wall : walls) {
        if (!wall)
            continue;
        for (const auto& frame : wall->Children) {
            if (frame) {
                if (auto page = frame->Content())
                    pages.push_back(std::move(page));
            }
            platform::YieldToNextThread();
        }
        platform::YieldToNextThread();
    }
    return pages;
}

GalleryData::GalleryData(Guid id, std::string name)
    : ProjectItem(std::move(id), GlobalDefs::EnumSubProjects::Gallery, std::move(name)) {}

GalleryData::GalleryData(std::string name) : GalleryData(Guid(), std::move(name)) {
    Walls.push_back(std::make_shared<WallData>());
}

std::map<std::string, bool> GalleryData::GetImageStats(const std::string& field) const {
    return ProjectItem::GetImageStats(field, WallPages(Walls));
}

} // namespace GD::Data
