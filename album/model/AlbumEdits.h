#pragma once
// The edits of an album's list of pages and of its pages as wholes that the designer, its planner,
// its keys and its summary bar make: a spread added, duplicated or taken away, a page laid out by a
// preset, designed afresh or its photographs shuffled, the whole album cleared, and a drop on the
// planner begun. The views work out the target (the page shown or selected, the preset) and make
// it with one call here.
//
// Each edit is one undo step of the history's target (the page on the canvas, the album in its
// planner): it records the step before it changes anything, and an edit that would change nothing
// records nothing. Pages are found in the album by identity, never by a stored PageIndex, and every
// change of the page list numbers the pages by their new positions. Nothing is written to the
// database: the album reaches it with the project's next save. Main thread only.
#include "model/page/PageKinds.h"

#include <memory>
#include <vector>

class Album;
class AlbumPage;
class CanvasContent;
class DropZone;
class Guid;
class Image;

namespace AlbumEdits {

// ---- Queries and the pieces of an edit ----------------------------------------------------------

// Position of the page in the album's pages, -1 when the album does not hold that object.
int PositionOf(const Album& album, const std::shared_ptr<CanvasContent>& page);

// Inserts a new empty spread after `current` (the front when the album does not hold it) and
// numbers the pages, taking no undo step. The album's opening single page stays directly after the
// cover and its closing single page stays last. Returns the new spread.
std::shared_ptr<AlbumPage> InsertSpreadAfter(Album& album, const std::shared_ptr<CanvasContent>& current);

// The frames of a deep copy of a zone emptied of their photographs, each pointed at the copy (a
// deep copy keeps the stored Id of each frame's zone but not the live link to it).
void EmptyFrames(const std::shared_ptr<DropZone>& zone);

// The image becomes the background of every page of the album, each dropping its thumbnail. No
// undo step, as choosing a background for the album never took one: the history follows one page
// of the album at a time.
void SetEveryBackground(Album& album, const std::shared_ptr<Image>& image);

// On every page of the album, the first background zone whose first frame shows one of the
// patterns (a pattern just taken out of the program) is removed and the page's thumbnail dropped;
// a page's other zones stay. No undo step, as for the album's background. Answers how many zones
// were removed.
int RemovePatternBackgrounds(Album& album, const std::vector<Guid>& patternIds);

// Whether the album holds a spread or a page with anything on it: what ClearAlbum would take.
bool HoldsDesign(const Album& album);

// ---- The album's pages --------------------------------------------------------------------------

// A spread inserted after `after` (InsertSpreadAfter) as one undo step of the album: the album
// becomes the undo target (the page edited until now saved in the background when it was recorded
// on), with its step taken before the insertion, so that an undo takes the spread away again and
// the edits made on the new spread are undone one by one before it. Returns the new spread.
std::shared_ptr<AlbumPage> AddSpread(const std::shared_ptr<Album>& album,
                                     const std::shared_ptr<CanvasContent>& after);

// The page leaves the album. Nothing for a page the album does not hold.
bool RemovePage(Album& album, const std::shared_ptr<CanvasContent>& page);

// A copy of the spread with new identities and every frame emptied (zones, frames and texts keep
// their geometry and settings), inserted directly after it. Nothing, and nullptr, for a page that
// is no spread of the album (covers and single pages are never duplicated).
std::shared_ptr<AlbumPage> DuplicateSpread(Album& album, const std::shared_ptr<CanvasContent>& spread);

// Every spread leaves the album and every other page is emptied, dropping its thumbnail, as one
// undo step of the album, which becomes the undo target (the pages on the canvas, whose undo steps
// the history held before, are about to go). Nothing when the album holds no design (HoldsDesign).
bool ClearAlbum(const std::shared_ptr<Album>& album);

// A drop of photographs or a frame on the planner begins, before it makes the spread it lands on:
// the drop's one undo step, so that an undo takes the spread away with all the drop put on it.
void BeginPlannerDrop();

// ---- A page as a whole --------------------------------------------------------------------------
// Each drops the page's thumbnail.

// The page laid out by the preset (AlbumPage::AutoLayout). The step is
// taken first, even without a page to lay out (null): the designer's preset keys always take one.
void LayOutPage(AlbumPage* page, GlobalDefs::EnumPageLayoutPreset preset);
// The page given a design chosen for its photographs (AlbumPage::AutoSelectLayout).
void DesignPage(AlbumPage& page);
// The page's photographs dealt anew among its frames (AlbumPage::ShuffleImages).
void ShufflePage(AlbumPage& page);

} // namespace AlbumEdits
