#pragma once
// A round next (Right) or previous (Left) button: one circle painter serves every state.
#include "ui/styled/Button.h"
#include "ui/styled/CircleButtonStyle.h"

#include <memory>

namespace v7Controls {

class CircleButton : public Button {
public:
    // The style as the base painter; size and position are the caller's.
    explicit CircleButton(std::shared_ptr<CircleButtonStyle> style);
    // As large as the disc picture, with a new circle painter of that direction.
    explicit CircleButton(CircleButtonStyle::ArrowDirection direction);
};

} // namespace v7Controls
