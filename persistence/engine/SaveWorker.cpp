#include "persistence/engine/SaveWorker.h"

#include "core/log/AppLog.h"
#include "platform/MainThread.h"
#include "platform/Memory.h"
#include "platform/Thread.h"
#include "platform/db/SqlConnectionPool.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <map>
#include <utility>
#include <vector>

namespace {

std::atomic<std::int32_t> sWorkerCount{0};
thread_local bool tOnWorker = false;

// Saves asked for without a file (no database yet) share the worker of the empty path.
std::filesystem::path Normalised(const std::filesystem::path& file) {
    return file.empty() ? file : std::filesystem::absolute(file).lexically_normal();
}

struct Registry {
    std::mutex mutex;
    std::map<std::filesystem::path, std::shared_ptr<SaveWorker>> workers;
};

Registry& Workers() {
    static Registry registry;
    return registry;
}

struct LeftWork {
    std::mutex mutex;
    std::vector<std::function<void()>> work;
};

LeftWork& Left() {
    static LeftWork left;
    return left;
}

} // namespace

bool SaveWorker::Ticket::Done() const {
    std::lock_guard guard(mMutex);
    return mDone;
}

void SaveWorker::Ticket::Wait() const {
    std::unique_lock lock(mMutex);
    mFinished.wait(lock, [this] { return mDone; });
}

void SaveWorker::Ticket::Finish() {
    {
        std::lock_guard guard(mMutex);
        mDone = true;
    }
    mFinished.notify_all();
}

std::shared_ptr<SaveWorker> SaveWorker::For(const std::filesystem::path& file,
                                            std::shared_ptr<platform::SqlConnectionPool> connections) {
    auto normal = Normalised(file);
    auto& registry = Workers();
    std::lock_guard guard(registry.mutex);
    auto& worker = registry.workers[normal];
    if (!worker)
        worker = std::make_shared<SaveWorker>(std::move(normal), std::move(connections));
    return worker;
}

void SaveWorker::WaitUntilIdle(const std::filesystem::path& file) {
    if (tOnWorker)
        return;
    std::shared_ptr<SaveWorker> worker;
    {
        auto& registry = Workers();
        std::lock_guard guard(registry.mutex);
        if (registry.workers.empty())
            return;
        if (auto found = registry.workers.find(Normalised(file)); found != registry.workers.end())
            worker = found->second;
    }
    if (worker)
        worker->WaitUntilIdle();
}

void SaveWorker::StopAll() {
    std::map<std::filesystem::path, std::shared_ptr<SaveWorker>> workers;
    {
        auto& registry = Workers();
        std::lock_guard guard(registry.mutex);
        workers.swap(registry.workers);
    }
    for (const auto& [file, worker] : workers)
        worker->WaitUntilIdle();
}

bool SaveWorker::OnWorkerThread() {
    return tOnWorker;
}

void SaveWorker::LeaveForMainThread(std::function<void()> work) {
    {
        auto& left = Left();
        std::lock_guard guard(left.mutex);
        left.work.push_back(std::move(work));
    }
    platform::PostToMainThread([] { RunLeftWork(); });
}

void SaveWorker::RunLeftWork() {
    std::vector<std::function<void()>> work;
    {
        auto& left = Left();
        std::lock_guard guard(left.mutex);
        work.swap(left.work);
    }
    for (const auto& item : work)
        platform::CallGuarded(item);
}

SaveWorker::SaveWorker(std::filesystem::path file, std::shared_ptr<platform::SqlConnectionPool> connections,
                       std::chrono::milliseconds cacheKeptWhileIdle)
    : mFile(std::move(file)), mConnections(std::move(connections)), mCacheKeptWhileIdle(cacheKeptWhileIdle),
      mThread(std::make_unique<platform::Thread>(kNamePrefix + std::to_string(sWorkerCount.fetch_add(1)))) {
    mThread->Start([this](std::stop_token) { Run(); });
}

SaveWorker::~SaveWorker() {
    Stop();
}

const std::string& SaveWorker::ThreadName() const {
    return mThread->DebugIdentifier();
}

std::shared_ptr<SaveWorker::Ticket> SaveWorker::Enqueue(const std::string& key, Work work) {
    std::shared_ptr<Ticket> ticket;
    {
        std::lock_guard guard(mMutex);
        if (auto waiting =
                std::find_if(mQueue.begin(), mQueue.end(), [&](const Job& job) { return job.key == key; });
            waiting != mQueue.end()) {
            waiting->work = std::move(work);
            ticket = waiting->ticket;
        } else {
            ticket = std::make_shared<Ticket>();
            mQueue.push_back({key, std::move(work), ticket});
        }
    }
    mChanged.notify_all();
    return ticket;
}

void SaveWorker::WaitUntilIdle() {
    std::unique_lock lock(mMutex);
    mChanged.wait(lock, [this] { return (mQueue.empty() && !mRunning) || mStopping; });
}

void SaveWorker::Run() {
    tOnWorker = true;
    std::unique_lock lock(mMutex);
    bool ranSinceRelease = false;
    const auto wanted = [this] { return !mQueue.empty() || mStopping; };
    while (true) {
        if (!ranSinceRelease) {
            mChanged.wait(lock, wanted);
        } else if (!mChanged.wait_for(lock, mCacheKeptWhileIdle, wanted)) {
            ranSinceRelease = false;
            lock.unlock();
            ReleaseMemory();
            lock.lock();
            continue;
        }
        if (mStopping)
            break;
        ranSinceRelease = true;
        Job job = std::move(mQueue.front());
        mQueue.pop_front();
        mRunning = true;
        lock.unlock();
        try {
            job.work();
        } catch (const std::exception& error) {
            AppLog::Error("SaveWorker", std::string("Background save failed: ") + error.what());
        } catch (...) {
            AppLog::Error("SaveWorker", "Background save failed");
        }
        job.work = nullptr; // what it holds goes outside the lock
        job.ticket->Finish();
        lock.lock();
        mRunning = false;
        mChanged.notify_all();
    }
    // Saves that will never run must not be waited for.
    for (auto& job : mQueue)
        job.ticket->Finish();
    mQueue.clear();
}

void SaveWorker::ReleaseMemory() {
    // Only worth the allocator's few milliseconds when the caches held something.
    if (mConnections->ReleaseConnectionCachesOfThisThread() > 0)
        platform::ReturnFreedMemory();
}

void SaveWorker::Stop() {
    {
        std::lock_guard guard(mMutex);
        mStopping = true;
    }
    mChanged.notify_all();
    mThread.reset(); // waits for the save that runs
}
