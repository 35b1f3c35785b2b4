#include "gallery/rooms/RoomViewHandle.h"

namespace GD::RoomWizard {

void RoomViewHandle::Event_Open() {
    SetWidth(kSize);
    SetHeight(kSize);
}

void RoomViewHandle::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    g.SetForeColor(0x000000);
    g.FillRect(0, 0, Width(), Height());
}

bool RoomViewHandle::Event_MouseDown(const MouseEvent&) {
    return true;
}

void RoomViewHandle::Event_MouseDrag(const MouseEvent& e) {
    const auto& press = MouseDownPoint();
    if (!press)
        return;
    SetLeft(Left() + e.X() - press->X);
    SetTop(Top() + e.Y() - press->Y);
    mDragged.Raise(*this);
}

} // namespace GD::RoomWizard
