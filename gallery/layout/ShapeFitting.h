#pragma once
// Which photograph goes into which place of a wall design. A design fixes the shapes of its
// places; each photograph is given the place whose shape is nearest its own (a portrait a portrait
// place, a landscape a landscape one), so that a canvas crops as little of its photograph as the
// design allows. Main thread only.
#include "core/math/AABB.h"

#include <vector>

class Random;

namespace GD::Data {
class FrameData;
}

namespace GD::Layout {

// -1 for a portrait rectangle (narrower than high), 1 for a landscape one, 0 for a square or one
// of no size.
int Orientation(const Math::AABB& r);

// The frame's bounds, reshaped to the proportions of the one photograph its page shows (the
// same diagonal); the bounds as they are for a page of no or several photographs, or a photograph
// of no known size.
Math::AABB ImageShapedBounds(const Data::FrameData& frame);

// The places dealt out to the items: result[i] is the place of item i. Items and places are
// paired in the order of their proportions (width over height), narrowest with narrowest, which
// gives every item the nearest shape the places leave it. With `shuffle`, the places of one
// orientation (portrait, square, landscape) go at random among the items of that orientation,
// so a shuffled design still gives every item the orientation nearest its own. Places of a
// different count than the items come back as they are.
std::vector<Math::AABB> FitPlacesToShapes(const std::vector<Math::AABB>& items,
                                          std::vector<Math::AABB> places, Random* shuffle = nullptr);

} // namespace GD::Layout
