#pragma once
// The album designer's operations on the album's list of pages and on the page its canvas shows:
// adding an empty spread, duplicating a drop zone, stepping the canvas from page to page, flipping
// the canvas page's design and giving it a background colour. The designer view calls them from
// its buttons, menu commands and keys and then places and repaints itself.
//
// Each change is one edit of the album (AlbumEdits) or of the page (PageEdits), which takes its
// undo step. Nothing is written to the database: the album reaches it with the project's next
// save. Main thread only.
#include "album/model/AlbumEdits.h"
#include "core/types/Color.h"
#include "model/page/PageKinds.h"

#include <memory>
#include <string>

class Album;
class AlbumLayoutArray;
class AlbumPage;
class CanvasContent;
class CanvasText;
class DropZone;
class Pagemold;
class GenericPlannerView;
class OrvixCanvas;

namespace AlbumSpreadOperations {

// Position of the page in the album's pages, -1 when the album does not hold that object.
using AlbumEdits::PositionOf;

// Inserts a spread after the canvas page (AlbumEdits::AddSpread, one undo step of the album) and
// shows it on the canvas. Returns the new spread.
std::shared_ptr<AlbumPage> AddSpread(const std::shared_ptr<Album>& album, OrvixCanvas& canvas);

// The album's page the canvas shows after an undo or redo of the album, which replaces its pages
// by copies under the same Ids, `page` having been shown at `formerPosition` among the spreads
// whose Ids were `spreadsBefore`: a spread the step brought back (an added spread redone, a
// deleted one undone), else `page` itself or its copy, or when it is gone (an added spread taken
// away) the page that stood before it; nullptr for an album without pages.
std::shared_ptr<CanvasContent> PageAfterHistoryStep(const Album& album,
                                                    const std::shared_ptr<CanvasContent>& page,
                                                    int formerPosition,
                                                    const std::vector<Guid>& spreadsBefore);

// A copy of the canvas's selected drop zone with its frames emptied, drawn above every other
// item and moved 20 canvas pixels toward the canvas centre on each axis, as one edit of the page
// (PageEdits::AddZone). The selection stays on the original. Nothing, and nullptr, without a selected zone.
std::shared_ptr<DropZone> DuplicateDropZone(OrvixCanvas& canvas);

// Shows the page after (or before) the canvas page on the canvas, wrapping at the ends (a page
// the album does not hold steps to the first page, or the last), and makes it the undo target.
// Returns the page shown; nullptr, with nothing changed, for an album without pages.
std::shared_ptr<CanvasContent> NextPage(Album& album, OrvixCanvas& canvas);
std::shared_ptr<CanvasContent> PreviousPage(Album& album, OrvixCanvas& canvas);

// Mirrors the canvas page's design left to right (PageEdits::MirrorPage), clearing the selection.
// Nothing without a page.
void FlipPage(OrvixCanvas& canvas);

// Gives the canvas page the colour (PageEdits::SetBackgroundColour). Nothing without a page.
void SetBackgroundColor(OrvixCanvas& canvas, Color color);

// A text area with the text on the canvas page, half the canvas wide and a quarter high, its
// top-left corner a quarter of the canvas's width and height in, added as one edit of the page
// (PageEdits::AddText); not selected. Nothing, and nullptr, without a page.
std::shared_ptr<CanvasText> AddTextArea(OrvixCanvas& canvas, const std::string& text);

// Lays out by the preset the canvas page while the canvas is shown, else the planner's selected
// page while the planner is shown (AlbumEdits::LayOutPage), and repaints it. The undo step is
// taken even when there is nothing to lay out.
void LayoutPage(OrvixCanvas& canvas, GenericPlannerView& planner, GlobalDefs::EnumPageLayoutPreset preset);

// Hides a shown layout picker; otherwise points it at the canvas, has it make fresh candidates
// (not shuffled) and shows it.
void ToggleLayoutPicker(AlbumLayoutArray& picker, const std::shared_ptr<OrvixCanvas>& canvas);

} // namespace AlbumSpreadOperations
