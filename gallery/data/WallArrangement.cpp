// The placement operations of a wall: the offered size nearest to a wanted one, new pieces set in
// a row or a column beside a piece, and the frames shuffled among the places of their photographs'
// shapes.
#include "core/log/AppLog.h"
#include "core/math/Random.h"
#include "gallery/data/CanvasData.h"
#include "gallery/data/FrameData.h"
#include "gallery/data/WallData.h"
#include "gallery/layout/ShapeFitting.h"
#include "model/project/Image.h"
#include "persistence/gallery/CanvasSizeData.h"

#include <cmath>

namespace GD::Data {

namespace {

using Sizes = std::vector<std::shared_ptr<CanvasSizeData>>;

// Front width over front height; 0 for a front of no height.
double FrontRatio(const CanvasSizeData& size) {
    const double height = size.FrontHeightInches();
    return height != 0 ? size.FrontWidthInches() / height : 0;
}

bool IsColumn(Layout::Side side) {
    return side == Layout::Side::Left || side == Layout::Side::Right;
}

} // namespace

std::shared_ptr<CanvasSizeData> WallData::BestInList(double width, double height, const Sizes& sizes) {
    std::shared_ptr<CanvasSizeData> best;
    double bestDistance = kFarthestSize;
    for (const auto& size : sizes) {
        const double dx = size->FrontWidthInches() - width;
        const double dy = size->FrontHeightInches() - height;
        const double distance = dx * dx + dy * dy;
        if (distance < bestDistance) {
            best = size;
            bestDistance = distance;
        }
    }
    return best;
}

std::shared_ptr<CanvasSizeData> WallData::BestSize(double width, double height, double maxWidth,
                                                   double maxHeight) {
    if (mAvailableSizes.empty()) {
        AppLog::Error(this, kNoAvailableSizes);
        return nullptr;
    }
    if (maxWidth == 0)
        maxWidth = kNoMaximum;
    if (maxHeight == 0)
        maxHeight = kNoMaximum;
    Sizes portrait;
    Sizes landscape;
    Sizes square;
    for (const auto& size : mAvailableSizes) {
        if (!size)
            continue;
        const double frontWidth = size->FrontWidthInches();
        const double frontHeight = size->FrontHeightInches();
        if (frontWidth > maxWidth || frontHeight > maxHeight)
            continue;
        if (frontWidth < frontHeight)
            portrait.push_back(size);
        else if (frontHeight < frontWidth)
            landscape.push_back(size);
        else
            square.push_back(size);
    }
    Sizes offered;
    for (const auto& size : mAvailableSizes) {
        if (size)
            offered.push_back(size);
    }
    std::vector<const Sizes*> order;
    if (width < height)
        order = {&portrait, &square, &landscape};
    else if (height < width)
        order = {&landscape, &square, &portrait};
    else
        order = {&offered}; // a square request: any shape, any size
    for (const auto* list : order) {
        if (auto found = BestInList(width, height, *list))
            return found;
    }
    if (maxWidth < kNoMaximum || maxHeight < kNoMaximum)
        return BestSize(width, height, 0, 0);
    return nullptr;
}

std::vector<Math::AABB> WallData::ArrangeBesideFrame(const std::vector<Math::AABB>& items,
                                                     const Math::AABB& reference, Layout::Side side) const {
    if (items.empty())
        return {};
    const auto count = static_cast<double>(items.size());
    const bool column = IsColumn(side);
    const double room =
        ((column ? reference.Height : reference.Width) - kGapBetweenPieces * (count - 1)) / count;
    const auto measure = [column](const CanvasSizeData& size) {
        return column ? size.FrontHeightInches() : size.FrontWidthInches();
    };

    // Each piece its own size, chosen for its own item: one size for a whole rank would turn a
    // portrait among landscapes (or the other way round) into a canvas of the wrong shape.
    std::vector<Math::AABB> places;
    for (const auto& item : items) {
        const int wanted = item.Height > 0 && item.Width > 0 ? Layout::Orientation(item) : 0;
        const double ratio = wanted != 0 ? item.Width / item.Height : 1.0;
        // Own orientation first, then square, then the other; a square item takes any shape.
        const auto rank = [wanted](const CanvasSizeData& size) {
            if (wanted == 0)
                return 0;
            const int shape =
                Layout::Orientation(Math::AABB(0, 0, size.FrontWidthInches(), size.FrontHeightInches()));
            return shape == wanted ? 0 : shape == 0 ? 1 : 2;
        };
        std::shared_ptr<CanvasSizeData> chosen;
        for (const auto& size : mAvailableSizes) {
            if (!size || measure(*size) > room)
                continue;
            if (!chosen || rank(*size) < rank(*chosen) ||
                (rank(*size) == rank(*chosen) && measure(*size) > measure(*chosen))) {
                chosen = size;
            } else if (rank(*size) == rank(*chosen) && measure(*size) == measure(*chosen) &&
                       !(std::abs(ratio - FrontRatio(*chosen)) < std::abs(ratio - FrontRatio(*size)))) {
                chosen = size;
            }
        }
        if (!chosen)
            return {};
        places.emplace_back(0, 0, chosen->FrontWidthInches(), chosen->FrontHeightInches());
    }

    double taken = 0;
    for (const auto& place : places)
        taken += column ? place.Height : place.Width;
    const double length = column ? reference.Height : reference.Width;
    const double gap = places.size() >= 2 ? (length - taken) / (count - 1) : kGapOfSinglePiece;
    double along = column ? reference.Top() : reference.Left();
    for (auto& place : places) {
        switch (side) {
        case Layout::Side::Left:
            place.X = reference.Left() - place.Width - gap;
            break;
        case Layout::Side::Right:
            place.X = reference.Right() + gap;
            break;
        case Layout::Side::Top:
            place.Y = reference.Top() - place.Height - gap;
            break;
        case Layout::Side::Bottom:
            place.Y = reference.Bottom() + gap;
            break;
        }
        (column ? place.Y : place.X) = along;
        along += (column ? place.Height : place.Width) + gap;
    }
    if (places.size() == 1) {
        auto& single = places.front();
        if (column)
            single.Y = reference.Center().Y - single.Height / 2;
        else
            single.X = reference.Center().X - single.Width / 2;
    }
    return places;
}

std::vector<Math::AABB> WallData::ArrangeBesideFrame(const std::vector<std::shared_ptr<CanvasData>>& pages,
                                                     const Math::AABB& reference, Layout::Side side) const {
    std::vector<Math::AABB> rects;
    for (const auto& page : pages) {
        const auto size = page ? page->CanvasSize() : nullptr;
        rects.emplace_back(0, 0, size ? size->FrontWidthInches() : 0, size ? size->FrontHeightInches() : 0);
    }
    return ArrangeBesideFrame(rects, reference, side);
}

std::vector<Math::AABB> WallData::ArrangeBesideFrame(const std::vector<std::shared_ptr<FrameData>>& frames,
                                                     const Math::AABB& reference, Layout::Side side) const {
    std::vector<Math::AABB> rects;
    for (const auto& frame : frames)
        rects.push_back(frame ? frame->GetBounds() : Math::AABB(0, 0, 0, 0));
    return ArrangeBesideFrame(rects, reference, side);
}

std::vector<Math::AABB> WallData::ArrangeBesideFrame(const std::vector<std::shared_ptr<Image>>& images,
                                                     const Math::AABB& reference, Layout::Side side) const {
    std::vector<Math::AABB> rects;
    for (const auto& image : images)
        rects.emplace_back(0, 0, image ? image->Width() : 0, image ? image->Height() : 0);
    return ArrangeBesideFrame(rects, reference, side);
}

void WallData::Shuffle(Random& random) {
    AttachFrames();
    std::vector<Math::AABB> places;
    std::vector<Math::AABB> shapes;
    for (const auto& frame : mChildren) {
        places.push_back(frame ? frame->GetBounds() : Math::AABB(0, 0, 0, 0));
        shapes.push_back(frame ? Layout::ImageShapedBounds(*frame) : places.back());
    }
    const auto drawn = Layout::FitPlacesToShapes(shapes, places, &random);
    for (std::size_t i = 0; i < mChildren.size(); ++i) {
        const auto& frame = mChildren[i];
        if (!frame)
            continue;
        const auto& place = drawn[i];
        if (const auto size = BestSize(place.Width, place.Height, 0, 0)) {
            if (const auto page = frame->Content())
                page->SetSize(size);
        }
        frame->SetLeft(place.X);
        frame->SetTop(place.Y);
    }
}

} // namespace GD::Data
