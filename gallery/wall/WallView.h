#pragma once
// One wall of a wall gallery drawn as the gallery shows it, at the view's own size and attached
// to no window, for exports and previews.
//
// Least form until the gallery's wall view is built: walls carry no room picture or frame
// placement yet, so the view paints the plain light grey that stands for a wall without a room
// picture.
#include "core/drawing/IGraphicsContext.h"
#include "platform/Colour.h"

#include <memory>

namespace GD::Data {
class WallData;
}

namespace GD::UI {

class WallView {
public:
    // The fill of a wall without a room picture.
    inline static constexpr platform::Colour kNoRoomColor = 0xDDDDDD;

    const std::shared_ptr<GD::Data::WallData>& Wall() const { return mWall; }
    void SetWall(std::shared_ptr<GD::Data::WallData> wall) { mWall = std::move(wall); }

    // In pixels; 0 until set.
    int Width() const { return mWidth; }
    void SetWidth(int width) { mWidth = width; }
    int Height() const { return mHeight; }
    void SetHeight(int height) { mHeight = height; }

    // Paints the wall into (0, 0, Width, Height) of the context. `plain` draws the wall alone,
    // without the room.
    void Draw(IGraphicsContext& g, bool plain) const;

private:
    std::shared_ptr<GD::Data::WallData> mWall;
    int mWidth = 0;
    int mHeight = 0;
};

} // namespace GD::UI
