#include "platform/StackTrace.h"

#include <cstdlib>
#include <cxxabi.h>
#include <execinfo.h>
#include <memory>

namespace platform {
namespace {

// backtrace_symbols gives "library(mangled+offset) [address]".
std::string Describe(const char* symbol) {
    std::string text = symbol;
    const auto open = text.find('(');
    const auto plus = text.find('+', open);
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1)
        return text;
    const std::string mangled = text.substr(open + 1, plus - open - 1);
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : mangled;
}

} // namespace

std::vector<std::string> CaptureStack(int maxFrames) {
    std::vector<void*> frames(static_cast<std::size_t>(maxFrames) + 1);
    const int count = ::backtrace(frames.data(), static_cast<int>(frames.size()));
    std::unique_ptr<char*, void (*)(void*)> symbols(::backtrace_symbols(frames.data(), count), std::free);
    std::vector<std::string> entries;
    if (!symbols)
        return entries;
    for (int i = 1; i < count; ++i) // frame 0 is CaptureStack itself
        entries.push_back(Describe(symbols.get()[i]));
    return entries;
}

bool IsFrameworkEntry(const std::string& entry) {
    return entry.starts_with("libQt6") || entry.starts_with("QCoreApplication") ||
           entry.starts_with("QApplication") || entry.starts_with("__libc_start") || entry == "main" ||
           entry.find("/libc.so") != std::string::npos || entry.find("/libQt6") != std::string::npos;
}

} // namespace platform
