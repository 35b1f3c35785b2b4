#pragma once
// The edits the design tools make to a page: photographs put into a zone, a dragged frame
// inserted into a zone's lines, swapped with another or moved into another zone, a background
// photograph set, a frame's crop committed, an item moved, resized, aligned, put before or behind
// the others or taken off the page, a text item added and its words, font, size, style, colour
// and turn changed, what the zone's and the frame's controls and the design keys set, and the
// page mirrored, coloured or given a candidate's items. The tools work out where an edit lands (a
// zone, an insertion point, the frame under the pointer) and make it with one call here.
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
#include "core/math/AABB.h"
#include "core/types/Color.h"
#include "model/dropzones/ZoneLayoutKinds.h"
#include "model/page/DropZoneInsertionData.h"
#include "model/page/PageKinds.h"
#include "model/project/HistoryRun.h"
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

// What an edit changed: nothing (no undo step was taken), or the areas to repaint, in fractions
// of the page's width and height from its top-left corner (each once).
struct PageChange {
    bool Made = false;
    std::vector<Math::AABB> Areas;
};

// Whether a drag of an item with the mouse moves it (its frame lines) or resizes it (its handles).
enum class ItemDrag { Move, Resize };

// Where a step of a drag puts the item: its box in canvas pixels and, for a zone, what each edge
// that moved now lies on (an edge left out keeps its own) and the image spacing it took from a
// neighbour it snapped to (left out, the zone's stays).
struct ItemPlace {
    platform::Rect Box;
    std::optional<GlobalDefs::EnumGuideType> LeftSnap = {};
    std::optional<GlobalDefs::EnumGuideType> TopSnap = {};
    std::optional<GlobalDefs::EnumGuideType> RightSnap = {};
    std::optional<GlobalDefs::EnumGuideType> BottomSnap = {};
    std::optional<double> TempImageBuffer = {};
};

namespace PageEdits {

// The photographs go into the zone, spread over its lines (DropZone::BulkAddImages). With a
// frame limit they go one at a time (DropZone::AddImage) until the zone holds that many frames.
PageChange AddImages(CanvasContent& page, const std::shared_ptr<DropZone>& zone,
                     std::vector<std::shared_ptr<Image>> images, std::optional<std::size_t> maxFrames = {});

// The frame (of the insertion's zone, of another zone, or new) goes into the insertion's zone in
// a line or as a new line (InsertInLine, InsertNewLine): the zone's line counts are fixed first,
// and a frame of the zone leaves its own place, one of another zone leaves that zone (its line
// shrinking, or going with its last frame) in the same step. A swap insertion swaps with `hovered`.
PageChange InsertFrame(CanvasContent& page, std::shared_ptr<ImageFrame> frame,
                       const DropZoneInsertionData& insert, std::shared_ptr<ImageFrame> hovered);

// The two frames exchange their places (DropZone::SwapImages on `zone`, the zone of the drop),
// each then belonging to the zone that lists it.
PageChange SwapFrames(CanvasContent& page, const std::shared_ptr<DropZone>& zone,
                      std::shared_ptr<ImageFrame> frame, std::shared_ptr<ImageFrame> other);

// The frame is taken into the zone (DropZone::AddImageFrame) with its image and crop; a frame of
// another zone leaves that zone in the same step, as InsertFrame's does.
PageChange MoveFrame(CanvasContent& page, std::shared_ptr<ImageFrame> frame,
                     const std::shared_ptr<DropZone>& zone);

// The photograph becomes the page's background (the background zone made when there is none, left
// for the views to place).
PageChange SetBackgroundImage(CanvasContent& page, const std::shared_ptr<Image>& image);

// The frame leaves its zone (its line shrinking, or going with its last frame), or the whole
// background zone goes when the frame is the background's. Nothing for a frame its zone does not
// list.
PageChange RemoveFrame(CanvasContent& page, std::shared_ptr<ImageFrame> frame);

// The frame leaves its zone, as RemoveFrame, and its photograph becomes the page's background, as
// SetBackgroundImage.
PageChange MakeBackground(CanvasContent& page, std::shared_ptr<ImageFrame> frame);

// The frame's pending pan on a view is folded into its crop centre in that view's pixels
// (PlacedFrame::CommitCenterChanges): `frame` is the frame as the view the pan was made on places
// it, in `zone`, its zone as placed there. Every view composes the frame again.
PageChange CommitCrop(CanvasContent& page, const PlacedZone& zone, PlacedFrame& frame);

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

// --- Text items --------------------------------------------------------------------------------
//
// Each edit of a text item the page lists (nothing for one it does not list) renders the text
// anew for `canvas`, the canvas the edit is made on, on a placement of its own, and answers where
// the text was drawn there before and is drawn now (no areas without a canvas); the text takes the
// height and size that render measured. The runs of like edits of one text are one step however
// long they take: the words as they are typed (RunKind::Typed) and the size as its slider moves
// (RunKind::TextSized). Every other edit is a step of its own.

// The text goes on the page, on top of its items.
PageChange AddText(CanvasContent& page, const std::shared_ptr<CanvasText>& text,
                   const std::shared_ptr<PageCanvas>& canvas);
// A new text saying `words` goes on the page, on top of its items, its box where `box` (pixels of
// the canvas's view) puts it. Answers the text; nothing without a canvas.
std::shared_ptr<CanvasText> AddText(CanvasContent& page, const std::string& words, const platform::Rect& box,
                                    const std::shared_ptr<PageCanvas>& canvas);
// The text's words; nothing when they are the same, letter case counting.
PageChange SetText(CanvasContent& page, const std::shared_ptr<CanvasText>& text, const std::string& words,
                   const std::shared_ptr<PageCanvas>& canvas);
// The font's name; empty: the default font.
PageChange SetTextFont(CanvasContent& page, const std::shared_ptr<CanvasText>& text, const std::string& font,
                       const std::shared_ptr<PageCanvas>& canvas);
// Whole points at the page's resolution (CanvasText::SetTextSizeInPoints); nothing when the text
// has that size already.
PageChange SetTextSize(CanvasContent& page, const std::shared_ptr<CanvasText>& text, int points,
                       const std::shared_ptr<PageCanvas>& canvas);
PageChange SetTextBold(CanvasContent& page, const std::shared_ptr<CanvasText>& text, bool bold,
                       const std::shared_ptr<PageCanvas>& canvas);
PageChange SetTextItalic(CanvasContent& page, const std::shared_ptr<CanvasText>& text, bool italic,
                         const std::shared_ptr<PageCanvas>& canvas);
PageChange SetTextColour(CanvasContent& page, const std::shared_ptr<CanvasText>& text, Color colour,
                         const std::shared_ptr<PageCanvas>& canvas);
// A quarter turn anticlockwise, kept on the page (CanvasText::TurnQuarter with the page's size).
PageChange TurnText(CanvasContent& page, const std::shared_ptr<CanvasText>& text,
                    const std::shared_ptr<PageCanvas>& canvas);

// --- What the design keys change -----------------------------------------------------------------
//
// Each answers where the zones it touched are drawn, before and after (a frame's: its zone's). A
// run of presses on one value of one object is one undo step (RunKind::Scale, RunKind::Opacity).
// Nothing for a zone or frame the page does not hold.

// The zone's frames in an order drawn from `random`. Nothing when the order drawn is theirs (a zone
// of fewer than two frames).
PageChange ShuffleFrames(CanvasContent& page, const std::shared_ptr<DropZone>& zone, Random& random);
// Whether the zone's photographs fill their frames; nothing when the zone does so already.
PageChange SetZoneFill(CanvasContent& page, const std::shared_ptr<DropZone>& zone, bool fill);
// The zone's opacity (0 to 1); the run is named after `runOf` when given (the frame selected in
// the zone), else after the zone.
PageChange SetZoneOpacity(CanvasContent& page, const std::shared_ptr<DropZone>& zone, double opacity,
                          const PersistentObject* runOf = nullptr);
// The frame's zoom and opacity (ImageFrame::SetScale, SetOpacity).
PageChange SetFrameScale(CanvasContent& page, const std::shared_ptr<ImageFrame>& frame, double scale);
PageChange SetFrameOpacity(CanvasContent& page, const std::shared_ptr<ImageFrame>& frame, double opacity);
// The item changes places with the one `offset` places nearer the front (positive) or the back
// among the page's items (CanvasContent::OrderChild). Nothing when there is none there. Answers
// where the item is drawn on the view, `shown` being the item as the view places it.
PageChange OrderItem(CanvasContent& page, const std::shared_ptr<ICanvasItem>& item, int offset,
                     const PlacedItem& shown, const PageView& view);
// The page's design mirrored left to right, and top to bottom too when that moved no zone
// (CanvasContent::FlipSmart). Answers every zone's area.
PageChange FlipPage(CanvasContent& page);

// --- What the zone's and the frame's controls change -------------------------------------------
//
// Each is one undo step, taken whether or not a page lists the zone (or the frame's zone) yet: the
// page that lists it drops its thumbnail, and each answers the zone's area on that page (none for
// a zone no page lists). The zone (the frame) then counts what changed; the control lays it out,
// composes and repaints it as it does for every change of its own. A run of like edits of one
// zone or frame is one undo step where the edit names the kind of its run (RunKind). With the
// look the zone's settings come from (the brander's), the look takes the value too.

// The zone's frames in an order drawn from `random`, a step even when the order drawn is theirs
// (the zone's menu and the album's key always take one; see ShuffleFrames for the others).
PageChange DealZoneFrames(DropZone& zone, Random& random);
// Every line of the zone keeps its count and the zone its line count (DropZone::Lock), or, locked
// already, the zone chooses them again (DropZone::Unlock). No undo step, as the lock button's
// toggle never took one: the next change of what the zone holds is the step.
void ToggleZoneLock(DropZone& zone);
// The spacing the zone took from a neighbour while its box was dragged (its temporary spacing)
// becomes its own, within the drag's step (BeginItemDrag).
void CommitZoneSpacing(DropZone& zone);
// The zone's frames in the shape. Nothing when the zone has it already.
PageChange SetZoneAspectRatio(DropZone& zone, GlobalDefs::EnumAspectRatio ratio);
// How the zone's photographs sit in their frames (RunKind::ImagesLeftAligned …).
PageChange AlignZoneImages(DropZone& zone, GlobalDefs::EnumImageAlignment alignment);
// Rows or columns (a step even when the zone lays them out so already, as the menu's row asks).
PageChange SetZoneLineStyle(DropZone& zone, GlobalDefs::EnumLineStyles style);
// The zone keeps `count` lines (at least one), no longer choosing how many, and no line keeps its
// size (RunKind::LineCount).
PageChange SetZoneLineCount(DropZone& zone, int count);
// The zone chooses its line count again (RunKind::Unlocked).
PageChange LetZoneChooseLineCount(DropZone& zone);
// The zone keeps the line count it shows, no longer choosing it; its lines' locks stay as they
// are. No undo step: what the zone shows does not change, and the next edit that does (a count
// set, photographs added) is the step. Nothing for a zone that keeps its count already.
void KeepZoneLineCount(DropZone& zone);
// Line `line` of the zone keeps its count of frames or lets the zone fill it, the zone keeping
// its line count; each a step of its own. Nothing for a line the zone has no lock for.
PageChange LockZoneLine(DropZone& zone, std::size_t line, bool locked);
// Line `line` of the zone holds `count` frames and keeps that count, the zone keeping its line
// count; when no other line was free to take the photographs left over, the first line other
// than it is freed (none in a zone of one line) (RunKind::LineSize: a slider's run is one step).
// Nothing for a line the zone has no count and lock for.
PageChange SetZoneLineSize(DropZone& zone, std::size_t line, int count);
// The zone shrinks to its frames as the view `placed` belongs to places them (PlacedZone::
// CollapseToImages), the page's zone taking the fractions (RunKind::ShrunkToFit).
PageChange ShrinkZoneToFrames(PlacedZone& placed);

// The values of a zone's style its control sets, each with its run.
enum class ZoneValue {
    Spacing,         // RunKind::Spacing: the image spacing, a fraction of the page's shorter side
    KeylineWeight,   // RunKind::StrokeWeight
    ShadowBlur,      // RunKind::ShadowBlur
    ShadowDirection, // RunKind::ShadowDirection
    ShadowDistance,  // RunKind::ShadowDistance
    ShadowOpacity,   // RunKind::ShadowOpacity
    OuterHorizontal, // RunKind::HSpacing: the background's margin across
    OuterVertical,   // RunKind::VSpacing: and down
};
PageChange SetZoneValue(DropZone& zone, ZoneValue value, double to, BranderLook* look = nullptr);
// The colours of a zone's style: the keyline's (each pick a step of its own), the shadow's
// (RunKind::ShadowColor) and the background's (RunKind::BackColor; under a look, which paints
// the background behind the whole branded picture, the zone's own becomes transparent).
enum class ZoneColour { Keyline, Shadow, Background };
PageChange SetZoneColour(DropZone& zone, ZoneColour which, Color colour, BranderLook* look = nullptr);
// The zone and every frame take the colour filter and the contrast, a filter a frame had of its
// own giving way (RunKind::ColorFilter).
PageChange FilterZoneColours(DropZone& zone, GlobalDefs::EnumRecolorType type, double contrast,
                             BranderLook* look = nullptr);
// The zone and every frame take the contrast (RunKind::Contrast).
PageChange SetZoneContrast(DropZone& zone, double contrast, BranderLook* look = nullptr);

// The frame's values its sliders and keys set, each with its run.
enum class FrameValue {
    Opacity, // RunKind::Opacity, 0 to 1
    Zoom,    // RunKind::Zoom, 1 and up
    Tilt,    // RunKind::Tilt, degrees
};
PageChange SetFrameValue(ImageFrame& frame, FrameValue value, double to);
// The frame stands straight again, a step of its own. Nothing when it does.
PageChange ResetFrameTilt(ImageFrame& frame);
// The frame's shape (ImageFrame::SetAspectRatioSetting), or with `wholeLine` the shape of every
// frame of its line, whose zone then keeps its line count.
PageChange SetFrameAspectRatio(ImageFrame& frame, std::int32_t ratio, bool wholeLine);
// The frame's own colour filter and contrast.
PageChange FilterFrameColours(ImageFrame& frame, GlobalDefs::EnumRecolorType type, double contrast);
// The frame's contrast (RunKind::Contrast).
PageChange SetFrameContrast(ImageFrame& frame, double contrast);
// The frame's photograph mirrored left to right, or back.
PageChange FlipFrame(ImageFrame& frame);

// --- What the design keys move -------------------------------------------------------------------

// The item, as the view places it, moves one unit along the axis (toward -1 or 1), the page's item
// taking the fractions of its new place; a zone lets go of the guides of the edges it moves. A run
// of nudges of one item is one undo step (RunKind::Nudged). Answers where it was drawn and is drawn
// on the view.
PageChange NudgeItem(CanvasContent& page, PlacedItem& item, bool horizontal, int toward,
                     const PageView& view);
// The frame's photograph moves one pixel of the view that places `frame` in `zone` against the
// arrow (toward -1 or 1 along the axis), as a drag inside the frame would, folded into its crop
// (RunKind::MaskNudged).
PageChange NudgeCrop(const PlacedZone& zone, PlacedFrame& frame, bool horizontal, int toward);

// --- The page as a whole -------------------------------------------------------------------------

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
// the same page). The planner's module moves
// the page in its list as the drag passes others, which takes no step of its own.
void BeginPageMove(const CanvasContent& page);

} // namespace PageEdits
