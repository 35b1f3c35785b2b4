#pragma once
// Inside platform/ only: a desktop key event as the program reads keys (see KeyPress.h), for
// every widget that passes keys on.
#include "platform/KeyPress.h"

class QKeyEvent;

namespace platform {

// The key with the modifiers held; empty for a key the program does not read (a modifier alone,
// a function key).
KeyPress KeyPressOf(const QKeyEvent& event);

} // namespace platform
