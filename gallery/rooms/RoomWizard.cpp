#include "gallery/rooms/RoomWizard.h"

#include "core/events/EventId.h"
#include "core/types/FException.h"
#include "gallery/rooms/AlignRoomStep.h"
#include "gallery/rooms/DetermineScaleStep.h"
#include "imaging/helpers/PictureScaling.h"
#include "model/project/ProjectEvents.h"
#include "model/project/ProjectKinds.h"
#include "persistence/gallery/WallTemplateData.h"
#include "platform/Picture.h"

#include <algorithm>

namespace GD::RoomWizard {

namespace {

using RoomRef = std::shared_ptr<Data::WallTemplateData>;

// What the pages may change of a room, copied from one template to another; the photograph is
// not among them.
void CopyMeasures(const Data::WallTemplateData& from, Data::WallTemplateData& to) {
    to.SetX1(from.X1());
    to.SetY1(from.Y1());
    to.SetX2(from.X2());
    to.SetY2(from.Y2());
    to.SetSegmentLength(from.SegmentLength());
    to.Units = from.Units;
    to.PreferredAreaLeft = from.PreferredAreaLeft;
    to.PreferredAreaTop = from.PreferredAreaTop;
    to.PreferredAreaRight = from.PreferredAreaRight;
    to.PreferredAreaBottom = from.PreferredAreaBottom;
}

RoomRef WorkingCopyOf(const RoomRef& room) {
    if (!room)
        throw FException("The room wizard was opened without a room");
    auto copy = std::make_shared<Data::WallTemplateData>(room->Engine());
    copy->SetBackgroundImage(room->BackgroundImage());
    CopyMeasures(*room, *copy);
    return copy;
}

WizardMainPanelBase::StepArray RoomSteps(const RoomRef& copy) {
    return {std::make_shared<DetermineScaleStep>(copy), std::make_shared<AlignRoomStep>(copy)};
}

} // namespace

RoomRef RoomWizard::NewRoom(PersistenceManager& engine, const std::shared_ptr<platform::Picture>& photograph,
                            const std::vector<std::uint8_t>& file) {
    auto room = std::make_shared<Data::WallTemplateData>(engine);
    auto picture = photograph;
    if (picture && (picture->Width() > kLargestWidth || picture->Height() > kLargestHeight))
        picture = ImageHelper::ScalePictureTo(picture, kScaledLongSide, true);
    if (file.empty())
        room->SetBackgroundImage(picture);
    else
        room->SetOwnPhotograph(picture, file);
    room->SetSegmentLength(0);
    const int width = picture ? picture->Width() : 0;
    const int height = picture ? picture->Height() : 0;
    room->SetX1(width / 3);
    room->SetX2(room->X1() * 2);
    room->SetY1(height / 3);
    room->SetY2(room->Y1());
    room->PreferredAreaLeft = 0.25;
    room->PreferredAreaTop = 1.0 / 6.0;
    room->PreferredAreaRight = 0.75;
    room->PreferredAreaBottom = 0.5;
    return room;
}

RoomWizard::RoomWizard(RoomRef room) : RoomWizard(room, WorkingCopyOf(room)) {}

RoomWizard::RoomWizard(RoomRef room, RoomRef copy)
    : WizardBase(kRoomWizardTitle, RoomSteps(copy), copy, nullptr), mRoom(std::move(room)) {
    // Registered first, so the room is saved and announced before anyone else hears the end.
    WizardFinished().Add([this](WizardBase&) { Commit(); });
    ResizedHandlers().Add([this](WizardBase&) { FitPanel(); });
}

RoomRef RoomWizard::WorkingCopy() const {
    const auto* copy = std::any_cast<RoomRef>(&WizardData());
    return copy ? *copy : nullptr;
}

void RoomWizard::FitPanel() {
    const auto& panel = MainPanel();
    const int width = std::min(Width(), kMaxPanelWidth);
    const int height = std::min(Height(), kMaxPanelHeight);
    panel->Reposition({Width() / 2 - width / 2, Height() / 2 - height / 2, width, height});
}

void RoomWizard::Commit() {
    const auto copy = WorkingCopy();
    CopyMeasures(*copy, *mRoom);
    mRoom->Save(SaveFlags::None);
    FireSimpleEvent(EventIds::kImageRefsChanged);
    FireComplexEvent(std::make_shared<ProjectItemUpdatedEvent>(GlobalDefs::EnumModuleView::GalleryZudodadu));
    FireComplexEvent(std::make_shared<CanvasSizeChangedEvent>(GlobalDefs::EnumModuleView::GalleryZudodadu));
}

} // namespace GD::RoomWizard
