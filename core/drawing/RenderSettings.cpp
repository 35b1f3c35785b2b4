#include "core/drawing/RenderSettings.h"

#include <utility>

namespace RenderSettings {

namespace {
std::atomic<bool> gUseFullResolutionImages{false};
std::atomic<bool> gUseFastScaling{false};
thread_local bool tUseFullResolutionImages = false;
thread_local std::string tExportProfile;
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

} // namespace RenderSettings
