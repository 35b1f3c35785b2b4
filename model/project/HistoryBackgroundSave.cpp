#include "model/project/HistoryBackgroundSave.h"

#include "core/log/AppLog.h"
#include "core/threads/SimpleLock.h"
#include "core/types/FException.h"
#include "model/project/Snapshot.h"
#include "persistence/engine/DatabaseAccess.h"
#include "persistence/engine/PersistenceManager.h"

#include <string>
#include <system_error>
#include <utility>

namespace History {

namespace {

std::string NextThreadName(std::atomic<std::int32_t>& count) {
    return BackgroundSaveThread::kNamePrefix + std::to_string(count.fetch_add(1));
}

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

} // namespace

BackgroundSaveThread::BackgroundSaveThread(std::shared_ptr<PersistentObject> object)
    : platform::Thread(NextThreadName(sInstanceCount)), Obj(std::move(object)) {
    if (!Obj)
        return;
    mCopy = Snapshot::CopyTree(Obj);
    mCopy->SetProjectDb(Obj->ProjectDb());
    if (!Obj->ProjectDb())
        return;
    try {
        mFile = DatabaseAccess().ProjectDataFile();
    } catch (const FException&) {
        // No database yet: the save finds no file and says so.
    }
}

BackgroundSaveThread::~BackgroundSaveThread() {
    // The body reads this object's members: it must end before they go.
    Join();
}

void BackgroundSaveThread::Run() {
    if (mStarted)
        return;
    mStarted = true;
    Start([this](std::stop_token) { Event_Run(); });
}

void BackgroundSaveThread::Event_Run() {
    if (!mCopy)
        return;
    try {
        if (mCopy->ProjectDb())
            SaveToProjectFile();
        else
            mCopy->Save(true, true);
    } catch (const std::exception& error) {
        AppLog::Error(Obj, std::string("Background save failed: ") + error.what());
    }
}

void BackgroundSaveThread::SaveToProjectFile() {
    std::error_code missing;
    if (mFile.empty() || !std::filesystem::exists(mFile, missing)) {
        AppLog::Error(Obj, "Background save skipped: the project database file is gone: " + mFile.string());
        return;
    }
    auto& access = DatabaseAccess();
    // Taken without waiting: a busy database means another save is writing, and this one gives way.
    TriedLock lock(access.ProjDbLock());
    if (!lock.Held())
        return;
    DatabaseTransaction transaction(access.GetProjectDatabase(mFile, false));
    mCopy->Save(transaction.Database(), true);
    transaction.Commit();
}

} // namespace History
