#pragma once
// One wall of a wall gallery on screen, and drawn attached to no window for exports and previews:
// the room photograph stretched over the view and the frames at their places with their shadows,
// the wall's inches scaled to the view's width. A wall without a room is plain light grey.
//
// Photographs dragged from the film strip and dropped on the view hang on the wall as new canvases
// of the offered size nearest to 18 x 18 inches (square), 20 x 15 (landscape) or 15 x 20
// (portrait); on an empty wall they take an automatic design that keeps every one on the room's
// preferred area, on a wall with frames they hang side by side from the drop point. A wall that
// offers no canvas size takes nothing. Main thread only.
#include "core/drawing/IGraphicsContext.h"
#include "platform/Colour.h"
#include "ui/core/FlatUIObject.h"

#include <memory>
#include <vector>

class Image;
namespace GD::Data {
class WallData;
}

namespace GD::UI {

class WallView : public FlatUIObject {
public:
    // The fill under the room, and of a wall without one.
    inline static constexpr platform::Colour kNoRoomColor = 0xDDDDDD;
    // The sizes asked for a dropped photograph of each shape, in inches.
    inline static constexpr double kSquareSide = 18;
    inline static constexpr double kLongSide = 20;
    inline static constexpr double kShortSide = 15;
    // The room between frames hung side by side at a drop point, in inches.
    inline static constexpr double kDropSpacing = 2;

    // Shows the wall (its frames given the wall, so they can be placed) and repaints.
    const std::shared_ptr<GD::Data::WallData>& Wall() const { return mWall; }
    void SetWall(std::shared_ptr<GD::Data::WallData> wall);

    // Pixels of the view per inch of the wall; 0 without a wall that has a size.
    double Scale() const;

    // Paints the wall into (0, 0, Width, Height) of the context. `plain` draws the frames alone,
    // without the room photograph.
    void Draw(IGraphicsContext& g, bool plain) const;

    // Hangs the photographs as new canvases, the first at (x, y) view pixels on a wall with frames
    // (see the class comment), after an undo step. False when nothing was hung: no wall, no
    // photograph, or no canvas size offered.
    bool PlaceImages(const std::vector<std::shared_ptr<Image>>& images, double x, double y);

protected:
    void Event_Open() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    bool Event_DragOver(const DragEvent& e) override;
    bool Event_DropObject(const DropEvent& e) override;

private:
    std::shared_ptr<GD::Data::WallData> mWall;
};

} // namespace GD::UI
