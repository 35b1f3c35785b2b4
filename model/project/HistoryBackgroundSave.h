#pragma once
// Saves one stored object, with its children, to its database on a background thread, and gives
// up at once when the database is busy.
//
// The thread never reads the live object: the constructor, on the main thread, takes a copy of
// the object's tree and notes which project file the object belongs to. The views go on editing
// the live object while the save runs, and a project opened meanwhile never receives the rows of
// the one before it. A failed save is logged; it never reaches the event loop.
#include "persistence/engine/PersistentObject.h"
#include "platform/Thread.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>

namespace History {

class BackgroundSaveThread : public platform::Thread {
public:
    inline static constexpr const char* kNamePrefix = "BackgroundSaveThread";

    // Prepares the save of the object as it stands now; main thread only.
    explicit BackgroundSaveThread(std::shared_ptr<PersistentObject> object);
    ~BackgroundSaveThread() override;

    // Starts the save on the background thread; a thread saves once.
    void Run();
    bool IsRunning() const { return GetState() == State::Running; }

    // The object to save, held for as long as the thread object exists.
    const std::shared_ptr<PersistentObject> Obj;

    // Number of save threads made in this run.
    static std::int32_t InstanceCount() { return sInstanceCount.load(); }

protected:
    // Saves the copy with its children in one transaction on the noted file, when that file's
    // lock is free at once; otherwise writes nothing.
    virtual void Event_Run();

private:
    void SaveToProjectFile();

    std::shared_ptr<PersistentObject> mCopy;
    // The project file the object belonged to when the save was asked for; empty for objects of
    // the application database.
    std::filesystem::path mFile;
    bool mStarted = false;

    inline static std::atomic<std::int32_t> sInstanceCount{0};
};

} // namespace History
