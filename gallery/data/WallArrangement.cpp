// The placement operations of a wall: the offered size nearest to a wanted one, new pieces set in
// a row or a column beside a piece, and the frames shuffled.
#include "core/log/AppLog.h"
#include "core/math/Random.h"
#include "gallery/data/CanvasData.h"
#include "gallery/data/FrameData.h"
#include "gallery/data/WallData.h"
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
    if (AvailableSizes.empty()) {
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
    for (const auto& size : AvailableSizes) {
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
    for (const auto& size : AvailableSizes) {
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

std::shared_ptr<CanvasSizeData> WallData::ArrangeBesideFrame(const std::vector<Math::AABB>& items,
                                                             const Math::AABB& reference, Layout::Side side,
                                                             std::vector<Math::Vector2D>& positions) const {
    if (items.empty())
        return nullptr;
    // The items' mean shape; an item without height has none.
    double ratios = 0;
    int shaped = 0;
    for (const auto& item : items) {
        if (item.Height != 0) {
            ratios += item.Width / item.Height;
            ++shaped;
        }
    }
    const double meanRatio = shaped > 0 ? ratios / shaped : 1.0;
    const auto count = static_cast<double>(items.size());
    const bool column = IsColumn(side);
    const double room =
        ((column ? reference.Height : reference.Width) - kGapBetweenPieces * (count - 1)) / count;
    const auto measure = [column](const CanvasSizeData& size) {
        return column ? size.FrontHeightInches() : size.FrontWidthInches();
    };

    std::shared_ptr<CanvasSizeData> chosen;
    for (const auto& size : AvailableSizes) {
        if (!size || measure(*size) > room)
            continue;
        if (!chosen || measure(*size) > measure(*chosen)) {
            chosen = size;
        } else if (measure(*size) == measure(*chosen) &&
                   !(std::abs(meanRatio - FrontRatio(*chosen)) < std::abs(meanRatio - FrontRatio(*size)))) {
            chosen = size;
        }
    }
    if (!chosen)
        return nullptr;

    const double width = chosen->FrontWidthInches();
    const double height = chosen->FrontHeightInches();
    double step = 0;
    double gap = kGapOfSinglePiece;
    if (items.size() >= 2) {
        step = column ? (reference.Height - height) / (count - 1) : (reference.Width - width) / (count - 1);
        gap = step - (column ? height : width);
    }
    Math::Vector2D position;
    switch (side) {
    case Layout::Side::Left:
        position = {reference.Left() - width - gap, reference.Top()};
        break;
    case Layout::Side::Right:
        position = {reference.Right() + gap, reference.Top()};
        break;
    case Layout::Side::Top:
        position = {reference.Left(), reference.Top() - height - gap};
        break;
    case Layout::Side::Bottom:
        position = {reference.Left(), reference.Bottom() + gap};
        break;
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        positions.push_back(position);
        if (column)
            position.Y += step;
        else
            position.X += step;
    }
    if (items.size() == 1) {
        if (column)
            positions.back().Y = reference.Center().Y - height / 2;
        else
            positions.back().X = reference.Center().X - width / 2;
    }
    return chosen;
}

std::shared_ptr<CanvasSizeData>
WallData::ArrangeBesideFrame(const std::vector<std::shared_ptr<CanvasData>>& pages,
                             const Math::AABB& reference, Layout::Side side,
                             std::vector<Math::Vector2D>& positions) const {
    std::vector<Math::AABB> rects;
    for (const auto& page : pages) {
        const auto size = page ? page->CanvasSize() : nullptr;
        rects.emplace_back(0, 0, size ? size->FrontWidthInches() : 0, size ? size->FrontHeightInches() : 0);
    }
    return ArrangeBesideFrame(rects, reference, side, positions);
}

std::shared_ptr<CanvasSizeData>
WallData::ArrangeBesideFrame(const std::vector<std::shared_ptr<FrameData>>& frames,
                             const Math::AABB& reference, Layout::Side side,
                             std::vector<Math::Vector2D>& positions) const {
    std::vector<Math::AABB> rects;
    for (const auto& frame : frames)
        rects.push_back(frame ? frame->GetBounds() : Math::AABB(0, 0, 0, 0));
    return ArrangeBesideFrame(rects, reference, side, positions);
}

std::shared_ptr<CanvasSizeData>
WallData::ArrangeBesideFrame(const std::vector<std::shared_ptr<Image>>& images, const Math::AABB& reference,
                             Layout::Side side, std::vector<Math::Vector2D>& positions) const {
    std::vector<Math::AABB> rects;
    for (const auto& image : images)
        rects.emplace_back(0, 0, image ? image->Width() : 0, image ? image->Height() : 0);
    return ArrangeBesideFrame(rects, reference, side, positions);
}

void WallData::Shuffle(Random& random) {
    AttachFrames();
    std::vector<Math::AABB> remaining;
    for (const auto& frame : Children)
        remaining.push_back(frame ? frame->GetBounds() : Math::AABB(0, 0, 0, 0));
    std::vector<Math::AABB> drawn;
    while (!remaining.empty()) {
        const auto index =
            static_cast<std::size_t>(random.InRange(0, static_cast<int>(remaining.size()) - 1));
        drawn.push_back(remaining[index]);
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(index));
    }
    for (std::size_t i = 0; i < Children.size(); ++i) {
        const auto& frame = Children[i];
        if (!frame)
            continue;
        const auto& place = drawn[i];
        if (const auto size = BestSize(place.Width, place.Height, 0, 0)) {
            if (const auto page = frame->Content())
                page->Size = size;
        }
        frame->SetLeft(place.X);
        frame->SetTop(place.Y);
    }
}

} // namespace GD::Data
