#pragma once
// Inside platform/ only: a desktop key event as the program reads keys (see KeyCodes in
// SurfaceHost.h), for every widget that passes keys on.
#include <string>

class QKeyEvent;

namespace platform {

// The key's one-character string; empty for a key the program does not read (a modifier alone,
// a function key).
std::string KeyStringOf(const QKeyEvent& event);

} // namespace platform
