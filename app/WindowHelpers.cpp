#include "app/WindowHelpers.h"

namespace WindowHelpers {

platform::Point CentredIn(const platform::Rect& area, platform::Size size) {
    return {area.Left + (area.Width - size.Width) / 2, area.Top + (area.Height - size.Height) / 2};
}

} // namespace WindowHelpers
