#pragma once
// A window of the program shown modally while the caller's own work goes on in posted work and
// timers, as a progress window's does: the caller turns the event loop until its work is done.
// Main thread only.
#include <chrono>
#include <functional>

namespace platform {

class Window;

// Shows the window in front of the program's other windows, which take no input while it
// shows, and makes it the active window, so its keys reach it without a window manager too. A
// window the program did not place opens centred over the window in front, as ShowModal opens it.
void ShowInFront(Window& window);

// As RunEventsUntil (posted work and due timers until `done` answers true or the time is up),
// and where the program runs on a desktop its windows are repainted and take input meanwhile.
bool RunDesktopEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

} // namespace platform
