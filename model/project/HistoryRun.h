#pragma once
// The merge key of the undo history: a step of a run of like changes of one item. Only the edits
// that come in runs make one (History::Record).
#include "core/types/Guid.h"

#include <cstdint>
#include <utility>

namespace History {

// The kinds of change that come in runs: like changes of one item one after the other (its
// keyboard nudges, the steps of a slider's or of a drag's run, the words as they are typed, a key
// pressed again and again) are together one undo step. Nothing else is ever merged: two drops, two
// picks of a menu, two colours chosen are two steps.
enum class RunKind : std::uint8_t {
    Moved,
    Resized,
    Nudged,
    MaskNudged,
    Opacity,
    Scale,
    Zoom,
    Tilt,
    Spacing,
    HSpacing,
    VSpacing,
    StrokeWeight,
    ShadowOpacity,
    ShadowDistance,
    ShadowDirection,
    ShadowColor,
    ShadowBlur,
    BackColor,
    ColorFilter,
    Contrast,
    LineCount,
    LineSize,
    Unlocked,
    ShrunkToFit,
    LeftAligned,
    RightAligned,
    TopAligned,
    BottomAligned,
    Centered,
    CenteredHorizontally,
    CenteredVertically,
    ImagesLeftAligned,
    ImagesRightAligned,
    ImagesTopAligned,
    ImagesBottomAligned,
    ImagesCentered,
    Typed,
    TextSized,
};

// A step of a run: the item it changes (its Id) and the kind of change. Only the edits that come in
// runs make one.
struct Run {
    Run(Guid item, RunKind kind) : Item(std::move(item)), Kind(kind) {}
    bool operator==(const Run&) const = default;

    Guid Item;
    RunKind Kind;
};

} // namespace History
