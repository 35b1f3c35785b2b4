#include "model/project/ProjectAutosave.h"

#include <utility>

ProjectAutosave::ProjectAutosave(std::function<void()> save) {
    mTimer.SetAction(std::move(save));
    mTimer.SetPeriod(kPeriod);
    mTimer.SetMode(platform::Timer::Mode::Multiple);
}

ProjectAutosave::Pause::Pause(ProjectAutosave& autosave)
    : mAutosave(autosave), mMode(autosave.mTimer.GetMode()) {
    mAutosave.mTimer.SetMode(platform::Timer::Mode::Off);
}

ProjectAutosave::Pause::~Pause() {
    mAutosave.mTimer.SetMode(mMode);
}
