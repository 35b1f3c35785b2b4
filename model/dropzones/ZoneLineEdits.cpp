#include "model/dropzones/ZoneLineEdits.h"

#include "model/dropzones/DropZone.h"
#include "model/page/ImageFrame.h"

#include <algorithm>
#include <numeric>

namespace ZoneLineEdits {
namespace {

std::int64_t IndexOf(const DropZone& zone, const std::shared_ptr<ImageFrame>& frame) {
    const auto& frames = zone.ImageFrames;
    const auto it = std::find(frames.begin(), frames.end(), frame);
    return it == frames.end() ? -1 : it - frames.begin();
}

bool HasLine(const DropZone& zone, std::int64_t line) {
    return line >= 0 && line < static_cast<std::int64_t>(zone.RowSizes.size());
}

// The number of frames in the lines before `line`.
std::int64_t FramesBefore(const DropZone& zone, std::int32_t line) {
    const auto end =
        std::min<std::int64_t>(std::max(line, 0), static_cast<std::int64_t>(zone.RowSizes.size()));
    return std::accumulate(zone.RowSizes.begin(), zone.RowSizes.begin() + end, std::int64_t{0});
}

void EraseLine(DropZone& zone, std::int64_t line) {
    zone.RowSizes.erase(zone.RowSizes.begin() + line);
    if (line < static_cast<std::int64_t>(zone.RowSizeLocked.size()))
        zone.RowSizeLocked.erase(zone.RowSizeLocked.begin() + line);
    zone.SetLineCount(zone.LineCount() - 1);
}

void GrowLine(DropZone& zone, std::int32_t line) {
    if (HasLine(zone, line))
        ++zone.RowSizes[static_cast<std::size_t>(line)];
}

void InsertFrameAt(DropZone& zone, std::int64_t index, const std::shared_ptr<ImageFrame>& frame) {
    index = std::clamp<std::int64_t>(index, 0, static_cast<std::int64_t>(zone.ImageFrames.size()));
    zone.ImageFrames.insert(zone.ImageFrames.begin() + index, frame);
}

// Takes the frame from its place in the zone; a frame alone in its line takes the line with it,
// lowering `row` when that line came before it.
void TakeOut(DropZone& zone, const std::shared_ptr<ImageFrame>& frame, std::int32_t& row) {
    const std::int32_t own = zone.RowOf(frame);
    if (HasLine(zone, own)) {
        auto& size = zone.RowSizes[static_cast<std::size_t>(own)];
        if (size >= 2) {
            --size;
        } else {
            EraseLine(zone, own);
            if (own < row)
                --row;
        }
    }
    const auto index = IndexOf(zone, frame);
    if (index >= 0)
        zone.ImageFrames.erase(zone.ImageFrames.begin() + index);
}

} // namespace

bool RemoveFrame(DropZone& zone, const std::shared_ptr<ImageFrame>& frame) {
    const auto index = IndexOf(zone, frame);
    if (index < 0)
        return false;
    std::int64_t total = 0;
    for (std::size_t line = 0; line < zone.RowSizes.size(); ++line) {
        total += zone.RowSizes[line];
        if (total <= index)
            continue;
        if (zone.RowSizes[line] < 2) {
            EraseLine(zone, static_cast<std::int64_t>(line));
            if (zone.LineCount() < 1)
                zone.SetDynamicLineCount(true);
        } else {
            --zone.RowSizes[line];
        }
        break;
    }
    zone.ImageFrames.erase(zone.ImageFrames.begin() + index);
    zone.SetLayoutInvalid(true);
    return true;
}

void RemoveDraggedFrame(DropZone& zone, std::int32_t row, std::int64_t index) {
    if (HasLine(zone, row)) {
        auto& size = zone.RowSizes[static_cast<std::size_t>(row)];
        if (--size < 1)
            EraseLine(zone, row);
    }
    if (index >= 0 && index < static_cast<std::int64_t>(zone.ImageFrames.size()))
        zone.ImageFrames.erase(zone.ImageFrames.begin() + index);
}

void InsertIntoLine(DropZone& zone, const std::shared_ptr<ImageFrame>& frame, bool fromThisZone,
                    std::int32_t row, std::int32_t imageIndex) {
    if (fromThisZone) {
        const std::int32_t own = zone.RowOf(frame);
        if (own == row) {
            // Within its own line: the places after the frame move up by one once it has left.
            const auto place = std::max<std::int64_t>(IndexOf(zone, frame) - FramesBefore(zone, own), 0);
            if (place < imageIndex)
                --imageIndex;
            const auto index = IndexOf(zone, frame);
            zone.ImageFrames.erase(zone.ImageFrames.begin() + index);
        } else {
            TakeOut(zone, frame, row);
            GrowLine(zone, row);
        }
    } else {
        GrowLine(zone, row);
    }
    InsertFrameAt(zone, FramesBefore(zone, row) + imageIndex, frame);
}

void InsertAsNewLine(DropZone& zone, const std::shared_ptr<ImageFrame>& frame, bool fromThisZone,
                     std::int32_t row) {
    if (fromThisZone)
        TakeOut(zone, frame, row);
    const auto line = std::clamp<std::int64_t>(row, 0, static_cast<std::int64_t>(zone.RowSizes.size()));
    zone.RowSizes.insert(zone.RowSizes.begin() + line, 1);
    const auto lockAt = std::min<std::int64_t>(line, static_cast<std::int64_t>(zone.RowSizeLocked.size()));
    zone.RowSizeLocked.insert(zone.RowSizeLocked.begin() + lockAt, true);
    zone.SetLineCount(zone.LineCount() + 1);
    InsertFrameAt(zone, FramesBefore(zone, static_cast<std::int32_t>(line)), frame);
}

} // namespace ZoneLineEdits
