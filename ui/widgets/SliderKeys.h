#pragma once
// The keys a focused slider answers, the same for every slider of the interface: Left and Down
// move it down by a hundredth of its range (at least 1), Right and Up up, Page Down and Page Up
// by a tenth, Home and End to its ends.
#include "platform/SurfaceHost.h"
#include "ui/core/FlatUIEvents.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

// The value the key moves a slider at `value` over minimum..maximum to, not yet limited to the
// range; nothing for a key a slider does not answer.
inline std::optional<int> SliderKeyTarget(const KeyEvent& e, int value, int minimum, int maximum) {
    namespace Keys = platform::KeyCodes;
    if (!e.Plain())
        return std::nullopt;
    const int range = std::abs(maximum - minimum);
    const int step = std::max(1, range / 100);
    const int page = std::max(1, range / 10);
    switch (e.Named()) {
    case Keys::kLeft:
    case Keys::kDown:
        return value - step;
    case Keys::kRight:
    case Keys::kUp:
        return value + step;
    case Keys::kPageDown:
        return value - page;
    case Keys::kPageUp:
        return value + page;
    case Keys::kHome:
        return minimum;
    case Keys::kEnd:
        return maximum;
    default:
        return std::nullopt;
    }
}
