#pragma once
// One insertion point of a drag over a drop zone: where one dragged image or frame would land.
// The design canvas keeps the pending one; the zone draws its HighlightRect as the feedback.
#include "platform/Geometry.h"

#include <cstdint>
#include <memory>

class DropZone;

namespace GlobalDefs {

enum class EnumInsertionType : std::int32_t {
    // Swap with the frame under the pointer: RowIndex is its line, ImageIndex its index in the
    // zone's ImageFrames.
    SwapWithFrame = 0,
    // Into line RowIndex before its image ImageIndex (n: after its n-th image).
    InsertInLine = 1,
    // As a new line of its own at RowIndex (k + 1: after line k); ImageIndex is 0.
    InsertNewLine = 2
};

} // namespace GlobalDefs

struct DropZoneInsertionData {
    std::shared_ptr<DropZone> TargetDZ;
    // The bar or area shown, which the pointer must be in; pixels from TargetDZ's top-left corner.
    platform::Rect HighlightRect;
    std::int32_t RowIndex = 0;
    std::int32_t ImageIndex = 0;
    GlobalDefs::EnumInsertionType InsertionType = GlobalDefs::EnumInsertionType::SwapWithFrame;
};
