#pragma once
// The call stack of the calling thread, innermost first, one entry per frame.
#include <string>
#include <vector>

namespace platform {

// Entries name the function where the symbol is known ("Guid::NewGuid()"), otherwise the
// library and address. The first entry is CaptureStack's caller.
std::vector<std::string> CaptureStack(int maxFrames = 48);

// The prefix of entries that belong to the framework under the program (Qt and the C
// runtime); a stack listing stops at the first of them.
bool IsFrameworkEntry(const std::string& entry);

} // namespace platform
