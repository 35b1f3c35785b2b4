#pragma once
// The edits of a blog collage's page that its view, canvas and layout chooser make: the layout of
// one of the chooser's alternatives taken, a style chosen in the styles browser, and the zone the
// first photographs dropped on the page need. The view works out
// the target (the alternative, the look for the style) and makes it with one call here.
//
// Each edit is one undo step of the history's target (the collage's page): it records the step
// before it changes anything, and one that would change nothing records nothing. Main thread only.
#include "model/page/PageChange.h"

#include <cstddef>
#include <memory>

class BranderLook;
class CollagePage;
class DropZone;

namespace CollageEdits {

// The page's zone takes the alternative's rows: its line count (no longer chosen by the zone),
// row sizes, line style, frame shape and frames, which become the zone's own and leave the
// alternative's. The page drops its thumbnail. Answers the zone's area. Nothing for a page without
// a zone.
PageChange TakeLayout(CollagePage& page, DropZone& alternative);

// The look becomes the page's. Nothing without a look, or when the page has it already.
bool TakeLook(CollagePage& page, const std::shared_ptr<BranderLook>& look);

// The page's zone, which photographs dropped or placed go into: made over the whole page when the
// page has none yet (CollagePage::NewZone), after the page's undo step is recorded, so that the
// drop the zone is made for (which joins the step in one History::Gesture) is undone with it. The
// page's zone as it is when it has one.
std::shared_ptr<DropZone> ZoneToFill(CollagePage& page);
// The zone ZoneToFill made goes again when nothing went into it (a drop refused or cancelled), and
// so does the step it recorded, the history having held `stepsBefore` snapshots before
// (History::SnapshotCount): Undo is not offered for nothing. Nothing for a page that had its zone
// before (`hadZone`) or one whose zone holds frames.
void LeaveUnfilled(CollagePage& page, const std::shared_ptr<DropZone>& zone, bool hadZone,
                   std::size_t stepsBefore);

} // namespace CollageEdits
