#pragma once
// A 5 x 5 black square that the room view puts on each point the user may drag (the scale
// segment's ends, the preferred area's corners). It takes every press on it, follows the pointer
// so that the spot it was taken by stays under it, and raises Dragged after each step; it keeps
// no limits of its own: the view puts it back where the room allows after every Dragged.
// Made with std::make_shared; main thread only.
#include "ui/core/FlatUIObject.h"

namespace GD::RoomWizard {

class RoomViewHandle : public FlatUIObject {
public:
    static constexpr int kSize = 5;
    // The handle stands for the point at its centre pixel.
    static constexpr int kCentre = 2;

    Delegates<RoomViewHandle&>& Dragged() { return mDragged; }

protected:
    void Event_Open() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    bool Event_MouseDown(const MouseEvent& e) override;
    void Event_MouseDrag(const MouseEvent& e) override;

private:
    Delegates<RoomViewHandle&> mDragged;
};

} // namespace GD::RoomWizard
