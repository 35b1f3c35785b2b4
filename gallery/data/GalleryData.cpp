#include "gallery/data/GalleryData.h"

#include "core/reflection/PropertyDeclarations.h"
#include "core/types/FException.h"
#include "core/types/InstanceFactory.h"
#include "core/types/TextCompare.h"
#include "gallery/data/CanvasData.h"
#include "gallery/data/FrameData.h"
#include "gallery/data/WallData.h"
#include "model/dropzones/DropZone.h"
#include "model/page/ImageFrame.h"
#include "model/project/Image.h"
#include "model/project/ImageTasks.h"
#include "model/project/MissingFiles.h"
#include "persistence/settings/CatalogueRecords.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/MainThread.h"
#include "platform/Thread.h"

#include <algorithm>

namespace GD::Data {

GalleryData::GalleryData(PersistenceManager& engine) : GalleryData(engine, Guid(), std::string()) {}

GalleryData::GalleryData(PersistenceManager& engine, Guid id, std::string name)
    : ProjectItem(engine, std::move(id), GlobalDefs::EnumSubProjects::Gallery, std::move(name)) {}

GalleryData::GalleryData(PersistenceManager& engine, Guid id, std::string name,
                         const std::vector<std::shared_ptr<WallTemplateData>>& rooms)
    : GalleryData(engine, std::move(id), std::move(name)) {
    Walls.push_back(std::make_shared<WallData>(Engine(), Id(), std::string(), rooms));
    NumberRooms();
}

const Introspection::TypeInfo& GalleryData::ClassInfo() {
    using namespace Introspection;
    static const TypeInfo info("GD.Data.GalleryData", &ProjectItem::ClassInfo(), {{"table", kTable}},
                               {Property("Walls", &GalleryData::Walls,
                                         {{"childTable", WallData::kTable},
                                          {"parentIdColumn", "ParentGalleryId"},
                                          {"sortColumn", "ItemIndex"}})},
                               StoredFactory<GalleryData>());
    return info;
}

std::shared_ptr<::Company> GalleryData::Company(SettingsManager& settings) {
    if (!mCompany) {
        const Guid id(GetItemData(kCompanyIdKey, Variant(std::string())).ToText());
        mCompany = settings.GetPrintCompany(id);
    }
    return mCompany;
}

void GalleryData::SetCompany(const std::shared_ptr<::Company>& company) {
    SetItemData(kCompanyIdKey, Variant(company ? company->Id().GuidString() : std::string()));
    mCompany = company;
}

bool GalleryData::Direct() const {
    return GetItemData(kDirectKey, Variant(false)).ToBoolean();
}

void GalleryData::SetDirect(bool direct) {
    SetItemData(kDirectKey, Variant(direct));
}

std::int32_t GalleryData::KeptFileNumber(const WallData& wall) const {
    return GetItemData(kRoomFileNumberKey + wall.Id().GuidString(), Variant(std::int32_t{0})).ToInt32();
}

std::string GalleryData::GenerateRoomName(const WallData* room) const {
    std::int32_t number = room ? room->FileNumber() : 0;
    if (number <= 0 && room)
        number = KeptFileNumber(*room);
    if (number <= 0) {
        // What NumberRooms gives: the rooms it has not numbered take the numbers after the highest
        // given, the new room the one after those.
        std::int32_t next =
            std::max(1, GetItemData(kNextRoomFileNumberKey, Variant(std::int32_t{1})).ToInt32());
        std::int32_t unnumbered = 0;
        for (const auto& wall : Walls) {
            if (!wall)
                continue;
            const auto own = wall->FileNumber() > 0 ? wall->FileNumber() : KeptFileNumber(*wall);
            if (own > 0)
                next = std::max(next, own + 1);
            else if (wall.get() != room)
                ++unnumbered;
        }
        number = next + unnumbered;
    }
    while (!ValidateRoomName(kRoomNamePrefix + std::to_string(number), room).empty())
        ++number;
    return kRoomNamePrefix + std::to_string(number);
}

void GalleryData::NumberRooms() {
    std::int32_t next = std::max(1, GetItemData(kNextRoomFileNumberKey, Variant(std::int32_t{1})).ToInt32());
    for (const auto& wall : Walls) {
        if (!wall)
            continue;
        if (wall->FileNumber() <= 0)
            wall->SetFileNumber(KeptFileNumber(*wall));
        next = std::max(next, wall->FileNumber() + 1);
    }
    for (const auto& wall : Walls) {
        if (!wall)
            continue;
        if (wall->FileNumber() <= 0)
            wall->SetFileNumber(next++);
        if (KeptFileNumber(*wall) != wall->FileNumber())
            SetItemData(kRoomFileNumberKey + wall->Id().GuidString(), Variant(wall->FileNumber()));
    }
    if (GetItemData(kNextRoomFileNumberKey, Variant(std::int32_t{0})).ToInt32() != next)
        SetItemData(kNextRoomFileNumberKey, Variant(next));
}

std::string GalleryData::ValidateRoomName(const std::string& name, const WallData* renamed) const {
    for (const auto& wall : Walls) {
        if (wall && wall.get() != renamed && EqualsIgnoringCase(wall->Name(), name))
            return kRoomNameExists;
    }
    return {};
}

void GalleryData::UpdateUsedImages() {
    // The walls belong to the main thread; readers on other threads only ever see a whole record.
    if (!platform::IsMainThread())
        throw FException("The gallery's used images are worked out on the main thread only");
    auto used = std::make_shared<UsedImageRecord::Map>();
    for (const auto& page : GetPages()) {
        for (const auto& item : page->Children()) {
            const auto zone = std::dynamic_pointer_cast<DropZone>(item);
            if (!zone)
                continue;
            for (const auto& frame : zone->ImageFrames()) {
                if (frame && !frame->ImageId().IsEmpty())
                    (*used)[UsedImageKey(frame->ImageId())] = frame->GetImage();
            }
        }
    }
    mUsedImages.Publish(std::move(used));
}

bool GalleryData::ImageIsUsed(const Guid& imageId) const {
    return mUsedImages.Contains(imageId);
}

int GalleryData::UsedImageCount() const {
    return mUsedImages.Count();
}

std::vector<std::shared_ptr<CanvasContent>> GalleryData::GetPages() const {
    return WallPages(Walls);
}

std::map<std::string, bool> GalleryData::GetImageStats(const std::string& field) const {
    return ProjectItem::GetImageStats(field, GetPages());
}

void GalleryData::Save(platform::SQLiteDatabase& db, bool forwardFlag) {
    for (const auto& wall : Walls) {
        if (wall)
            wall->SetParentGalleryID(Id());
    }
    NumberRooms();
    ProjectItem::Save(db, forwardFlag);
}

std::vector<std::shared_ptr<CanvasContent>> WallPages(const std::vector<std::shared_ptr<WallData>>& walls) {
    std::vector<std::shared_ptr<CanvasContent>> pages;
    for (const auto& wall : walls) {
        if (!wall)
            continue;
        for (const auto& page : wall->Canvases()) {
            if (page)
                pages.push_back(page);
            platform::YieldToNextThread();
        }
    }
    return pages;
}

std::vector<std::string> CheckGalleryPaths(const std::vector<std::shared_ptr<WallData>>& walls) {
    return MissingFiles::MissingPagePaths(WallPages(walls));
}

} // namespace GD::Data
