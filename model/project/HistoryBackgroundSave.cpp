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

#include <algorithm>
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

// The objects the graph's copy holds that are stored elsewhere and go with its state (a page's
// look, kept with its sub-project): a save that protects the graph against a kill writes them
// too, or a page saved alone would come back naming a look its file never held.
std::vector<std::shared_ptr<PersistentObject>> KeptElsewhere(const std::shared_ptr<PersistentObject>& root) {
    std::vector<std::shared_ptr<PersistentObject>> inGraph;
    ForEachInGraph(root, [&](const std::shared_ptr<PersistentObject>& object) { inGraph.push_back(object); });
    std::vector<std::shared_ptr<PersistentObject>> held;
    for (const auto& object : inGraph)
        for (const auto* property : object->GetTypeInfo().GetProperties()) {
            if (!property->AttributeIsTrue("historyChild"))
                continue;
            auto kept = StoredChild(property->Value(*object), *property);
            // A look without an Id (the brander's stand-in for no look) or stored nowhere has no row.
            if (!kept || kept->Id().IsEmpty() || !kept->HasEngine())
                continue;
            const auto same = [&](const auto& other) { return other->Id() == kept->Id(); };
            if (std::none_of(inGraph.begin(), inGraph.end(), same) &&
                std::none_of(held.begin(), held.end(), same))
                held.push_back(std::move(kept));
        }
    return held;
}

std::filesystem::path ApplicationDatabaseFile(PersistenceManager& engine) {
    try {
        if (const auto db = engine.Access().AppDataDb())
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
    // Read here, on the main thread: the worker saves through the engine the object had then.
    mEngine = &Obj->Engine();
    mCopy = Snapshot::CopyTree(Obj);
    // The copy is written where the object is stored; its children take its engine as it saves them.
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
        mFile = mEngine->Access().ProjectDataFile();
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
    // Without an object there is nothing to save, and no engine to save it through.
    if (mTicket || !Obj)
        return;
    const auto file = Obj->ProjectDb() ? mFile : ApplicationDatabaseFile(*mEngine);
    mTicket = SaveWorker::For(file, mEngine->Access().Connections())->Enqueue(Obj->Id().GuidString(), [this] {
        Event_Run();
    });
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
    auto& access = mEngine->Access();
    // Taken without waiting: a busy database means another save is writing, and this one gives way.
    TriedLock lock(access.ProjDbLock());
    if (!lock.Held())
        return;
    DatabaseTransaction transaction(*mEngine, access.GetProjectDatabase(mFile, false));
    mCopy->Save(transaction.Database(), true);
    for (const auto& kept : KeptElsewhere(mCopy))
        if (kept->ProjectDb())
            kept->Save(transaction.Database(), true);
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
