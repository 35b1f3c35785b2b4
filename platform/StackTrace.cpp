#include "platform/StackTrace.h"

#include <cstdlib>
#include <cxxabi.h>
#include <execinfo.h>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace platform {
namespace {

// backtrace_symbols gives "library(mangled+offset) [address]".
std::string DescribeSymbol(const char* symbol) {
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

// Naming a frame searches the whole table of the program's exported names (tens of thousands),
// which made each stack cost milliseconds; the same frames come back with every failure of a
// kind, so each address is named once and its entry kept, up to a bound.
constexpr std::size_t kMostNamedFrames = 4096;

class FrameNames {
public:
    std::vector<std::string> Describe(void* const* frames, int count) {
        std::vector<std::string> entries(static_cast<std::size_t>(count));
        std::vector<void*> unnamed;
        std::vector<std::size_t> unnamedAt;
        {
            std::lock_guard lock(mMutex);
            for (int i = 0; i < count; ++i) {
                const auto found = mNames.find(frames[i]);
                if (found != mNames.end()) {
                    entries[static_cast<std::size_t>(i)] = found->second;
                } else {
                    unnamed.push_back(frames[i]);
                    unnamedAt.push_back(static_cast<std::size_t>(i));
                }
            }
        }
        if (unnamed.empty())
            return entries;
        std::unique_ptr<char*, void (*)(void*)> symbols(
            ::backtrace_symbols(unnamed.data(), static_cast<int>(unnamed.size())), std::free);
        if (!symbols)
            return {};
        std::lock_guard lock(mMutex);
        for (std::size_t i = 0; i < unnamed.size(); ++i) {
            auto& entry = entries[unnamedAt[i]];
            entry = DescribeSymbol(symbols.get()[i]);
            if (mNames.size() < kMostNamedFrames)
                mNames.emplace(unnamed[i], entry);
        }
        return entries;
    }

private:
    std::mutex mMutex;
    std::unordered_map<void*, std::string> mNames;
};

FrameNames& Names() {
    // Never destroyed: a failure may be described while the program ends.
    static auto* names = new FrameNames();
    return *names;
}

} // namespace

std::vector<std::string> CaptureStack(int maxFrames) {
    std::vector<void*> frames(static_cast<std::size_t>(maxFrames) + 1);
    const int count = ::backtrace(frames.data(), static_cast<int>(frames.size()));
    if (count <= 1)
        return {};
    // Frame 0 is CaptureStack itself.
    return Names().Describe(frames.data() + 1, count - 1);
}

bool IsFrameworkEntry(const std::string& entry) {
    return entry.starts_with("libQt6") || entry.starts_with("QCoreApplication") ||
           entry.starts_with("QApplication") || entry.starts_with("__libc_start") || entry == "main" ||
           entry.find("/libc.so") != std::string::npos || entry.find("/libQt6") != std::string::npos;
}

} // namespace platform
