#include "gallery/wall/LandingRules.h"

#include "core/math/Math.h"
#include "core/math/Random.h"
#include "gallery/data/CanvasData.h"
#include "gallery/data/FrameData.h"
#include "gallery/data/WallData.h"
#include "gallery/layout/FrameGroup.h"
#include "gallery/layout/FrameGroupDetection.h"
#include "gallery/layout/ShapeFitting.h"
#include "persistence/gallery/CanvasSizeData.h"
#include "platform/Geometry.h"

#include <algorithm>
#include <cmath>

namespace GD::UI {

void LandingPreview::Clear() {
    InsertRect.clear();
    InsertDesign = Layout::AutoDesign::RandomKind;
    InsertPoint.reset();
}

Data::WallLanding LandingPreview::Landing(double x, double y) const {
    return {InsertPoint, InsertGroups, InsertRect, {x, y}};
}

namespace LandingRules {

namespace {

bool IsMoved(const FrameList& moved, const std::shared_ptr<Data::FrameData>& frame) {
    return std::find(moved.begin(), moved.end(), frame) != moved.end();
}

// One side band of a canvas on the view, with the side and the place of a single new canvas.
struct Band {
    platform::Rect Area;
    Layout::Side Side;
    Math::Vector2D SinglePlace;
};

double DistanceToCentre(const platform::Rect& area, int x, int y) {
    const double dx = x - (area.Left + area.Width / 2.0);
    const double dy = y - (area.Top + area.Height / 2.0);
    return std::sqrt(dx * dx + dy * dy);
}

// Rule 3 for one canvas: the rectangles of the placement beside it, none when it gives none.
std::vector<Math::AABB> BesideCanvas(Data::WallData& wall, const PreviewView& view, int x, int y,
                                     const std::vector<Math::AABB>& rects, const FrameList& moved,
                                     const std::shared_ptr<Data::FrameData>& canvas) {
    const auto& scale = view.Scale;
    const int L = scale.InchToPixel(canvas->Left());
    const int T = scale.InchToPixel(canvas->Top());
    const int W = scale.InchToPixel(canvas->Width());
    const int H = scale.InchToPixel(canvas->Height());
    if (x < L - kNearMargin || x >= L + W + kNearMargin || y < T - kNearMargin || y >= T + H + kNearMargin)
        return {};
    const bool single = rects.size() == 1;
    const auto page = canvas->Content();
    const auto size = single && page ? page->CanvasSize() : nullptr;
    if (single && !size)
        return {};
    std::vector<Math::AABB> placed;
    double best = 100'000;
    const Band bands[] = {
        {{L - kNearMargin, T, kNearMargin, H},
         Layout::Side::Left,
         {canvas->Left() - canvas->Width() - kBesideGap, canvas->Top()}},
        {{L, T - kNearMargin, W, kNearMargin},
         Layout::Side::Top,
         {canvas->Left(), canvas->Top() - canvas->Height() - kBesideGap}},
        {{L + W, T, kNearMargin, H}, Layout::Side::Right, {canvas->Right() + kBesideGap, canvas->Top()}},
        {{L, T + H, W, kNearMargin}, Layout::Side::Bottom, {canvas->Left(), canvas->Bottom() + kBesideGap}},
    };
    for (const auto& band : bands) {
        const double distance = DistanceToCentre(band.Area, x, y);
        if (!band.Area.Contains({x, y}) || !(distance < best))
            continue;
        best = distance;
        if (single)
            placed = {Math::AABB(band.SinglePlace.X, band.SinglePlace.Y, size->FrontWidthInches(),
                                 size->FrontHeightInches())};
        else
            placed = wall.ArrangeBesideFrame(rects, canvas->GetBounds(), band.Side);
    }
    if (placed.empty())
        return {};
    for (const auto& place : placed) {
        for (const auto& other : wall.Children()) {
            if (other && !IsMoved(moved, other) && place.Intersects(other->GetBounds()))
                return {};
        }
    }
    const double viewWidth = scale.PixelToInch(view.Width);
    const double viewHeight = scale.PixelToInch(view.Height);
    for (const auto& place : placed) {
        if (!(place.Right() < viewWidth) || !(place.X >= 0) || !(place.Bottom() < viewHeight) ||
            !(place.Y >= 0))
            return {};
    }
    return placed;
}

// Rule 4 over a wall with canvases: default-sized canvases stepping up and left from the pointer,
// centred by half the first one's size and kept inside the wall.
std::vector<Math::AABB> Cascade(Data::WallData& wall, const WallScale& scale, int x, int y,
                                const std::vector<Math::AABB>& rects) {
    std::vector<Math::AABB> cascade;
    const int n = static_cast<int>(rects.size()) - 1;
    for (int i = 0; i <= n; ++i) {
        const auto size = Data::WallEdits::BestSizeFor(wall, rects[static_cast<std::size_t>(i)]);
        if (!size)
            continue;
        const double step = n - kCascadeStep * i;
        Math::AABB r(scale.PixelToInch(x) + step, scale.PixelToInch(y) + step, size->WidthInches(),
                     size->HeightInches());
        const Math::AABB& first = cascade.empty() ? r : cascade.front();
        r.X = Math::Clamp(0, r.X - first.Width / 2, wall.Width() - r.Width);
        r.Y = Math::Clamp(0, r.Y - first.Height / 2, wall.Height() - r.Height);
        cascade.push_back(r);
    }
    return cascade;
}

} // namespace

std::optional<Layout::InsertPoint>
CheckForInserts(int x, int y, const std::shared_ptr<Layout::IFrameGroup>& unit, const WallScale& scale) {
    return Layout::FindInsertPoint(unit, x, y,
                                   [&scale](const Math::AABB& r) { return scale.InchToPixel(r); });
}

void ComputePreview(LandingPreview& preview, Data::WallData& wall, const PreviewView& view, int x, int y,
                    const std::vector<Math::AABB>& rects, const FrameList& moved, Random& random) {
    preview.InsertRect.clear();
    preview.InsertPoint.reset();
    const auto& scale = view.Scale;
    FrameList standing;
    for (const auto& canvas : wall.Children()) {
        if (!canvas || IsMoved(moved, canvas))
            continue;
        standing.push_back(canvas);
        if (rects.size() == 1 && canvas->Contains(scale.PixelToInch(x), scale.PixelToInch(y)) &&
            view.FrameUnder && view.FrameUnder(x, y)) {
            preview.InsertPoint = Layout::InsertPoint{scale.InchToPixel(canvas->GetBounds()), nullptr, 0};
            return;
        }
    }
    preview.InsertGroups = Layout::FindFrameGroups(standing);
    for (const auto& group : preview.InsertGroups) {
        // A row or column that would grow past the wall takes no more: the items land by the
        // rules below, on the wall.
        if (auto insert = CheckForInserts(x, y, group, scale);
            insert &&
            (!insert->Group || Data::WallEdits::GroupHoldsOnTheWall(wall, *insert->Group, rects.size()))) {
            preview.InsertPoint = std::move(insert);
            return;
        }
    }
    for (const auto& canvas : standing) {
        auto placed = BesideCanvas(wall, view, x, y, rects, moved, canvas);
        if (!placed.empty()) {
            preview.InsertRect = std::move(placed);
            return;
        }
    }
    if (!moved.empty())
        return;
    if (wall.Children().empty()) {
        if (wall.AvailableSizes().empty())
            return;
        if (preview.InsertDesign == Layout::AutoDesign::RandomKind)
            preview.InsertDesign = Layout::PickFittingDesign(rects, wall, random);
        preview.InsertRect = Layout::FitPlacesToShapes(
            rects, Layout::RunAutoDesign(rects, wall, preview.InsertDesign, random));
        return;
    }
    preview.InsertRect = Cascade(wall, scale, x, y, rects);
}

} // namespace LandingRules

} // namespace GD::UI
