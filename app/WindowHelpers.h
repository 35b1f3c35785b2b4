#pragma once
// Placing the program's secondary windows.
#include "platform/Geometry.h"

namespace WindowHelpers {

// The top-left corner that puts a window of `size` in the middle of `area`, in whole pixels
// (halves dropped). The area's own left and top count: a main window or a screen away from the
// desktop's origin still gets its windows centred on itself, not shifted towards the origin.
platform::Point CentredIn(const platform::Rect& area, platform::Size size);

} // namespace WindowHelpers
