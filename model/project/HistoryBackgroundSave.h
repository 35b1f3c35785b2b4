#pragma once
// Saves one stored object, with its children and what it holds that is stored elsewhere but goes
// with its state (a page's look, kept with its sub-project), to its database in the background,
// and gives up at once when the database is busy.
//
// The save never reads the live object: the constructor, on the main thread, takes a copy of
// the object's tree with the snapshots of what is stored, and notes the storage engine of the
// object's graph (PersistentObject::Engine, the one it was made with) and which
// database file of it the object belongs to. The views go on editing the live object while the save runs, and
// a project opened meanwhile never receives the rows of the one before it. A save the file refuses is logged
// and kept on the main thread as a save of the live object (PersistentObject::KeepRefusedSave),
// which PendingWrites makes once the file takes it; it never reaches the event loop.
//
// The save runs on the file's SaveWorker, the one long-lived thread that saves to that file, so
// the connection and its key are not opened anew for every save; a save of the same object
// still waiting there is replaced by this one. Rows the copy holds unchanged since they were
// stored are left alone. Once a save is committed the live objects take the snapshots of what
// it wrote, on the main thread (in Join, or before that thread's next transaction, or from its
// event loop, whichever comes first): a later save must never take a row for unchanged when it
// holds a state the live object has left.
#include "persistence/engine/PersistentObject.h"
#include "persistence/engine/SaveWorker.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace History {

class BackgroundSaveThread {
public:
    inline static constexpr const char* kNamePrefix = "BackgroundSaveThread";

    // Prepares the save of the object as it stands now; main thread only.
    explicit BackgroundSaveThread(std::shared_ptr<PersistentObject> object);
    // Waits for the save when it was handed over.
    virtual ~BackgroundSaveThread();
    BackgroundSaveThread(const BackgroundSaveThread&) = delete;
    BackgroundSaveThread& operator=(const BackgroundSaveThread&) = delete;

    // "BackgroundSaveThread" followed by the number of saves prepared before it in the run.
    const std::string& DebugIdentifier() const { return mName; }
    // Hands the save to the worker of the noted file; a save is handed over once. Without an object
    // nothing is handed over.
    void Run();
    // Handed over and not yet done.
    bool IsRunning() const;
    // Main thread: waits for the save to end, then gives the live objects the snapshots of what
    // it wrote.
    void Join();

    // The object to save, held for as long as the save object exists.
    const std::shared_ptr<PersistentObject> Obj;

    // Number of saves prepared in this run.
    static std::int32_t InstanceCount() { return sInstanceCount.load(); }

protected:
    // Runs on the worker: saves the copy with its children in one transaction on the noted file,
    // when that file's lock is free at once; otherwise writes nothing.
    virtual void Event_Run();

private:
    struct Written;

    void SaveToProjectFile();
    // Notes the snapshots the save wrote, for the live objects to take.
    void NoteWritten();

    std::string mName;
    // The engine of the object's graph, which the save writes through.
    PersistenceManager* mEngine = nullptr;
    std::shared_ptr<PersistentObject> mCopy;
    // The project file the object belonged to when the save was asked for; empty for objects of
    // the application database.
    std::filesystem::path mFile;
    // What the live objects take once the save is committed; shared with the work posted to the
    // main thread, which may run after this object is gone.
    std::shared_ptr<Written> mWritten;
    std::shared_ptr<SaveWorker::Ticket> mTicket;

    inline static std::atomic<std::int32_t> sInstanceCount{0};
};

} // namespace History
