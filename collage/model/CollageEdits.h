#pragma once
// The edits of a blog collage's page that its view and layout chooser make: the layout of one of
// the chooser's alternatives taken, and a style chosen in the styles browser. The view works out
// the target (the alternative, the look for the style) and makes it with one call here.
//
// Each edit is one undo step of the history's target (the collage's page): it records the step
// before it changes anything, and one that would change nothing records nothing. Main thread only.
#include "model/page/PageChange.h"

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
// page has none yet (CollagePage::NewZone). No undo step: the edit that puts photographs in it
// takes that, and one that puts none leaves the page as it was with LeaveUnfilled.
std::shared_ptr<DropZone> ZoneToFill(CollagePage& page);
// The zone ZoneToFill made goes again when nothing went into it (a drop refused or cancelled);
// nothing for a page that had its zone before (`hadZone`) or one whose zone holds frames.
void LeaveUnfilled(CollagePage& page, const std::shared_ptr<DropZone>& zone, bool hadZone);

} // namespace CollageEdits
