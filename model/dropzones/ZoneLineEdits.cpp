#include "model/dropzones/ZoneLineEdits.h"

#include "model/dropzones/DropZone.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"

#include <algorithm>
#include <numeric>

namespace ZoneLineEdits {
namespace {

std::int64_t IndexOf(const DropZone& zone, const std::shared_ptr<ImageFrame>& frame) {
    const auto& frames = zone.ImageFrames();
    const auto it = std::find(frames.begin(), frames.end(), frame);
    return it == frames.end() ? -1 : it - frames.begin();
}

// The line holding place `index` of the zone's list, or -1.
std::int32_t LineAt(const DropZone& zone, std::int64_t index) {
    if (index < 0)
        return -1;
    const auto& sizes = zone.RowSizes();
    for (std::size_t line = 0; line < sizes.size(); ++line) {
        index -= sizes[line];
        if (index < 0)
            return static_cast<std::int32_t>(line);
    }
    return -1;
}

bool HasLine(const DropZone& zone, std::int64_t line) {
    return line >= 0 && line < static_cast<std::int64_t>(zone.RowSizes().size());
}

// The number of frames in the lines before `line`.
std::int64_t FramesBefore(const DropZone& zone, std::int32_t line) {
    const auto end =
        std::min<std::int64_t>(std::max(line, 0), static_cast<std::int64_t>(zone.RowSizes().size()));
    return std::accumulate(zone.RowSizes().begin(), zone.RowSizes().begin() + end, std::int64_t{0});
}

void EraseLine(DropZone& zone, std::int64_t line, const PageWrite& write) {
    auto sizes = zone.RowSizes();
    sizes.erase(sizes.begin() + line);
    zone.SetRowSizes(std::move(sizes), write);
    if (line < static_cast<std::int64_t>(zone.RowSizeLocked().size())) {
        auto locked = zone.RowSizeLocked();
        locked.erase(locked.begin() + line);
        zone.SetRowSizeLocked(std::move(locked), write);
    }
    zone.SetLineCount(zone.LineCount() - 1, write);
}

// The line's count changes by `by`; nothing for a line that does not exist.
void ResizeLine(DropZone& zone, std::int64_t line, std::int32_t by, const PageWrite& write) {
    if (!HasLine(zone, line))
        return;
    auto sizes = zone.RowSizes();
    sizes[static_cast<std::size_t>(line)] += by;
    zone.SetRowSizes(std::move(sizes), write);
}

void GrowLine(DropZone& zone, std::int32_t line, const PageWrite& write) {
    ResizeLine(zone, line, 1, write);
}

void InsertFrameAt(DropZone& zone, std::int64_t index, const std::shared_ptr<ImageFrame>& frame,
                   const PageWrite& write) {
    auto frames = zone.ImageFrames();
    index = std::clamp<std::int64_t>(index, 0, static_cast<std::int64_t>(frames.size()));
    frames.insert(frames.begin() + index, frame);
    zone.SetImageFrames(std::move(frames), write);
}

void EraseFrameAt(DropZone& zone, std::int64_t index, const PageWrite& write) {
    auto frames = zone.ImageFrames();
    frames.erase(frames.begin() + index);
    zone.SetImageFrames(std::move(frames), write);
}

// Takes the frame from its place in the zone; a frame alone in its line takes the line with it,
// lowering `row` when that line came before it.
void TakeOut(DropZone& zone, const std::shared_ptr<ImageFrame>& frame, std::int32_t& row,
             const PageWrite& write) {
    const auto index = IndexOf(zone, frame);
    const std::int32_t own = LineAt(zone, index);
    if (HasLine(zone, own)) {
        if (zone.RowSizes()[static_cast<std::size_t>(own)] >= 2) {
            ResizeLine(zone, own, -1, write);
        } else {
            EraseLine(zone, own, write);
            if (own < row)
                --row;
        }
    }
    if (index >= 0)
        EraseFrameAt(zone, index, write);
}

} // namespace

std::int32_t LineOf(const DropZone& zone, const std::shared_ptr<ImageFrame>& frame) {
    return LineAt(zone, IndexOf(zone, frame));
}

bool RemoveFrame(DropZone& zone, std::shared_ptr<ImageFrame> frame, const PageWrite& write) {
    const auto index = IndexOf(zone, frame);
    if (index < 0)
        return false;
    if (const auto line = LineAt(zone, index); line >= 0) {
        if (zone.RowSizes()[static_cast<std::size_t>(line)] < 2) {
            EraseLine(zone, line, write);
            if (zone.LineCount() < 1)
                zone.SetDynamicLineCount(true, write);
        } else {
            ResizeLine(zone, line, -1, write);
        }
    }
    EraseFrameAt(zone, index, write);
    zone.LayoutChanged();
    return true;
}

void InsertIntoLine(DropZone& zone, std::shared_ptr<ImageFrame> frame, bool fromThisZone, std::int32_t row,
                    std::int32_t imageIndex, const PageWrite& write) {
    if (fromThisZone) {
        const std::int32_t own = LineOf(zone, frame);
        if (own == row) {
            // Within its own line: the places after the frame move up by one once it has left.
            const auto place = std::max<std::int64_t>(IndexOf(zone, frame) - FramesBefore(zone, own), 0);
            if (place < imageIndex)
                --imageIndex;
            EraseFrameAt(zone, IndexOf(zone, frame), write);
        } else {
            TakeOut(zone, frame, row, write);
            GrowLine(zone, row, write);
        }
    } else {
        GrowLine(zone, row, write);
    }
    InsertFrameAt(zone, FramesBefore(zone, row) + imageIndex, frame, write);
}

void InsertAsNewLine(DropZone& zone, std::shared_ptr<ImageFrame> frame, bool fromThisZone, std::int32_t row,
                     const PageWrite& write) {
    if (fromThisZone)
        TakeOut(zone, frame, row, write);
    const auto line = std::clamp<std::int64_t>(row, 0, static_cast<std::int64_t>(zone.RowSizes().size()));
    auto sizes = zone.RowSizes();
    sizes.insert(sizes.begin() + line, 1);
    zone.SetRowSizes(std::move(sizes), write);
    auto locked = zone.RowSizeLocked();
    const auto lockAt = std::min<std::int64_t>(line, static_cast<std::int64_t>(locked.size()));
    locked.insert(locked.begin() + lockAt, true);
    zone.SetRowSizeLocked(std::move(locked), write);
    zone.SetLineCount(zone.LineCount() + 1, write);
    InsertFrameAt(zone, FramesBefore(zone, static_cast<std::int32_t>(line)), frame, write);
}

} // namespace ZoneLineEdits
