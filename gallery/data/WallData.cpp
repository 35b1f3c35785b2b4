#include "gallery/data/WallData.h"

#include "core/log/AppLog.h"
#include "core/reflection/PropertyDeclarations.h"
#include "core/types/InstanceFactory.h"
#include "gallery/data/CanvasData.h"
#include "gallery/data/FrameData.h"
#include "model/project/ProjectContext.h"
#include "persistence/engine/ColumnAttributes.h"
#include "persistence/gallery/WallTemplateData.h"
#include "platform/Numbers.h"

#include <algorithm>

namespace GD::Data {

WallData::WallData(PersistenceManager& engine) : PersistentObject(engine, Guid()) {}

WallData::WallData(PersistenceManager& engine, Guid galleryId, std::string name,
                   const std::vector<std::shared_ptr<WallTemplateData>>& rooms)
    : PersistentObject(engine, Guid()), mName(std::move(name)), mParentGalleryID(std::move(galleryId)) {
    const Guid defaultRoom{std::string(kDefaultRoomId)};
    for (const auto& room : rooms) {
        if (room && room->Id() == defaultRoom) {
            mWallTemplate = room;
            room->LoadBackgroundImage();
            break;
        }
    }
}

const Introspection::TypeInfo& WallData::ClassInfo() {
    using namespace Introspection;
    static const TypeInfo info(
        "GD.Data.WallData", &PersistentObject::ClassInfo(), {{"table", kTable}},
        {Property("Children", &WallData::mChildren,
                  {{"childTable", FrameData::kTable}, {"parentIdColumn", "WallId"}}),
         Property("ColorWrap", &WallData::mColorWrap, Column("ColorWrap")),
         Property("ColorWrapColor", &WallData::mColorWrapColor, Column("ColorWrapColor")),
         Property("Description", &WallData::mDescription, Column("Description")),
         Property("Index", &WallData::mIndex, SortIndexColumn("ItemIndex")),
         Property("Name", &WallData::mName, Column("Name")),
         Property("ParentGalleryID", &WallData::mParentGalleryID, ParentIdColumn("ParentGalleryId")),
         EnumProperty("ReviewStatus", &WallData::mReviewStatus, "GlobalDefs.EnumReviewStatus",
                      Column("ReviewStatus")),
         Property("SelectedMaterial", &WallData::mSelectedMaterial, Column("SelectedMaterial")),
         // Undo puts the room back with the rest: a change of room is undone as one step.
         Property("WallTemplate", &WallData::mWallTemplate, {{"historyCopy", "True"}}),
         Property("WallTemplateId", &WallData::WallTemplateId, &WallData::SetWallTemplateId,
                  Column("WallTemplateId"))},
        StoredFactory<WallData>());
    return info;
}

std::vector<std::int32_t> WallData::FileNumbers(const std::vector<std::shared_ptr<WallData>>& walls) {
    std::int32_t highest = 0;
    for (const auto& wall : walls)
        if (wall)
            highest = std::max(highest, wall->FileNumber());
    std::vector<std::int32_t> numbers;
    numbers.reserve(walls.size());
    for (const auto& wall : walls)
        numbers.push_back(wall && wall->FileNumber() > 0 ? wall->FileNumber() : ++highest);
    return numbers;
}

std::shared_ptr<WallTemplateData> WallData::WallTemplate() {
    if (!mWallTemplate && !mWallTemplateId.IsEmpty()) {
        if (auto* project = ProjectContext::Current())
            mWallTemplate = project->GetGalleryWallTemplate(mWallTemplateId);
    }
    return mWallTemplate;
}

Guid WallData::WallTemplateId() const {
    if (mWallTemplate)
        mWallTemplateId = mWallTemplate->Id();
    return mWallTemplateId;
}

void WallData::SetWallTemplateId(Guid id) {
    if (mWallTemplate && !(mWallTemplate->Id() == id))
        mWallTemplate.reset();
    mWallTemplateId = std::move(id);
}

double WallData::Width() {
    const auto room = WallTemplate();
    return room ? room->Width() : 0;
}

double WallData::Height() {
    const auto room = WallTemplate();
    return room ? room->Height() : 0;
}

double WallData::RoomFraction(double WallTemplateData::*fraction) {
    const auto room = WallTemplate();
    return room ? (*room).*fraction : 0;
}

double WallData::PreferredAreaLeft() {
    return RoomFraction(&WallTemplateData::PreferredAreaLeft);
}

double WallData::PreferredAreaRight() {
    return RoomFraction(&WallTemplateData::PreferredAreaRight);
}

double WallData::PreferredAreaTop() {
    return RoomFraction(&WallTemplateData::PreferredAreaTop);
}

double WallData::PreferredAreaBottom() {
    return RoomFraction(&WallTemplateData::PreferredAreaBottom);
}

std::int32_t WallData::CenterX() {
    return platform::TruncateToInt32((PreferredAreaLeft() + PreferredAreaRight()) / 2 * Width());
}

std::int32_t WallData::CenterY() {
    return platform::TruncateToInt32((PreferredAreaTop() + PreferredAreaBottom()) / 2 * Height());
}

std::shared_ptr<platform::Picture> WallData::BackgroundImage() {
    const auto room = WallTemplate();
    return room ? room->BackgroundImage() : nullptr;
}

bool WallData::HasBackgroundImage() {
    const auto room = WallTemplate();
    return room && room->HasBackgroundImage();
}

Math::AABB WallData::ComputePreferredAreaAABB() {
    return ComputePreferredAreaAABB(Width(), Height());
}

Math::AABB WallData::ComputePreferredAreaAABB(double width, double height) {
    const double left = PreferredAreaLeft();
    const double top = PreferredAreaTop();
    return Math::AABB(width * left, height * top, width * (PreferredAreaRight() - left),
                      height * (PreferredAreaBottom() - top));
}

std::vector<std::shared_ptr<FrameData>> WallData::GetExcludedFrames() {
    AttachFrames();
    const auto area = ComputePreferredAreaAABB();
    std::vector<std::shared_ptr<FrameData>> excluded;
    for (const auto& frame : mChildren) {
        if (frame && !frame->GetBounds().Intersects(area))
            excluded.push_back(frame);
    }
    return excluded;
}

std::vector<Math::AABB> WallData::GetExcludedRects(const std::vector<Math::AABB>& rects) {
    const auto area = ComputePreferredAreaAABB();
    std::vector<Math::AABB> excluded;
    for (const auto& rect : rects) {
        if (!rect.Intersects(area))
            excluded.push_back(rect);
    }
    return excluded;
}

std::vector<std::shared_ptr<CanvasData>> WallData::Canvases() const {
    std::vector<std::shared_ptr<CanvasData>> pages;
    pages.reserve(mChildren.size());
    for (const auto& frame : mChildren)
        pages.push_back(frame ? frame->Content() : nullptr);
    return pages;
}

std::vector<std::shared_ptr<CanvasData>> WallData::CopyCanvases() const {
    std::vector<std::shared_ptr<CanvasData>> copies;
    for (const auto& page : Canvases()) {
        if (!page)
            continue;
        auto copy = std::dynamic_pointer_cast<CanvasData>(page->CloneDeep());
        copy->SetSize(page->Size());
        copies.push_back(std::move(copy));
    }
    return copies;
}

void WallData::AddChild(std::shared_ptr<FrameData> frame) {
    if (!frame)
        return;
    if (const auto self = weak_from_this().lock())
        frame->SetWall(self);
    mChildren.push_back(std::move(frame));
}

bool WallData::RemoveChild(const std::shared_ptr<FrameData>& frame) {
    const auto found = std::find(mChildren.begin(), mChildren.end(), frame);
    if (found == mChildren.end())
        return false;
    mChildren.erase(found);
    return true;
}

void WallData::AttachFrames() {
    const auto self = weak_from_this().lock();
    if (!self)
        return;
    for (const auto& frame : mChildren) {
        if (frame)
            frame->SetWall(self);
    }
}

void WallData::Save(platform::SQLiteDatabase& db, bool forwardFlag) {
    for (const auto& frame : mChildren) {
        if (frame)
            frame->WallId = Id();
    }
    PersistentObject::Save(db, forwardFlag);
    const auto room = WallTemplate();
    // A room row needs its photograph; one never stored is written with it, and a photograph
    // fetched for that is not kept.
    if (!room || !room->SaveForWall(db, forwardFlag))
        AppLog::Error(this, kNoRoomToSave);
}

} // namespace GD::Data
