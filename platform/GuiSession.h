#pragma once
// Fonts, text measuring and windows need the process's GUI application object. The program makes
// it with platform::Application; tools and tests that run without one call this first.
namespace platform {

// Main thread: makes the GUI application object unless one exists. It lives until the process
// ends. Harmless to call again.
void EnsureGuiApplication();

} // namespace platform
