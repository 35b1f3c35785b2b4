#pragma once
// Filling a rectangle with copies of a pattern laid edge to edge from its top-left corner, and
// rendering a gallery wall into a picture of a given size.
#include "core/drawing/HostGraphicsContext.h"
#include "core/drawing/IGraphicsContext.h"
#include "core/drawing/Texture.h"
#include "core/types/FException.h"
#include "platform/Picture.h"

#include <concepts>
#include <functional>
#include <memory>

namespace Extensions {

inline constexpr const char* kDrawPatternMissing =
    "DrawPattern cannot render with nil graphics or pattern objects";

// The tiles of a patternWidth x patternHeight pattern over a width x height rectangle, column by
// column, each from top to bottom. Edge tiles are cut, never scaled; where the rectangle is an
// exact multiple of the pattern the last offset gives a tile without area, which is still handed
// on (surfaces draw nothing for it). Offsets are relative to the rectangle.
using TileDelegate = std::function<void(int offsetX, int offsetY, int tileWidth, int tileHeight)>;
void ForEachPatternTile(int patternWidth, int patternHeight, int width, int height, const TileDelegate& tile);

// Fill the rectangle with the pattern at its own size. Surfaces that repeat patterns themselves
// (OpenGL) do it in one draw; every other surface gets one draw per tile. A missing surface or
// pattern, or a pattern without area, logs kDrawPatternMissing and draws nothing.
void DrawPattern(IGraphicsContext* surface, const platform::Picture* pattern, int x, int y, int width,
                 int height);
void DrawPattern(IGraphicsContext* surface, const Texture* pattern, int x, int y, int width, int height);

// The size of a wall's picture: the longer side of the wall gets longSide pixels, the other side
// its share (fraction dropped). A wall without area gives no side.
struct WallPictureSize {
    int width = 0;
    int height = 0;
};
WallPictureSize WallPictureSizeFor(double wallWidth, double wallHeight, int longSide);

// What WallPicture needs of a wall and of the view that paints it: a view made without an interface
// root, bound to the wall, sized, and painted onto any drawing context.
template <typename Wall>
concept WallProportions = requires(const Wall& wall) {
    { wall.Width() } -> std::convertible_to<double>;
    { wall.Height() } -> std::convertible_to<double>;
};
template <typename View, typename Wall>
concept OffscreenWallView = std::default_initializable<View> &&
    requires(View& view, const std::shared_ptr<Wall>& wall, IGraphicsContext& context) {
    view.SetWall(wall);
    view.SetWidth(1);
    view.SetHeight(1);
    { view.Width() } -> std::convertible_to<int>;
    { view.Height() } -> std::convertible_to<int>;
    view.Draw(context, false);
};

// The wall, with its room photograph when it has one, painted into a new alpha picture whose longer
// side is longSide pixels. `shared` makes no difference to the picture: the shared picture of a wall
// and a room thumbnail look alike. A missing wall raises FException.
template <typename View, typename Wall>
requires WallProportions<Wall> && OffscreenWallView<View, Wall> std::shared_ptr<platform::Picture>
WallPicture(const std::shared_ptr<Wall>& wall, int longSide, [[maybe_unused]] bool shared) {
    if (!wall)
        throw FException("WallPicture needs a wall");
    View view;
    view.SetWall(wall);
    const auto size = WallPictureSizeFor(wall->Width(), wall->Height(), longSide);
    view.SetWidth(size.width);
    view.SetHeight(size.height);
    auto picture = platform::Picture::Create(view.Width(), view.Height());
    HostGraphicsContext context(picture->Graphics());
    view.Draw(context, false);
    return picture;
}

} // namespace Extensions
