#pragma once
// Rectangles as text in test expectations, so a failure shows the whole rectangle.
#include "platform/Geometry.h"

#include <optional>
#include <string>

namespace testsupport {

inline std::string RectText(const platform::Rect& r) {
    return std::to_string(r.Left) + "," + std::to_string(r.Top) + " " + std::to_string(r.Width) + "x" +
           std::to_string(r.Height);
}
inline std::string RectText(const std::optional<platform::Rect>& r) {
    return r ? RectText(*r) : std::string("none");
}

} // namespace testsupport
