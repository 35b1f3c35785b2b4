#include "gallery/data/FrameData.h"

#include "core/events/EventManager.h"
#include "core/log/AppLog.h"
#include "core/reflection/PropertyDeclarations.h"
#include "core/types/FException.h"
#include "core/types/InstanceFactory.h"
#include "core/types/TextCompare.h"
#include "gallery/data/CanvasData.h"
#include "gallery/data/WallData.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PagePlacement.h"
#include "model/page/PageWrite.h"
#include "model/project/ProjectContext.h"
#include "persistence/engine/ColumnAttributes.h"
#include "persistence/gallery/CanvasSizeData.h"

namespace GD::Data {

namespace {

using Guide = GlobalDefs::EnumGuideType;

// The canvas size the open project stores under the Id; nullptr for the empty Id or no project.
std::shared_ptr<CanvasSizeData> ProjectCanvasSize(const Guid& id) {
    auto* project = ProjectContext::Current();
    return project && !id.IsEmpty() ? project->GetCanvasSize(id) : nullptr;
}

// The page's drop zone when it is the page's only item; nullptr otherwise.
std::shared_ptr<DropZone> SoleZone(const std::shared_ptr<CanvasData>& page) {
    if (!page || page->Children().size() != 1)
        return nullptr;
    return std::dynamic_pointer_cast<DropZone>(page->Children().front());
}

bool SnappedToMargins(const DropZone& zone) {
    return zone.LeftSnap() == Guide::SafeLeft && zone.TopSnap() == Guide::SafeTop &&
           zone.RightSnap() == Guide::SafeRight && zone.BottomSnap() == Guide::SafeBottom;
}

EventListener SizesToggleListener(const std::shared_ptr<std::atomic<bool>>& toggled,
                                  EventListener::EventDelegate callback) {
    return EventListener(std::string(EventIds::kViewSizes), std::move(callback),
                         std::weak_ptr<void>(toggled));
}

} // namespace

FrameData::FrameData(PersistenceManager& engine) : PersistentObject(engine, Guid()) {
    if (auto* bus = EventManager::Current())
        bus->AddEventListener(SizesToggleListener(mSizesToggled,
                                                  [toggled = std::weak_ptr(mSizesToggled)](const auto&) {
                                                      if (const auto flag = toggled.lock())
                                                          flag->store(true);
                                                  }),
                              false);
}

FrameData::~FrameData() {
    if (auto* bus = EventManager::Current())
        bus->RemoveEventListener(SizesToggleListener(mSizesToggled, {}));
}

const Introspection::TypeInfo& FrameData::ClassInfo() {
    using namespace Introspection;
    static const TypeInfo info(
        "GD.Data.FrameData", &PersistentObject::ClassInfo(), {{"table", kTable}},
        {Property("Content", &FrameData::HeldContent, &FrameData::SetStoredContent,
                  {{"childTable", "Page"}, {"parentIdColumn", "GalleryFrameId"}}),
         Property("mLeft", &FrameData::mLeft, Column("Left")),
         Property("mTop", &FrameData::mTop, Column("Top")),
         Property("PricingTier", &FrameData::PricingTier, Column("PricingTier")),
         Property("SizeId", &FrameData::SizeId, &FrameData::SetSizeId, Column("PrintSizeId")),
         Property("WallId", &FrameData::WallId, ParentIdColumn("WallId"))},
        StoredFactory<FrameData>());
    return info;
}

std::shared_ptr<WallData> FrameData::RequiredWall() const {
    auto wall = mWall.lock();
    if (!wall)
        throw FException(kNoWall);
    return wall;
}

double FrameData::Left() const {
    return mLeft + RequiredWall()->CenterX();
}

void FrameData::SetLeft(double value) {
    mLeft = value - RequiredWall()->CenterX();
}

double FrameData::Top() const {
    return mTop + RequiredWall()->CenterY();
}

void FrameData::SetTop(double value) {
    mTop = value - RequiredWall()->CenterY();
}

double FrameData::Width() const {
    const auto page = Content();
    const auto size = page ? page->CanvasSize() : nullptr;
    return size ? size->FrontWidthInches() : 0;
}

double FrameData::Height() const {
    const auto page = Content();
    const auto size = page ? page->CanvasSize() : nullptr;
    return size ? size->FrontHeightInches() : 0;
}

bool FrameData::Contains(double x, double y) const {
    if (!Wall())
        return false;
    const double left = Left();
    const double top = Top();
    return x >= left && y >= top && x < left + Width() && y < top + Height();
}

std::shared_ptr<CanvasData> FrameData::Content() const {
    if (mContent && !mContent->Size() && !mSizeId.IsEmpty())
        mContent->SetSize(ProjectCanvasSize(mSizeId));
    return mContent;
}

void FrameData::SetContent(std::shared_ptr<CanvasData> page) {
    mContent = std::move(page);
    if (!mContent)
        return;
    mContent->SetSize(ProjectCanvasSize(mSizeId));
    mContent->SetGalleryFrameId(Id());
}

Guid FrameData::SizeId() const {
    // A page that has not fetched its size yet says nothing about it: the stored Id stands.
    return mContent && mContent->Size() ? mContent->Size()->Id() : mSizeId;
}

void FrameData::ApplyColorWrap() {
    const PageWrite write;
    const auto page = Content();
    const auto zone = SoleZone(page);
    if (!zone)
        return;
    const auto size = page->CanvasSize();
    if (size && EqualsIgnoringCase(size->ProductType, CanvasSizeData::kCanvasProduct)) {
        zone->SetLeftSnap(Guide::SafeLeft, write);
        zone->SetTopSnap(Guide::SafeTop, write);
        zone->SetRightSnap(Guide::SafeRight, write);
        zone->SetBottomSnap(Guide::SafeBottom, write);
        // The page keeps the safe lines' fractions, as it prints.
        PagePlacement::ChooseForThePrint(zone, write);
    } else if (SnappedToMargins(*zone)) {
        ApplyImageWrap();
    }
}

void FrameData::ApplyImageWrap() {
    const PageWrite write;
    const auto zone = SoleZone(Content());
    if (!zone)
        return;
    zone->SetLeftPercent(0, write);
    zone->SetTopPercent(0, write);
    zone->SetWidthPercent(1.0, write);
    zone->SetHeightPercent(1.0, write);
    zone->SetLeftSnap(Guide::None, write);
    zone->SetTopSnap(Guide::None, write);
    zone->SetRightSnap(Guide::None, write);
    zone->SetBottomSnap(Guide::None, write);
    PagePlacement::ChooseForThePrint(zone, write);
}

Math::AABB FrameData::GetBounds() const {
    if (Wall())
        return Math::AABB(Left(), Top(), Width(), Height());
    return Math::AABB(mLeft, mTop, Width(), Height());
}

void FrameData::GetFrames(std::vector<std::shared_ptr<FrameData>>& frames) {
    frames.push_back(shared_from_this());
}

void FrameData::MoveTo(double x, double y) {
    SetLeft(x);
    SetTop(y);
}

void FrameData::ResizeTo(double width, double height, const WallData& wall, bool within) {
    std::shared_ptr<CanvasSizeData> nearest;
    std::shared_ptr<CanvasSizeData> nearestFitting;
    double nearestDistance = 0;
    double fittingDistance = 0;
    for (const auto& size : wall.AvailableSizes()) {
        if (!size)
            continue;
        const double frontWidth = size->FrontWidthInches();
        const double frontHeight = size->FrontHeightInches();
        const double dx = frontWidth - width;
        const double dy = frontHeight - height;
        const double distance = dx * dx + dy * dy;
        if (!nearest || distance < nearestDistance) {
            nearest = size;
            nearestDistance = distance;
        }
        if (frontWidth <= width && frontHeight <= height && (!nearestFitting || distance < fittingDistance)) {
            nearestFitting = size;
            fittingDistance = distance;
        }
    }
    const auto chosen = within && nearestFitting ? nearestFitting : nearest;
    if (!chosen)
        return;
    mSizeId = chosen->Id();
    if (const auto page = Content())
        page->SetSize(chosen);
}

void FrameData::OnViewSizesToggled(const std::shared_ptr<EventObject>&) {
    mSizesToggled->store(true);
}

void FrameData::Save(platform::SQLiteDatabase& db, bool forwardFlag) {
    if (mContent) {
        if (mContent->Size())
            mSizeId = mContent->Size()->Id();
        // A copied frame's page still names the frame it was copied from.
        mContent->SetGalleryFrameId(Id());
    } else {
        AppLog::Error(this, kSavedWithoutContent);
    }
    PersistentObject::Save(db, forwardFlag);
}

} // namespace GD::Data
