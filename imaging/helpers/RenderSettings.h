#pragma once
// Program-wide switches that change how large pictures are resampled.
#include <atomic>

namespace ImageHelper {

// True while the export renderers render pages at full resolution: scaled drawing of large
// pictures then resamples with the cubic filter instead of the triangle one. The project manager
// owns this switch (ProjectManager::UseFullResolutionImages); until the project model exists it
// lives here, and the model's project manager is to forward to it.
bool UseFullResolutionImages();
void SetUseFullResolutionImages(bool on);

// True while a corner of a drop zone is being dragged: scaled drawing between large pictures
// then takes the fast nearest-pixel method. Main thread only.
bool UseFastScaling();
void SetUseFastScaling(bool on);

// Sets UseFullResolutionImages for the length of a render and restores it however the render ends.
class FullResolutionScope {
public:
    FullResolutionScope() : mPrevious(UseFullResolutionImages()) { SetUseFullResolutionImages(true); }
    ~FullResolutionScope() { SetUseFullResolutionImages(mPrevious); }
    FullResolutionScope(const FullResolutionScope&) = delete;
    FullResolutionScope& operator=(const FullResolutionScope&) = delete;

private:
    bool mPrevious;
};

} // namespace ImageHelper
