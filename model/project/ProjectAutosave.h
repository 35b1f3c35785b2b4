#pragma once
// The open project's save every five minutes: a repeating timer from its creation, which an
// export pauses while it must not be interrupted by a save. Main thread only.
#include "platform/Timer.h"

#include <functional>

class ProjectAutosave {
public:
    inline static constexpr int kPeriod = 300000;

    // `save` runs at each tick.
    explicit ProjectAutosave(std::function<void()> save);
    ProjectAutosave(const ProjectAutosave&) = delete;
    ProjectAutosave& operator=(const ProjectAutosave&) = delete;

    const platform::Timer& Timer() const { return mTimer; }

    // Switches the autosave off for its lifetime and then back to the mode it found, however
    // the scope is left.
    class Pause {
    public:
        explicit Pause(ProjectAutosave& autosave);
        ~Pause();
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;

    private:
        ProjectAutosave& mAutosave;
        platform::Timer::Mode mMode;
    };
    [[nodiscard]] Pause Paused() { return Pause(*this); }

private:
    platform::Timer mTimer;
};
