#pragma once
// The edits of the image brander: photographs dropped on its planner become pages, pages are taken
// off it, a look is applied to some of its pages, and the look the designer edits gives way to a
// style chosen or to the look it started from. The planner and the designer work out the target
// (the photographs, the pages, which pages a look reaches) and make it with one call here.
//
// Each edit is one undo step of the history's target (the brander in its planner, the look in its
// designer): it records the step before it changes anything, and an edit that would change
// nothing records nothing. Pages reach the database with the brander's next save. Main thread
// only.
#include <functional>
#include <memory>
#include <vector>

class Brander;
class BranderLook;
class CanvasContent;
class Image;

namespace BranderEdits {

// A page for each photograph the brander shows on no page yet, after its others, each once (a
// photograph twice in one drop makes one page); a landscape page takes `landscapeLook`, any other
// `portraitLook`, when given. Answers how many pages were added.
int AddPages(Brander& brander, const std::vector<std::shared_ptr<Image>>& images,
             const std::shared_ptr<BranderLook>& landscapeLook,
             const std::shared_ptr<BranderLook>& portraitLook);

// The pages leave the brander. Nothing for pages it does not hold.
bool RemovePages(Brander& brander, const std::vector<std::shared_ptr<CanvasContent>>& pages);

// The look, under a new Id, becomes the look of every page of the brander that `reaches` takes;
// each such page drops its thumbnail.
void ApplyLook(Brander& brander, const std::shared_ptr<BranderLook>& look,
               const std::function<bool(const std::shared_ptr<CanvasContent>& page)>& reaches);

// The look the designer edits gives way to a copy of `by` under the edited look's Id (its texts
// pointing at it), which becomes the history's target in its place: an undo rolls the copy back to
// what the edited look was. Answers the copy.
std::shared_ptr<BranderLook> ReplaceEditedLook(const BranderLook& edited, const BranderLook& by);
// As ReplaceEditedLook with a style chosen in the styles browser: a built-in style (not
// `personal`) keeps the edited look's logo when that is the user's own.
std::shared_ptr<BranderLook> TakeStyle(const BranderLook& edited, const BranderLook& style, bool personal);

} // namespace BranderEdits
