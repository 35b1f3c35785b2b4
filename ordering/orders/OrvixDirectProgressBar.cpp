#include "ordering/orders/OrvixDirectProgressBar.h"

#include "core/math/Math.h"
#include "platform/Numbers.h"

#include <algorithm>

void OrvixDirectProgressBar::SetValue(int value) {
    mValue = static_cast<int>(Math::Clamp(0, value, 100));
    Invalidate();
}

int OrvixDirectProgressBar::FillWidth() const {
    const int fill = platform::TruncateToInt32(Width() * (mValue / double(kFullAt)));
    return std::min(fill, Width());
}

void OrvixDirectProgressBar::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    DrawBevelBox(g, BevelState::Normal);
    g.SetForeColor(kFillColor);
    g.FillRect(0, 0, FillWidth(), Height());
}
