#include "gallery/rooms/AlignRoomStep.h"

#include "gallery/rooms/RoomView.h"

namespace GD::RoomWizard {

AlignRoomStep::AlignRoomStep(std::shared_ptr<Data::WallTemplateData> room) : RoomStepBase(std::move(room)) {
    SetName(kName);
}

void AlignRoomStep::Event_Open() {
    AddInstructions(kInstructions, -1);
    mView = AddRoomView();
    mView->SetEditPreferredArea(true);
}

} // namespace GD::RoomWizard
