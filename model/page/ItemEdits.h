#pragma once
// The edits of where an item of a page stands: a drag of it with the mouse (its one undo step taken
// as it begins, each step placing it), an alignment by the align tool, a nudge by the keys, its
// place among the page's items, and its removal. Each answers where the item was drawn on the view
// it is edited on and is drawn now, as fractions of the page (see PageEdits.h). Main thread only.
#include "model/page/PageChange.h"
#include "model/project/HistoryRun.h"
#include "platform/Geometry.h"

#include <cstddef>
#include <memory>
#include <optional>

class CanvasContent;
class ICanvasItem;
class PageView;
class PlacedItem;

namespace PageEdits {

// A drag of the item on the page begins, at the press, before anything moved: the drag's one undo
// step, a step of the item's run of moves or of resizes, and the page's thumbnail drops. Taken at
// the first step instead, a step coming within the history's merge time of an earlier record would
// leave the snapshot to a later step, after the item had already moved. Begun again in the same
// run (a text's every step is), the history keeps the one step.
void BeginItemDrag(CanvasContent& page, const ICanvasItem& item, ItemDrag drag);

// An alignment of the item on the page begins: its undo step, a step of the item's run of that
// alignment (RunKind::LeftAligned …), so that the same alignment twice in a row is one step
// (without one, each is a step of its own); the page's thumbnail drops. The canvas's align tool
// then moves the item.
void BeginItemAlign(CanvasContent& page, const ICanvasItem& item, std::optional<History::RunKind> alignment);

// A step of the drag: the item, as the view it is dragged on places it, takes its place in pixels
// of that view (PlacedItem::SetPositionAndSize), the page's item the fractions and, for a zone,
// the snaps. It takes no undo step of its own, the drag's having been taken as it began; nor does
// it drop the page's thumbnail (the zone's release does). Answers where the item was drawn on the
// view before and is drawn now, as fractions of the page.
PageChange PlaceItem(PlacedItem& item, const ItemPlace& place, const PageView& view);

// The item, aligned by the canvas's align tool within the step BeginItemAlign took: a zone lets go
// of the guides of all its edges, and the item, as the view places it, moves to `at` (pixels of that
// view) when given, the page's item taking the fractions of its new place. Answers where it was
// drawn on the view and is drawn now.
PageChange AlignItem(PlacedItem& item, std::optional<platform::Point> at, const PageView& view);

// The item takes `place` among the page's items (0 the back-most, drawn first; past the end the
// front-most). Nothing for an item the page does not list or one that stands there already.
// Answers where the item is drawn on the view, `shown` being the item as the view places it.
PageChange ReorderItem(CanvasContent& page, const std::shared_ptr<ICanvasItem>& item, std::size_t place,
                       const PlacedItem& shown, const PageView& view);

// The item leaves the page. Nothing for an item the page does not list. Answers where it was
// drawn on the view, `shown` being the item as the view places it.
PageChange RemoveItem(CanvasContent& page, const std::shared_ptr<ICanvasItem>& item, const PlacedItem& shown,
                      const PageView& view);

// The item changes places with the one `offset` places nearer the front (positive) or the back
// among the page's items (CanvasContent::OrderChild). Nothing when there is none there. Answers
// where the item is drawn on the view, `shown` being the item as the view places it.
PageChange OrderItem(CanvasContent& page, const std::shared_ptr<ICanvasItem>& item, int offset,
                     const PlacedItem& shown, const PageView& view);

// The item, as the view places it, moves one unit along the axis (toward -1 or 1), the page's item
// taking the fractions of its new place; a zone lets go of the guides of the edges it moves. A run
// of nudges of one item is one undo step (RunKind::Nudged). Answers where it was drawn and is drawn
// on the view.
PageChange NudgeItem(CanvasContent& page, PlacedItem& item, bool horizontal, int toward,
                     const PageView& view);

} // namespace PageEdits
