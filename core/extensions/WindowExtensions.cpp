#include "core/extensions/WindowExtensions.h"

namespace Extensions {

void HideAndClose(platform::Window& window) {
    window.SetVisible(false);
    window.Close();
}

void HideAndClose(platform::ContainerControl& control) {
    control.SetVisible(false);
    control.Close();
}

void EmbedWithinHidden(platform::ContainerControl& control, platform::Window& window, int left, int top,
                       int width, int height) {
    const bool visible = control.IsVisible();
    control.SetVisible(false);
    control.EmbedWithin(window, left, top, width, height);
    control.SetVisible(visible);
}

} // namespace Extensions
