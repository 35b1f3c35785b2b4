#include "PictureBounds.h"

#include "FuzzSupport.h"

#include <atomic>
#include <fstream>
#include <span>
#include <string>

extern "C" {
// The sanitizers' allocation hooks, present only in their builds.
int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                              void (*onFree)(const volatile void*)) __attribute__((weak));
std::size_t __sanitizer_get_allocated_size(const volatile void* pointer) __attribute__((weak));
}

namespace fuzzsupport {

namespace {

std::atomic<std::int64_t> gHeld{0};
std::atomic<std::int64_t> gPeak{0};

void OnMalloc(const volatile void*, std::size_t size) {
    const std::int64_t held = gHeld.fetch_add(static_cast<std::int64_t>(size), std::memory_order_relaxed) +
                              static_cast<std::int64_t>(size);
    std::int64_t peak = gPeak.load(std::memory_order_relaxed);
    while (held > peak && !gPeak.compare_exchange_weak(peak, held, std::memory_order_relaxed)) {
    }
}

void OnFree(const volatile void* pointer) {
    if (pointer)
        gHeld.fetch_sub(static_cast<std::int64_t>(__sanitizer_get_allocated_size(pointer)),
                        std::memory_order_relaxed);
}

bool Hooked() {
    static const bool hooked = __sanitizer_install_malloc_and_free_hooks && __sanitizer_get_allocated_size &&
                               __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
    return hooked;
}

// The resident set's figure named `field` ("VmHWM", "VmRSS") in bytes.
std::int64_t ResidentBytes(const char* field) {
    std::ifstream status("/proc/self/status");
    const std::string name = std::string(field) + ":";
    for (std::string line; std::getline(status, line);)
        if (line.rfind(name, 0) == 0)
            return std::stoll(line.substr(name.size())) * 1024;
    return 0;
}

std::int64_t gStart = 0;

} // namespace

void StartHeapPeak() {
    if (Hooked()) {
        gStart = gHeld.load(std::memory_order_relaxed);
        gPeak.store(gStart, std::memory_order_relaxed);
        return;
    }
    std::ofstream("/proc/self/clear_refs") << "5";
    gStart = ResidentBytes("VmRSS");
}

std::int64_t HeapPeakBytes() {
    if (Hooked())
        return gPeak.load(std::memory_order_relaxed) - gStart;
    return ResidentBytes("VmHWM") - gStart;
}

void CheckDecodeWithinItsBytes(std::string_view bytes, const platform::JpegWorkDone& before,
                               std::int64_t extra) {
    const auto layout = platform::ReadJpegLayout(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    const platform::JpegDecodeCost allowed = layout ? platform::JpegDecodeAllowance(*layout, bytes.size())
                                                    : platform::JpegDecodeAllowance(bytes.size());
    // A few rows of samples of every component, before and after their colours are converted.
    constexpr std::int64_t kRowBytesPerColumn = 512;
    const std::int64_t overhead = (std::int64_t{4} << 20) + 4 * static_cast<std::int64_t>(bytes.size()) +
                                  kRowBytesPerColumn * (layout ? layout->Width : 0) + extra;
    FUZZ_CHECK(HeapPeakBytes() <= allowed.HeldBytes + overhead);
    const platform::JpegWorkDone done = platform::JpegWorkSoFar();
    FUZZ_CHECK(done.BlockVisits - before.BlockVisits <= 2 * allowed.BlockVisits + 4096);
    FUZZ_CHECK(done.Stopped == before.Stopped);
    FUZZ_CHECK(done.Misread == before.Misread);
}

} // namespace fuzzsupport
