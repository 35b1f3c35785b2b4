#pragma once
// A drop zone's line model as its edits see it: which line holds a frame, and the changes of its
// lines the page's edits make when a frame leaves the zone or a dragged frame is put into it.
// ImageFrames, RowSizes, RowSizeLocked and LineCount are changed together, so that the frames of
// line r stay the RowSizes[r] entries after those of the lines before it. Indices out of the
// lists' range change no count (and never reach a list). Frames are taken by value: the zone's
// lists, which they may come from, are replaced as they change.
#include <cstdint>
#include <memory>

class DropZone;
class ImageFrame;
class PageWrite;

namespace ZoneLineEdits {

// The line holding the frame, or -1 (a frame the zone does not list, or one past the lines'
// counts).
std::int32_t LineOf(const DropZone& zone, const std::shared_ptr<ImageFrame>& frame);

// The frame leaves the zone: its line shrinks by one, or goes when the frame was its only one
// (the zone choosing its line count again once none is left). False when the zone does not hold
// the frame.
bool RemoveFrame(DropZone& zone, std::shared_ptr<ImageFrame> frame, const PageWrite& write);

// Puts the frame into line `row` before its image `imageIndex`. A frame of this same zone is first
// taken from its own place, lowering `row` and `imageIndex` where that shifts them; a frame from
// elsewhere is only added.
void InsertIntoLine(DropZone& zone, std::shared_ptr<ImageFrame> frame, bool fromThisZone, std::int32_t row,
                    std::int32_t imageIndex, const PageWrite& write);

// Puts the frame in a new locked line of its own at `row` (a frame of this zone leaving its own
// place first).
void InsertAsNewLine(DropZone& zone, std::shared_ptr<ImageFrame> frame, bool fromThisZone, std::int32_t row,
                     const PageWrite& write);

} // namespace ZoneLineEdits
