#pragma once
// A window of the program shown modally while the caller's own work goes on in posted work and
// timers, as a progress window's does: the caller turns the event loop until its work is done.
// Main thread only.
#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace platform {

class Window;

// Shows the window in front of the program's other windows, which take no input while it
// shows, and makes it the active window, so its keys reach it without a window manager too. A
// window the program did not place opens centred over the window in front, as ShowModal opens it.
void ShowInFront(Window& window);

// The title of the modal window in front of the program's other windows now (the innermost when
// one stands over another); nothing when none shows.
std::optional<std::string> ModalWindowTitle();
// Closes that window as its close box does (an import or an export then stops as cancelled).
void CloseModalWindow();

// As RunEventsUntil (posted work and due timers until `done` answers true or the time is up),
// and where the program runs on a desktop its windows are repainted and take input meanwhile.
bool RunDesktopEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

// The program's own event loop for `duration`, as it runs under a modal window: asleep until the
// desktop, a timer or posted work wakes it (RunDesktopEventsUntil looks at its condition every few
// milliseconds instead). Needs the platform::Application, which drives the timers and the posted
// work from that loop.
void RunDesktopEventsFor(std::chrono::milliseconds duration);

} // namespace platform
