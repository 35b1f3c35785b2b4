#include "model/project/ThumbnailLoader.h"

#include "core/log/AppLog.h"
#include "model/project/Image.h"
#include "model/project/ImageTasks.h"
#include "model/project/ProjectImages.h"
#include "model/project/UprightImages.h"

#include <string>

namespace {
// The log has always named the project manager for this work.
constexpr const char* kLogSender = "ProjectManager";
} // namespace

ThumbnailLoader::ThumbnailLoader(const ProjectImages& images) : mImages(images) {
    mTimer.SetAction([this] { ThumbLoadTimerAction(); });
    mTimer.SetPeriod(kPeriod);
    mTimer.SetMode(platform::Timer::Mode::Multiple);
}

void ThumbnailLoader::Start() {
    mIndex = 0;
    mTimer.SetMode(platform::Timer::Mode::Multiple);
}

void ThumbnailLoader::Stop() {
    mTimer.SetMode(platform::Timer::Mode::Off);
    mIndex = 0;
}

void ThumbnailLoader::ThumbLoadTimerAction() {
    if (const auto& unavailable = ProjectImageFiles::Current().ApplicationUnavailable;
        unavailable && unavailable())
        return;
    if (mIndex < 0) {
        AppLog::Info(kLogSender,
                     "ThumbLoadTimerIndex out of bounds at " + std::to_string(mIndex) + ", resetting to 0.");
        mIndex = 0;
    }
    const auto& images = mImages.Images();
    if (static_cast<std::size_t>(mIndex) >= images.size()) {
        mTimer.SetMode(platform::Timer::Mode::Off);
        AppLog::Info(kLogSender, "ThumbLoadTimer has no work remaining. " + std::to_string(images.size()) +
                                     " thumbs now loaded into project.");
        return;
    }
    auto& image = *images[static_cast<std::size_t>(mIndex)];
    RebuildTurnedImage(image);
    image.Thumb();
    ++mIndex;
}
