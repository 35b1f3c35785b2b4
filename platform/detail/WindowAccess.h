#pragma once
// Inside platform/ only: the Qt widget of a window, for controls that place themselves in it.
#include "platform/Window.h"

class QWidget;

namespace platform {

struct WindowAccess {
    static QWidget* Host(Window& window);
};

} // namespace platform
