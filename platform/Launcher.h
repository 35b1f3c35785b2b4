#pragma once
// Starting outside programs. Programs are started with an argument vector, never through a
// shell, so no character of a path (quotes, dollar signs, back-quotes, semicolons) is
// interpreted on the way.
#include <functional>
#include <string>
#include <vector>

namespace platform {

// True for an existing regular file (a link to one counts) that the user may execute.
bool IsExecutableFile(const std::string& path);

// Starts the program with the arguments and returns without waiting for it to end. 0 when it
// started, else the system's error number (ENOENT, EACCES, ...).
int LaunchProgram(const std::string& program, const std::vector<std::string>& arguments);

// Opens the file with the application the desktop associates with its type. 0 when the desktop
// took it, else a non-zero code.
int OpenWithDesktopHandler(const std::string& path);

// Tests see the desktop handler's requests instead of opening applications; an empty handler
// restores the desktop.
void SetDesktopHandlerForTesting(std::function<int(const std::string& path)> handler);

} // namespace platform
