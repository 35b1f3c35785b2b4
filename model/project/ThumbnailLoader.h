#pragma once
// Reads the thumbnails of the project's images while the interface goes on running.
//
// Start turns the timer on. Its first tick starts reader threads, which read the stored
// thumbnails of the project file page by page with each record's file and stored size, and
// worker threads, one per core, which look up each record's file as the pages come: the open that starts it
// returns, and the window that shows the project is made, before any of that takes the cores. Each later tick
// of a 15 ms timer then hands the stored thumbnails, still encoded, to their images in list order, from the
// first image on, for at most kTickBudget; the timer switches itself off at the first tick that
// finds no image left. Until the first image has its thumbnail the timer ticks every
// kFirstPeriod, so that it shows as soon as its worker has looked up its file. An image the query
// did not cover (added to the list afterwards, or no project file to read) reads its own
// thumbnail, one such image per tick.
//
// Main thread only. The threads take the records' paths and sizes from the file's rows and never
// touch a record.
#include "platform/Timer.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>

class PersistenceManager;
class ProjectImages;

class ThumbnailLoader {
public:
    inline static constexpr int kPeriod = 15;
    inline static constexpr int kFirstPeriod = 1;
    // How long one tick may spend handing over thumbnails, so that no tick holds up the interface.
    inline static constexpr std::chrono::milliseconds kTickBudget{8};

    // The timer runs from the start; its first tick with no image left switches it off.
    // The stored thumbnails are read through `records`.
    ThumbnailLoader(const ProjectImages& images, PersistenceManager& records);
    // Stops the workers and waits for them.
    ~ThumbnailLoader();
    ThumbnailLoader(const ThumbnailLoader&) = delete;
    ThumbnailLoader& operator=(const ThumbnailLoader&) = delete;

    const platform::Timer& Timer() const { return mTimer; }
    // From the first image: the index to 0, the workers of an earlier start stopped, and the timer
    // on, at kFirstPeriod; its first tick reads the stored thumbnails of the list and hands them to
    // new workers.
    void Start();
    // The timer off and the index back to 0; the workers are stopped and waited for, and what
    // they read is dropped.
    void Stop();

    // While held, the reading a start leaves to the first tick waits (the ticks go at kPeriod):
    // the window showing a project just opened holds it until its first frame of the project is
    // on the screen, so that the readers and workers do not take the cores from that frame (the
    // window reads the thumbnails of its first screenful itself). Releasing starts what waits at
    // the next tick. A hold outlasts Start and Stop.
    void Hold() { mHeld = true; }
    void Release();
    bool Held() const { return mHeld; }

    // The index of the next image whose thumbnail is handed over or read.
    std::int32_t Index() const { return mIndex; }
    void SetIndex(std::int32_t index) { mIndex = index; }

    // Threads of the current start still reading or decoding.
    std::size_t RunningDecoders() const;

private:
    class Decoding;

    // What Start leaves to the first tick: the reading and the workers begin there.
    void StartReading();
    void ThumbLoadTimerAction();
    // One tick's work: the thumbnails ready handed over in list order, for at most kTickBudget.
    void HandOverReady();

    const ProjectImages& mImages;
    PersistenceManager& mRecords;
    platform::Timer mTimer;
    std::int32_t mIndex = 0;
    std::unique_ptr<Decoding> mDecoding;
    bool mStartPending = false;
    bool mHeld = false;
};
