#include "model/project/HistoryBackgroundSave.h"

#include "core/log/AppLog.h"
#include "core/threads/SimpleLock.h"
#include "core/types/FException.h"
#include "model/project/Snapshot.h"
#include "persistence/engine/ClassMapping.h"
#include "persistence/engine/DatabaseAccess.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/engine/TransactionRecord.h"
#include "platform/MainThread.h"

#include <string>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

namespace History {

namespace {

// Leaves one level of a lock entered with TryEnter, on every path.
class TriedLock {
public:
    explicit TriedLock(SimpleLock& lock) : mLock(lock), mHeld(lock.TryEnter()) {}
    ~TriedLock() {
        if (mHeld)
            mLock.Leave();
    }
    TriedLock(const TriedLock&) = delete;
    TriedLock& operator=(const TriedLock&) = delete;
    bool Held() const { return mHeld; }

private:
    SimpleLock& mLock;
    bool mHeld;
};

// The databases the object is saved to: those of its graph's engine.
IDatabaseAccess& DatabasesOf(const std::shared_ptr<PersistentObject>& object) {
    return (object ? object->Engine() : PersistenceManager::OfObjectsInNoGraph()).Access();
}

std::filesystem::path ApplicationDatabaseFile(const std::shared_ptr<PersistentObject>& object) {
    try {
        if (const auto db = DatabasesOf(object).AppDataDb())
            return db->DatabaseFile();
    } catch (const FException&) {
        // No databases: the save finds none and says so.
    }
    return {};
}

} // namespace

struct BackgroundSaveThread::Written {
    struct Entry {
        std::string id;
        std::shared_ptr<PersistentObject> cachedCopy;
        std::shared_ptr<const TransactionRecord> origin;
    };

    // Filled on the main thread before the save is handed over.
    std::unordered_map<std::string, std::weak_ptr<PersistentObject>> live;
    std::unordered_map<std::string, std::shared_ptr<const TransactionRecord>> carried;
    // Filled by the worker once the save is committed.
    std::vector<Entry> snapshots;
    bool applied = false;

    // Main thread. A live object takes a snapshot only when what it has is older: a save that
    // began after this one (the main thread's, which waits for the worker) wrote later values.
    void Apply() {
        if (applied)
            return;
        applied = true;
        for (const auto& written : snapshots) {
            const auto found = live.find(written.id);
            if (found == live.end())
                continue;
            const auto object = found->second.lock();
            if (!object || object->Id().GuidString() != written.id)
                continue;
            const auto& origin = object->SnapshotOrigin();
            if (!origin || origin->Epoch() < written.origin->Epoch())
                object->SetSnapshot(written.cachedCopy, written.origin);
        }
    }
};

BackgroundSaveThread::BackgroundSaveThread(std::shared_ptr<PersistentObject> object)
    : Obj(std::move(object)), mName(kNamePrefix + std::to_string(sInstanceCount.fetch_add(1))),
      mWritten(std::make_shared<Written>()) {
    if (!Obj)
        return;
    mCopy = Snapshot::CopyTree(Obj);
    mCopy->SetProjectDb(Obj->ProjectDb());
    // The copy starts from the live objects' snapshots, so that rows unchanged since they were
    // stored are left alone.
    ForEachInGraph(Obj, [this](const std::shared_ptr<PersistentObject>& live) {
        mWritten->live.emplace(live->Id().GuidString(), live);
    });
    ForEachInGraph(mCopy, [this](const std::shared_ptr<PersistentObject>& copy) {
        const auto id = copy->Id().GuidString();
        if (const auto found = mWritten->live.find(id); found != mWritten->live.end()) {
            const auto live = found->second.lock();
            copy->SetSnapshot(live->CachedCopy(), live->SnapshotOrigin());
            mWritten->carried.emplace(id, live->SnapshotOrigin());
        }
    });
    if (!Obj->ProjectDb())
        return;
    try {
        mFile = DatabasesOf(Obj).ProjectDataFile();
    } catch (const FException&) {
        // No database yet: the save finds no file and says so.
    }
}

BackgroundSaveThread::~BackgroundSaveThread() {
    // The save reads this object's members: it must end before they go.
    if (mTicket)
        mTicket->Wait();
}

void BackgroundSaveThread::Run() {
    if (mTicket)
        return;
    const auto file = !Obj || Obj->ProjectDb() ? mFile : ApplicationDatabaseFile(Obj);
    mTicket = SaveWorker::For(file, DatabasesOf(Obj).Connections())
                  ->Enqueue(Obj ? Obj->Id().GuidString() : mName, [this] { Event_Run(); });
}

bool BackgroundSaveThread::IsRunning() const {
    return mTicket && !mTicket->Done();
}

void BackgroundSaveThread::Join() {
    if (!mTicket)
        return;
    mTicket->Wait();
    mWritten->Apply();
}

void BackgroundSaveThread::Event_Run() {
    if (!mCopy)
        return;
    try {
        if (mCopy->ProjectDb()) {
            SaveToProjectFile();
        } else {
            mCopy->Save(SaveFlags::Forward | SaveFlags::TryLock);
            NoteWritten();
        }
    } catch (const std::exception& error) {
        AppLog::Error(Obj, std::string("Background save failed: ") + error.what());
        // The live object still holds what the file refused: its save waits for the file as any
        // refused write of the main thread does.
        platform::PostToMainThread([object = Obj, file = mFile, failure = std::current_exception()] {
            try {
                std::rethrow_exception(failure);
            } catch (const FException& refused) {
                object->KeepRefusedSave(SaveFlags::Forward, file, refused);
            } catch (const std::exception&) {
                // Not a failure of the file: logged above.
            }
        });
    }
}

void BackgroundSaveThread::SaveToProjectFile() {
    std::error_code missing;
    if (mFile.empty() || !std::filesystem::exists(mFile, missing)) {
        AppLog::Error(Obj, "Background save skipped: the project database file is gone: " + mFile.string());
        return;
    }
    auto& access = DatabasesOf(Obj);
    // Taken without waiting: a busy database means another save is writing, and this one gives way.
    TriedLock lock(access.ProjDbLock());
    if (!lock.Held())
        return;
    DatabaseTransaction transaction(access.GetProjectDatabase(mFile, false));
    mCopy->Save(transaction.Database(), true);
    transaction.Commit();
    NoteWritten();
}

void BackgroundSaveThread::NoteWritten() {
    ForEachInGraph(mCopy, [this](const std::shared_ptr<PersistentObject>& copy) {
        const auto& origin = copy->SnapshotOrigin();
        // Only snapshots this save took; rows it left alone keep the live object's own.
        if (!origin || origin->GetOutcome() != TransactionRecord::Outcome::Committed)
            return;
        const auto id = copy->Id().GuidString();
        if (const auto carried = mWritten->carried.find(id);
            carried != mWritten->carried.end() && carried->second == origin)
            return;
        mWritten->snapshots.push_back({id, copy->CachedCopy(), origin});
    });
    if (!mWritten->snapshots.empty())
        SaveWorker::LeaveForMainThread([written = mWritten] { written->Apply(); });
}

} // namespace History
