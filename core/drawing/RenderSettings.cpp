#include "core/drawing/RenderSettings.h"

#include "core/drawing/ColourMapper.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace RenderSettings {

namespace {
std::atomic<bool> gUseFullResolutionImages{false};
std::atomic<bool> gUseFastScaling{false};
thread_local bool tUseFullResolutionImages = false;
thread_local std::string tExportProfile;
thread_local DeliveryScope* tDelivery = nullptr;

std::mutex gExportColoursMutex;
std::shared_ptr<const ColourMapper> gExportColours;

std::shared_ptr<const ColourMapper> ExchangeExportColours(std::shared_ptr<const ColourMapper> mapping) {
    const std::lock_guard lock(gExportColoursMutex);
    std::swap(gExportColours, mapping);
    return mapping;
}
} // namespace

bool UseFullResolutionImages() {
    return tUseFullResolutionImages || gUseFullResolutionImages.load();
}
void SetUseFullResolutionImages(bool on) {
    gUseFullResolutionImages.store(on);
}
bool UseFastScaling() {
    return gUseFastScaling.load();
}
void SetUseFastScaling(bool on) {
    gUseFastScaling.store(on);
}

ThreadFullResolutionScope::ThreadFullResolutionScope() : mPrevious(tUseFullResolutionImages) {
    tUseFullResolutionImages = true;
}

ThreadFullResolutionScope::~ThreadFullResolutionScope() {
    tUseFullResolutionImages = mPrevious;
}

const std::string& ThreadExportProfile() {
    return tExportProfile;
}

ThreadExportProfileScope::ThreadExportProfileScope(std::string profile)
    : mPrevious(std::move(tExportProfile)) {
    tExportProfile = std::move(profile);
}

ThreadExportProfileScope::~ThreadExportProfileScope() {
    tExportProfile = std::move(mPrevious);
}

std::shared_ptr<const ColourMapper> ExportColours() {
    if (!UseFullResolutionImages() || !tExportProfile.empty())
        return nullptr;
    const std::lock_guard lock(gExportColoursMutex);
    return gExportColours;
}

ExportColoursScope::ExportColoursScope(std::shared_ptr<const ColourMapper> mapping)
    : mPrevious(ExchangeExportColours(std::move(mapping))) {}

ExportColoursScope::~ExportColoursScope() {
    ExchangeExportColours(std::move(mPrevious));
}

DeliveryScope::DeliveryScope() : mOuter(tDelivery) {
    tDelivery = this;
}

DeliveryScope::~DeliveryScope() {
    tDelivery = mOuter;
}

bool RenderingForDelivery() {
    return tDelivery != nullptr;
}

void ReportUnreadablePhoto(const std::string& path) {
    if (!tDelivery)
        return;
    auto& unreadable = tDelivery->mUnreadable;
    if (std::find(unreadable.begin(), unreadable.end(), path) == unreadable.end())
        unreadable.push_back(path);
}

} // namespace RenderSettings
