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

} // namespace CollageEdits
