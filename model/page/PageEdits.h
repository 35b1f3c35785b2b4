#pragma once
// The edits the design tools make to a page, split by what they change: the page as a whole here
// (mirrored, coloured, a zone added, a candidate's items taken, the page moved among its
// sub-project's pages), what a drop makes (DropEdits.h), where an item stands (ItemEdits.h), a text
// item (TextEdits.h), a zone's settings (ZoneEdits.h) and a frame's (FrameEdits.h). The tools, keys
// and controls work out where an edit lands (a zone, an insertion point, the frame under the
// pointer) and make it with one call; what every edit shares is said here.
//
// Each edit is one undo step: it records the history's snapshot before it changes anything (an
// edit that changes nothing records nothing), drops the page's thumbnail and changes the zones
// through their own operations; a tool that makes an edit here records no undo step of its own.
// An edit that changes a zone's frames, place or settings ends by choosing what the file keeps of
// the zone's layout (its lines, the fractions of its edges on guides) as the page's print lays it
// out (PagePlacement::ChooseForThePrint), within its step; an edit that works on the zone's lines
// first takes them as the zone shows them. The views only read the page: each lays the zones out
// for itself when it next prepares to paint, as the zones count what changed, and chooses as the
// print does. Each answers the areas of the page it changed: where the zones it
// touched lay before and lie now, as fractions of the page (a zone no page lists answers none),
// which the canvas showing the page turns into its own pixels, adding where it drew them. A zone
// named that the page does not list yet is added to the page, on top, as part of the edit. A frame
// that changes place leaves its pending pan behind on every view (PlacedFrame::Follow).
//
// Frames are taken by value, as the zones' lists they may come from are replaced. Main thread only.
#include "core/types/Color.h"
#include "model/page/PageChange.h"
#include "platform/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class BranderLook;
class CanvasContent;
class CanvasText;
class DropZone;
class ICanvasItem;
class Image;
class ImageFrame;
class PageCanvas;
class PageView;
class PersistentObject;
class PlacedFrame;
class PlacedItem;
class PlacedZone;
class Random;

namespace PageEdits {

// --- The page as a whole -------------------------------------------------------------------------

// The page's design mirrored left to right, and top to bottom too when that moved no zone
// (CanvasContent::FlipSmart). Answers every zone's area.
PageChange FlipPage(CanvasContent& page);

// The page's design mirrored left to right (CanvasContent::FlipHorizontally). Answers every zone's
// area.
PageChange MirrorPage(CanvasContent& page);

// The page's background colour. Nothing when it has that colour. Answers the whole page.
PageChange SetBackgroundColour(CanvasContent& page, Color colour);

// The zone, not on the page yet, goes on top of its items. Nothing for a zone the page lists.
PageChange AddZone(CanvasContent& page, const std::shared_ptr<DropZone>& zone);

// As AddZone, the zone first moved to `at`, pixels of the view `placed` (the zone as that view
// places it) belongs to, the zone taking the fractions.
PageChange AddZone(CanvasContent& page, PlacedZone& placed, platform::Point at, const PageView& view);

// The page's items give way to those of `design` (a candidate made for the page), which the page
// takes as they are. Answers the whole page.
PageChange TakeItemsOf(CanvasContent& page, const CanvasContent& design);

// --- The page among its sub-project's pages ------------------------------------------------------

// A drag of the page among the pages of its sub-project (in a planner) begins, before the page
// first moves: the drag's one undo step, a step of its own (a run would swallow a second drag of
// the same page). The planner's module moves the page in its list as the drag passes others, which
// takes no step of its own.
void BeginPageMove(const CanvasContent& page);

} // namespace PageEdits
