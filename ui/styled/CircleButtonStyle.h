#pragma once
// The painter of circle buttons: a light grey disc with a ring, darker while hovered or pressed,
// and a dark arrow centred over them. Disc and ring keep their own size at the button's top-left
// corner. It cannot be cloned.
#include "ui/styled/ButtonStyle.h"

#include <string>

namespace v7Controls {

class CircleButtonStyle : public ButtonStyle {
public:
    enum class ArrowDirection : int { Right = 0, Left = 1 };

    inline static const std::string kUnimplementedDirection =
        "Unimplemented arrow direction on round button style";

    explicit CircleButtonStyle(ArrowDirection direction) : Direction(direction) {}

    // Raises FException (kUnimplementedDirection) for a direction other than Right or Left,
    // drawing nothing.
    void PaintButton(Button& button, IGraphicsContext& g) override;

    ArrowDirection Direction = ArrowDirection::Right;
};

} // namespace v7Controls
