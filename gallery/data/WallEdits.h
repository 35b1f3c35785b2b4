#pragma once
// The edits the wall's tools make to a wall: photographs hung as new canvases, the picture of a
// canvas replaced by a photograph or swapped with a picture carried onto it, a picture panned
// inside its canvas and the pan kept, a picture carried off its canvas, canvases moved, resized,
// put together into places, or taken off the wall, a room previewed during a drag kept, and the
// look of every canvas chosen in the wall's menus (material, wrap, wrap colour, colour filter and
// contrast). The tools work out the target (the picture under the pointer, where the canvases
// land, the offset of a drag step) and make it with one call here.
//
// Each edit is one undo step, the wall (or the gallery holding it) being the history's target: it
// records the step before it changes anything, and an edit that would change nothing records
// nothing and answers that it made no change. Each answers the rectangles of the wall it changed,
// in wall inches: a canvas's bounds before and after, a new canvas's, a removed one's, the whole
// wall for a room, each once. A canvas whose page shows something else drops its rendering, which
// its next preparation makes again. Main thread only.
#include "core/math/AABB.h"
#include "core/math/Vector2D.h"
#include "gallery/layout/InsertPoint.h"

#include "core/types/Color.h"
#include "gallery/layout/AutoDesign.h"
#include "model/page/PageKinds.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class DropZone;
class Guid;
class Random;
class Image;
class ImageFrame;
class PagePlacement;
namespace GD::Layout {
class IFrameGroup;
}

namespace GD::Data {

class CanvasSizeData;
class FrameData;
class GalleryData;
class WallData;
class WallTemplateData;

using Frames = std::vector<std::shared_ptr<FrameData>>;

// What an edit changed: nothing (no undo step was taken), or the rectangles of the wall (inches)
// to repaint. A pan's step and a pan dropped alone change what is pending, and take no step.
struct WallChange {
    bool Made = false;
    std::vector<Math::AABB> Areas;
};

// Where canvases land: at the insert point of a group of the wall's standing canvases (Groups
// holding every group found with it, which are fitted round the new members); else into Places,
// when it holds one rectangle (inches) per canvas, each canvas taking the offered size nearest its
// rectangle; else centred on Point (fractions of the wall's width and height) and kept on the wall.
struct WallLanding {
    std::optional<Layout::InsertPoint> Insert;
    std::vector<std::shared_ptr<Layout::IFrameGroup>> Groups;
    std::vector<Math::AABB> Places;
    Math::Vector2D Point{0, 0};
};

// One unit of a resize and the box it is asked to fill (inches). The unit takes the offered sizes
// nearest the box; the part of the box it does not fill (or overfills) goes by Pin, per axis: 0
// keeps its left (top) edge on the box's, 1 its right (bottom) edge, 0.5 centres it.
struct UnitResize {
    std::shared_ptr<Layout::IFrameGroup> Unit;
    Math::AABB Box;
    Math::Vector2D Pin{0, 0};
};

namespace WallEdits {

// The sizes a new canvas asks for by the shape of its photograph, in inches.
inline constexpr double kLandscapeWidth = 20;
inline constexpr double kLandscapeHeight = 15;
inline constexpr double kSquareSide = 18;

// ---- Queries ------------------------------------------------------------------------------------

// The canvas of the wall whose page holds the zone, the first found; nothing when none.
std::shared_ptr<FrameData> CanvasHolding(const WallData& wall, const std::shared_ptr<DropZone>& zone);
// The size asked for an item of that shape: 18 x 18 square, 20 x 15 landscape, 15 x 20 portrait.
Math::Vector2D TargetSize(const Math::AABB& item);
// Every drop zone of every canvas of the wall, in canvas and page order.
void ForEachZone(const WallData& wall, const std::function<void(DropZone&)>& visit);
// The wall's offered size nearest to the item's target size; nothing when the wall offers none.
std::shared_ptr<CanvasSizeData> BestSizeFor(WallData& wall, const Math::AABB& item);
// A new canvas showing the image over its whole page, sized from the wall's offered sizes (the
// target size of its shape when it offers none) and wrapped as the wall wraps; not on the wall.
std::shared_ptr<FrameData> NewCanvas(WallData& wall, const std::shared_ptr<Image>& image);

// Whether `added` canvases joining the row or column leave room for it on the wall: its members
// and theirs, at the smallest offered size with the least gaps, no longer than the wall is wide
// (a row) or high (a column). Without offered sizes, whether the wall is no shorter than the
// group is now.
bool GroupHoldsOnTheWall(WallData& wall, const Layout::FrameGroup& group, std::size_t added);

// Puts the canvases (given the wall, not added to it) where the landing says; a row or column they
// join grows by their share as far as the wall holds it, and stands inside the wall. Takes no undo
// step: the edits below land canvases within their own.
void LandFrames(const std::shared_ptr<WallData>& wall, const Frames& frames, const WallLanding& landing);

// ---- Pictures -----------------------------------------------------------------------------------

// The photographs become new canvases, added to the wall last first and landed together; a carried
// picture's pan is dropped. Answers the new canvases' bounds and those of the canvases the landing
// moved, before and after. Nothing without photographs.
WallChange AddCanvases(const std::shared_ptr<WallData>& wall,
                       const std::vector<std::shared_ptr<Image>>& images, const WallLanding& landing,
                       ImageFrame* carried);
// The picture of a canvas of the wall shows the photograph instead, centred. Nothing when it shows
// that photograph centred already.
WallChange ReplacePicture(WallData& wall, ImageFrame& target, const std::shared_ptr<Image>& image);
// The picture under the drop and the picture carried onto it (of this wall or of a page elsewhere,
// whose canvas is told) trade photographs and framings; the carried one's pan is dropped. Nothing
// for a picture dropped on itself.
WallChange SwapPictures(WallData& wall, ImageFrame& target, ImageFrame& carried);
// A step of a pan: the picture is shifted inside its canvas by the pointer's movement since the
// press (view pixels, reversed), pending until CommitPan, on the wall's placement of the page the
// canvas holding it last rendered (FrameData::RenderedPlacement), which its next rendering starts
// from. Takes no undo step: the commit does. Nothing when the shift is what it was, or for a
// picture no canvas of the wall has rendered.
WallChange PanPicture(WallData& wall, ImageFrame& picture, int dx, int dy);
// The pending pan is folded into the picture's framing in the pixels of that placement, where it
// was dragged; every other view finds the page placed as it left it. Nothing without a pan.
WallChange CommitPan(WallData& wall, ImageFrame& picture);
// A picture dragged out of its canvas has been dropped. Taken as a move, it leaves its page when
// its zone holds other pictures and the zone is on a canvas of the wall or a page canvas shows it
// (the canvas is told), else its whole canvas leaves the wall; in every case its pending pan is dropped
// (which alone takes no undo step).
WallChange CarryOut(WallData& wall, const std::shared_ptr<ImageFrame>& picture, bool moved);

// ---- Canvases -----------------------------------------------------------------------------------

// A step of a drag of the selection `selection` (its Id names the drag's one undo step): every
// unit moves by the offset (inches), each held inside the wall by itself (a unit larger than the
// wall goes to the far bound). Nothing when no unit moves.
WallChange MoveUnits(WallData& wall, const std::vector<std::shared_ptr<Layout::IFrameGroup>>& units,
                     const Math::Vector2D& offset, const Guid& selection);
// The canvases of the selection moved together land in the places (one each), as its drag ends,
// within the drag's undo step. Nothing when they stand there with those sizes already, or without
// one place per canvas.
WallChange PlaceCanvases(const std::shared_ptr<WallData>& wall, const Frames& frames,
                         const std::vector<Math::AABB>& places, const Guid& selection);
// A step of a resize of the selection `selection` (its Id names the resize's one undo step), each
// unit as its UnitResize says. Nothing when no canvas takes another size or place.
WallChange ResizeUnits(WallData& wall, const std::vector<UnitResize>& resizes, const Guid& selection);
// The canvases of the wall among `frames` leave it. Nothing when none is on the wall.
WallChange RemoveCanvases(WallData& wall, const Frames& frames);
// Every canvas laid out anew in a design of the kind (a kind drawn at random for RandomKind), made
// for the shapes of the photographs the canvases show, each photograph taking the place nearest
// its shape; with `shuffle` the places of one orientation are dealt at random among the
// photographs of that orientation. Nothing when no canvas moves or takes another size.
WallChange LayOutAnew(WallData& wall, Layout::AutoDesign kind, bool shuffle, Random& random);
// The photographs of one orientation trade places at random, each canvas taking the offered size
// nearest its new place. Nothing when no canvas moves or takes another size.
WallChange Shuffle(WallData& wall, Random& random);

// ---- How the canvases look ----------------------------------------------------------------------
// Each of these changes every canvas of the wall, which drops its rendering: the change holds
// every canvas's bounds.

// The wall's material: the wall takes it, `offerSizes` then gives the wall and its canvases the
// material's sizes, and the colour-wrapped canvases are wrapped again on them. Nothing when the
// wall has that material already.
WallChange ChooseMaterial(WallData& wall, const std::string& material,
                          const std::function<void()>& offerSizes);
// Every canvas wrapped in the wall's wrap colour, or in its picture. Nothing when the wall is
// wrapped so already.
WallChange ChooseWrap(WallData& wall, bool colourWrap);
// The wall's wrap colour, the ground of every canvas's page. Nothing when every page and the wall
// have it already.
WallChange ChooseWrapColour(WallData& wall, Color colour);
// Every picture of every canvas takes the colour filter and the contrast, every zone the contrast,
// a step of its own. Nothing when all carry them already.
WallChange FilterColours(WallData& wall, GlobalDefs::EnumRecolorType type, double contrast);
// Every picture and zone of every canvas takes the contrast, a step of the run of the wall's
// contrast (its slider's). Nothing when all carry it already.
WallChange SetContrast(WallData& wall, double contrast);

// ---- The room -----------------------------------------------------------------------------------

// The room previewed during the drag stays the wall's room; the undo step holds the room shown
// before the drag. Answers the whole wall; nothing when the room shown is the one before.
WallChange KeepRoom(WallData& wall, const std::shared_ptr<WallTemplateData>& before);
// The room picked goes behind the wall. Answers the whole wall as it now stands; nothing when the
// wall shows that room already.
WallChange PickRoom(WallData& wall, const std::shared_ptr<WallTemplateData>& room);

// ---- The gallery's walls (the planner) ----------------------------------------------------------

// A drop on the planner's empty page begins, before the wall it makes joins the gallery: the
// drop's undo step, so that an undo takes the wall away with all the drop put on it. The drop is
// one gesture (History::Gesture): the canvases it then hangs (AddCanvases) join this step.
void BeginNewWall();
// The wall joins the gallery at the position (past the last, at its end): it takes the gallery
// as its parent, and a name from the gallery when it has none, so that it shows its name from the
// first; the gallery numbers its rooms and places them anew. A step of the gallery's, the history's
// target then (within a drop's gesture it joins the drop's step), so that an undo takes the wall
// away. Nothing for a wall the gallery holds already.
bool AddWall(GalleryData& gallery, const std::shared_ptr<WallData>& wall, std::size_t position);
// The wall moves to the position in the gallery's list (past the last, to its end). Nothing for a
// wall the gallery does not hold, or one at that position already.
bool MoveWall(GalleryData& gallery, const std::shared_ptr<WallData>& wall, std::size_t position);
// The wall leaves the gallery. Nothing for a wall the gallery does not hold.
bool RemoveWall(GalleryData& gallery, const std::shared_ptr<WallData>& wall);
// The room takes the name (checked free by the caller). Nothing when it has that name already.
bool RenameRoom(WallData& wall, const std::string& name);
// The room marked as the client's favourite, or not. Nothing when it is marked so already.
bool MarkFavorite(WallData& wall, bool favourite);
// The wall takes the canvases of the design picked for it, which hang there alone (the design
// keeps none). Answers the canvases' bounds before and after; nothing when the design is the wall.
WallChange TakeDesign(WallData& wall, WallData& design);

} // namespace WallEdits

} // namespace GD::Data
