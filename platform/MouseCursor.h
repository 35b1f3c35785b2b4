#pragma once
// The mouse cursors the program shows over its controls. A control without a cursor of its own
// shows the system's standard arrow.
#include <cstdint>

namespace platform {

enum class MouseCursor : std::uint8_t {
    StandardPointer,
    FingerPointer,
    IBeam,
    ArrowAllDirections,
    ArrowEastWest,
    ArrowNorthSouth,
    Cross,
    Wait,
    HandOpen,
    HandClosed,
    // The diagonal resize arrows: top-left to bottom-right, and top-right to bottom-left.
    ArrowNorthwestSoutheast,
    ArrowNortheastSouthwest
};

} // namespace platform
