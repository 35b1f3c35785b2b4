#pragma once
// The edits a drop makes on a page: photographs put into a zone, a dragged frame inserted into a
// zone's lines, swapped with another or moved into another zone (leaving its own in the same step),
// a background photograph set, a frame taken off its zone or made the background, and a frame's
// crop committed. The drop works out where it lands (a zone, an insertion point, the frame under
// the pointer) and makes it with one call here. Each is one undo step (see PageEdits.h).
//
// Frames are taken by value, as the zones' lists they may come from are replaced. Main thread only.
#include "model/page/DropZoneInsertionData.h"
#include "model/page/PageChange.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

class CanvasContent;
class DropZone;
class Image;
class ImageFrame;
class PlacedFrame;
class PlacedZone;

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

} // namespace PageEdits
