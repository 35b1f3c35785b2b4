#pragma once
// What an edit of a page answers (PageChange), and what a drag of an item on a canvas asks of one:
// whether it moves or resizes the item (ItemDrag) and where a step of it puts the item (ItemPlace).
// Values only; the edits are in PageEdits.h and the headers beside it.
#include "core/math/AABB.h"
#include "model/page/PageKinds.h"
#include "platform/Geometry.h"

#include <optional>
#include <vector>

// What an edit changed: nothing (no undo step was taken), or the areas to repaint, in fractions
// of the page's width and height from its top-left corner (each once).
struct PageChange {
    bool Made = false;
    std::vector<Math::AABB> Areas;
};

// Whether a drag of an item with the mouse moves it (its frame lines) or resizes it (its handles).
enum class ItemDrag { Move, Resize };

// Where a step of a drag puts the item: its box in canvas pixels and, for a zone, what each edge
// that moved now lies on (an edge left out keeps its own) and the image spacing it took from a
// neighbour it snapped to (left out, the zone's stays).
struct ItemPlace {
    platform::Rect Box;
    std::optional<GlobalDefs::EnumGuideType> LeftSnap = {};
    std::optional<GlobalDefs::EnumGuideType> TopSnap = {};
    std::optional<GlobalDefs::EnumGuideType> RightSnap = {};
    std::optional<GlobalDefs::EnumGuideType> BottomSnap = {};
    std::optional<double> TempImageBuffer = {};
};
