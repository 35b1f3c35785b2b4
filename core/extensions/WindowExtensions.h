#pragma once
// Window operations used while windows are built and closed; main thread only.
#include "platform/Window.h"

namespace Extensions {

// Hides first, so nothing is seen of the closing.
void HideAndClose(platform::Window& window);
void HideAndClose(platform::ContainerControl& control);

// Places a window's content control without showing it while it moves into place; the control
// ends as visible or invisible as it was.
void EmbedWithinHidden(platform::ContainerControl& control, platform::Window& window, int left, int top,
                       int width, int height);

} // namespace Extensions
