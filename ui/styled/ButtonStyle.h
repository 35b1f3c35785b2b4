#pragma once
// The painter of a styled button: an object with one paint operation that draws a whole button
// on the surface it is handed, (0, 0) at the button's top-left corner. A button holds one painter
// per state and never changes their fields, so one painter may serve many buttons and states;
// swapping painters changes a look without touching the button.
#include "platform/Colour.h"

#include <functional>
#include <memory>

class IGraphicsContext;
class Texture;
namespace platform {
class Picture;
}

namespace v7Controls {

class Button;

class ButtonStyle {
public:
    // A custom look: painters that honour it (capsule, circle, image and information) call it
    // instead of drawing anything of their own.
    using RenderDelegate = std::function<void(Button& button, ButtonStyle& style, IGraphicsContext& g)>;

    virtual ~ButtonStyle() = default;

    // A painter with the same look that can be changed apart from this one; nothing from a
    // painter that cannot be copied (the base's answer).
    virtual std::shared_ptr<ButtonStyle> Clone() const { return nullptr; }
    // Draws the button; the base draws nothing.
    virtual void PaintButton(Button& button, IGraphicsContext& g) {
        (void)button;
        (void)g;
    }

    RenderDelegate RenderCallback;

protected:
    // Runs RenderCallback when one is set; answers whether it ran.
    bool RenderCustom(Button& button, IGraphicsContext& g) {
        if (!RenderCallback)
            return false;
        RenderCallback(button, *this, g);
        return true;
    }
    // The picture's cached texture at its own size: filled with the tint, or in its own colours
    // for a tint of transparency 255. Nothing for a missing picture (a shipped file not found).
    static std::shared_ptr<Texture> Tinted(const std::shared_ptr<platform::Picture>& picture,
                                           platform::Colour tint);
};

} // namespace v7Controls
