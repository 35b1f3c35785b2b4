#include "core/drawing/RenderSettings.h"

namespace RenderSettings {

namespace {
std::atomic<bool> gUseFullResolutionImages{false};
std::atomic<bool> gUseFastScaling{false};
thread_local bool tUseFullResolutionImages = false;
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

} // namespace RenderSettings
