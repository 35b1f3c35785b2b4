#include "core/drawing/RenderSettings.h"

namespace RenderSettings {

namespace {
std::atomic<bool> gUseFullResolutionImages{false};
std::atomic<bool> gUseFastScaling{false};
} // namespace

bool UseFullResolutionImages() {
    return gUseFullResolutionImages.load();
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

} // namespace RenderSettings
