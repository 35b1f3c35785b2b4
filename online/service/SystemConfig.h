#pragma once
// Settings that the online service hands out to every installation, read once and lazily; the
// built-in values stand while the service cannot be reached, and each read tries again.
#include <atomic>
#include <cstdint>
#include <memory>

class SystemConfig {
public:
    static constexpr std::int32_t kDefaultDirectExportQuality = 100;

    // The program's one configuration, read from the service on first use.
    static SystemConfig& Instance();
    static void ResetForTesting();

    bool Initialized() const { return mInitialized; }
    // The JPEG quality of exports for the ordering service, 1 to 100. Reads the service first
    // while the settings have not been read.
    std::int32_t DirectExportQuality();
    // Stores the value; anything outside 1 to 100 stores 100.
    void SetDirectExportQuality(std::int32_t quality);

    // Reads the settings when the service is online; marks them read when that succeeds.
    void Refresh();

private:
    std::atomic<bool> mInitialized{false};
    std::atomic<std::int32_t> mDirectExportQuality{kDefaultDirectExportQuality};
};
