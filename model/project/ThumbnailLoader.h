#pragma once
// Reads the thumbnails of the project's images while the interface goes on running: one image
// per tick of a 15 ms timer, from the first image on, switching itself off when none is left.
// Main thread only.
#include "platform/Timer.h"

#include <cstdint>

class ProjectImages;

class ThumbnailLoader {
public:
    inline static constexpr int kPeriod = 15;

    // The timer runs from the start; its first tick with no image left switches it off.
    explicit ThumbnailLoader(const ProjectImages& images);
    ThumbnailLoader(const ThumbnailLoader&) = delete;
    ThumbnailLoader& operator=(const ThumbnailLoader&) = delete;

    const platform::Timer& Timer() const { return mTimer; }
    // From the first image: the index to 0 and the timer on.
    void Start();
    // The timer off and the index back to 0.
    void Stop();

    // The index of the next image whose thumbnail is read.
    std::int32_t Index() const { return mIndex; }
    void SetIndex(std::int32_t index) { mIndex = index; }

private:
    void ThumbLoadTimerAction();

    const ProjectImages& mImages;
    platform::Timer mTimer;
    std::int32_t mIndex = 0;
};
