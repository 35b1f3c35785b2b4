#include "online/service/SystemConfig.h"

#include "online/service/RestConnector.h"

#include <mutex>

namespace {
std::mutex gInstanceMutex;
std::unique_ptr<SystemConfig> gInstance;
} // namespace

SystemConfig& SystemConfig::Instance() {
    SystemConfig* created = nullptr;
    {
        std::lock_guard lock(gInstanceMutex);
        if (!gInstance) {
            gInstance = std::make_unique<SystemConfig>();
            created = gInstance.get();
        }
        if (!created)
            return *gInstance;
    }
    created->Refresh();
    return *created;
}

void SystemConfig::ResetForTesting() {
    std::lock_guard lock(gInstanceMutex);
    gInstance.reset();
}

std::int32_t SystemConfig::DirectExportQuality() {
    if (!mInitialized)
        Refresh();
    return mDirectExportQuality;
}

void SystemConfig::SetDirectExportQuality(std::int32_t quality) {
    // A quality outside the JPEG range would fail or spoil every export for the service.
    mDirectExportQuality = (quality >= 1 && quality <= 100) ? quality : kDefaultDirectExportQuality;
}

void SystemConfig::Refresh() {
    if (RestConnector::IsOnline() && RestConnector::LoadSystemConfig(*this))
        mInitialized = true;
}
