#pragma once
// One wall of a wall gallery drawn as the gallery shows it, at the view's own size and attached
// to no window, for exports and previews: the room photograph stretched over the view, and the
// frames at their places with their shadows. A wall without a room is plain light grey.
#include "core/drawing/IGraphicsContext.h"
#include "platform/Colour.h"

#include <memory>

namespace GD::Data {
class WallData;
}

namespace GD::UI {

class WallView {
public:
    // The fill under the room, and of a wall without one.
    inline static constexpr platform::Colour kNoRoomColor = 0xDDDDDD;

    const std::shared_ptr<GD::Data::WallData>& Wall() const { return mWall; }
    void SetWall(std::shared_ptr<GD::Data::WallData> wall) { mWall = std::move(wall); }

    // In pixels; 0 until set.
    int Width() const { return mWidth; }
    void SetWidth(int width) { mWidth = width; }
    int Height() const { return mHeight; }
    void SetHeight(int height) { mHeight = height; }

    // Paints the wall into (0, 0, Width, Height) of the context, the wall's inches scaled to the
    // view's width. `plain` draws the frames alone, without the room photograph.
    void Draw(IGraphicsContext& g, bool plain) const;

private:
    std::shared_ptr<GD::Data::WallData> mWall;
    int mWidth = 0;
    int mHeight = 0;
};

} // namespace GD::UI
