#pragma once
// The blog collage view's operations on the set's list of collages and on the look of the collage
// shown, over the model alone: the view calls them from its buttons, keys and events and then
// shows, places and repaints. Collages are found in the set by identity, never by a stored
// PageIndex, and every change of the list numbers the collages by their new positions. Nothing
// is written to the database: the set reaches it with the project's next save. Main thread only.
#include <memory>
#include <string>
#include <vector>

class BranderLook;
class BranderText;
class CanvasContent;
class Collage;
class CollagePage;
class Image;

namespace CollageSetOperations {

// The index of the collage in the set; -1 when it is none of the set's (or nothing).
int PositionOf(const Collage& collage, const CanvasContent* shown);
// A new empty collage right after `position` (first when -1) with a copy of `look` (a new
// default look without one), made the collage shown; answers it.
std::shared_ptr<CollagePage> AddAfter(Collage& collage, int position, const BranderLook* look);
// Removes the collage at `position`; answers the index of the collage to show next: the one that
// followed it, the first after the last, -1 when the set is left empty. Nothing for a position
// outside the set (answers `position` as it is, kept within the set).
int Remove(Collage& collage, int position);
// The next or previous index, wrapping around; 0 in a set of one or none.
int Next(const Collage& collage, int position);
int Previous(const Collage& collage, int position);
// The images the collage's frames show, in frame order; frames without one are passed over.
std::vector<std::shared_ptr<Image>> ImagesOf(const CollagePage& page);

} // namespace CollageSetOperations

namespace CollageLookOperations {

// The look a collage takes for a style picked in the styles browser: a copy of the style, which
// keeps the current look's logo when the current logo is the user's own and the style is built-in.
std::shared_ptr<BranderLook> LookForStyle(const BranderLook& style, bool personal,
                                          const BranderLook& current);

} // namespace CollageLookOperations
