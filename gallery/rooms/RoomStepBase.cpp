#include "gallery/rooms/RoomStepBase.h"

#include "gallery/rooms/RoomView.h"
#include "persistence/gallery/WallTemplateData.h"
#include "ui/widgets/FlatUILabel.h"

namespace GD::RoomWizard {

RoomStepBase::RoomStepBase(std::shared_ptr<Data::WallTemplateData> room) {
    SetTemplate(std::move(room));
}

std::shared_ptr<Data::WallTemplateData> RoomStepBase::Template() const {
    const auto* room = std::any_cast<std::shared_ptr<Data::WallTemplateData>>(&DataObject());
    return room ? *room : nullptr;
}

void RoomStepBase::SetTemplate(std::shared_ptr<Data::WallTemplateData> room) {
    SetDataObject(std::move(room));
}

void RoomStepBase::AddInstructions(const std::string& text, int) {
    auto label = std::make_shared<FlatUILabel>(text, kInstructionSize, "");
    label->SetTextColor(0x000000);
    label->SetMultiline(true);
    label->SetVerticalAlign(FlatUILabel::VerticalAlignment::Top);
    label->Reposition({15, LayoutY(), Width() - 15, kInstructionHeight});
    label->SetLocks(Anchors::Left | Anchors::Top | Anchors::Right);
    AddChild(label);
    SetLayoutY(LayoutY() + 60);
}

std::shared_ptr<RoomView> RoomStepBase::AddRoomView() {
    auto view = std::make_shared<RoomView>();
    view->SetTemplate(Template());
    view->Reposition({5, LayoutY(), Width() - 10, Height() - 150});
    view->SetLocks(Anchors::All);
    AddChild(view);
    SetLayoutY(LayoutY() + view->Height() + 10);
    return view;
}

} // namespace GD::RoomWizard
