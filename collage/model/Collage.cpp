#include "collage/model/Collage.h"

#include "core/reflection/PropertyDeclarations.h"
#include "core/types/FException.h"
#include "model/dropzones/DropZone.h"
#include "model/page/ImageFrame.h"
#include "model/project/ImageTasks.h"
#include "platform/MainThread.h"

Collage::Collage(PersistenceManager& engine) : Collage(engine, Guid()) {}

Collage::Collage(PersistenceManager& engine, const Guid& id, std::string name)
    : ProjectItem(engine, id, GlobalDefs::EnumSubProjects::BlogCollage, std::move(name)) {}

const Introspection::TypeInfo& Collage::ClassInfo() {
    using namespace Introspection;
    static const TypeInfo info(
        "Collage", &ProjectItem::ClassInfo(), {{"table", kTable}},
        {Property("Pages", &Collage::Pages,
                  {{"childTable", "Page"}, {"parentIdColumn", "ProjectItem"}, {"sortColumn", "PageIndex"}})},
        StoredFactory<Collage>());
    return info;
}

std::shared_ptr<CollagePage> Collage::Page() {
    if (Pages.empty())
        Pages.push_back(std::make_shared<CollagePage>(Engine(), Id()));
    if (ActivePageIndex < 0 || ActivePageIndex >= static_cast<int>(Pages.size()))
        throw FException("The collage set has no collage number " + std::to_string(ActivePageIndex + 1));
    return Pages[static_cast<std::size_t>(ActivePageIndex)];
}

std::vector<std::shared_ptr<CanvasContent>> Collage::GetPages() const {
    return {Pages.begin(), Pages.end()};
}

std::map<std::string, bool> Collage::GetImageStats(const std::string& name) const {
    return ProjectItem::GetImageStats(name, GetPages());
}

void Collage::UpdateUsedImages() {
    if (!platform::IsMainThread())
        throw FException("The collage's used images are worked out on the main thread only");
    auto used = std::make_shared<UsedImageMap>();
    for (const auto& page : Pages) {
        const auto zone = page ? page->DZ() : nullptr;
        if (!zone)
            continue;
        for (const auto& frame : zone->ImageFrames())
            if (frame && !frame->ImageId().IsEmpty())
                (*used)[UsedImageKey(frame->ImageId())] = frame->GetImage();
    }
    mUsedImages.Publish(std::move(used));
    mUsedImagesBuilt = true;
}

bool Collage::ImageIsUsed(const Guid& id) const {
    return mUsedImages.Contains(id);
}

int Collage::UsedImageCount() {
    if (!mUsedImagesBuilt && platform::IsMainThread())
        UpdateUsedImages();
    return mUsedImages.Count();
}

std::shared_ptr<const Collage::UsedImageMap> Collage::UsedImages() const {
    return mUsedImages.Current();
}

void Collage::SetPageIndexProperties() {
    for (std::size_t i = 0; i < Pages.size(); ++i)
        Pages[i]->SetPageIndex(static_cast<std::int32_t>(i));
}
