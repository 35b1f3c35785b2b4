#include "gallery/layout/ShapeFitting.h"

#include "core/math/Random.h"
#include "gallery/data/CanvasData.h"
#include "gallery/data/FrameData.h"
#include "model/dropzones/DropZone.h"
#include "model/page/ImageFrame.h"
#include "model/project/Image.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace GD::Layout {

namespace {

double Proportions(const Math::AABB& r) {
    return r.Height > 0 && r.Width > 0 ? r.Width / r.Height : 1.0;
}

// The indices of the rectangles in the order they are paired in.
std::vector<std::size_t> PairingOrder(const std::vector<Math::AABB>& rects, Random* shuffle) {
    std::vector<std::size_t> order(rects.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    if (shuffle) {
        shuffle->Shuffle(order);
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return Orientation(rects[a]) < Orientation(rects[b]);
        });
    } else {
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return Proportions(rects[a]) < Proportions(rects[b]);
        });
    }
    return order;
}

} // namespace

int Orientation(const Math::AABB& r) {
    return r.Width < r.Height ? -1 : r.Height < r.Width ? 1 : 0;
}

Math::AABB ImageShapedBounds(const Data::FrameData& frame) {
    auto rect = frame.GetBounds();
    const auto page = frame.Content();
    if (!page || page->Children().size() != 1)
        return rect;
    const auto zone = std::dynamic_pointer_cast<DropZone>(page->Children().front());
    if (!zone || zone->ImageFrames().size() != 1 || !zone->ImageFrames().front())
        return rect;
    const auto image = zone->ImageFrames().front()->GetImage();
    if (!image)
        return rect;
    const double w = image->Width();
    const double h = image->Height();
    const double imageDiagonal = std::sqrt(w * w + h * h);
    // A photograph without a recorded size has no proportions to offer.
    if (!(imageDiagonal > 0))
        return rect;
    const double diagonal = std::sqrt(rect.Width * rect.Width + rect.Height * rect.Height);
    rect.Width = w * diagonal / imageDiagonal;
    rect.Height = h * diagonal / imageDiagonal;
    return rect;
}

std::vector<Math::AABB> FitPlacesToShapes(const std::vector<Math::AABB>& items,
                                          std::vector<Math::AABB> places, Random* shuffle) {
    if (items.size() != places.size())
        return places;
    const auto itemOrder = PairingOrder(items, shuffle);
    const auto placeOrder = PairingOrder(places, shuffle);
    std::vector<Math::AABB> dealt = places;
    for (std::size_t k = 0; k < itemOrder.size(); ++k)
        dealt[itemOrder[k]] = places[placeOrder[k]];
    return dealt;
}

} // namespace GD::Layout
