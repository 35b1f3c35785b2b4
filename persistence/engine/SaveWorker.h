#pragma once
// One long-lived thread per database file that runs the saves handed to it in the background,
// one at a time, in the order they were asked for.
//
// Connections are kept per thread and opening one derives the database key again, which is slow
// by design: a thread per save would pay for it every time, the worker pays once. Saves come in
// under a key (the Id of the object saved); one still waiting when a newer one with the same key
// comes in gives its place in the queue to the newer one, which then answers for both.
//
// Order: a transaction that any other thread begins on the file first waits until the worker has
// nothing left to run (PersistenceManager calls WaitUntilIdle), so saves reach the file in the
// order their states were taken and a background save never lands over a later one. A thread
// that holds the file's lock already does not wait: the worker's saves give way to it.
//
// Memory: the worker's connection keeps the pages of one save for the next (see SqlConnection),
// up to 32 MB after a large save or an import. Saves come in bursts (an import's batches, an
// edit's background saves), so once the worker has had nothing to run for a while it gives that
// cache and the memory its thread freed back; the next save reads its pages from the file again.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace platform {
class SqlConnectionPool;
class Thread;
} // namespace platform

class SaveWorker {
public:
    using Work = std::function<void()>;

    inline static constexpr const char* kNamePrefix = "SaveWorker";

    // Follows one save asked for: done once it ran, or once the newer save that took its place
    // ran, or once the worker stopped without running it.
    class Ticket {
    public:
        bool Done() const;
        void Wait() const;

    private:
        friend class SaveWorker;
        void Finish();

        mutable std::mutex mMutex;
        mutable std::condition_variable mFinished;
        bool mDone = false;
    };

    // The worker of the database file, made (with its thread) on first use. Its saves take their
    // connections from `connections`, the pool of the engine that asks first, and its thread at rest
    // gives their caches back there.
    static std::shared_ptr<SaveWorker> For(const std::filesystem::path& file,
                                           std::shared_ptr<platform::SqlConnectionPool> connections);
    // Waits until the file's worker, if it has one, has nothing left to run. Returns at once on a
    // worker's own thread (its saves would wait for themselves).
    static void WaitUntilIdle(const std::filesystem::path& file);
    // Runs what every worker still has queued, then ends their threads (tests, the program's end).
    static void StopAll();
    // Whether the calling thread is a save worker's.
    static bool OnWorkerThread();

    // Work that a save leaves for the main thread (the live objects taking the snapshots it
    // wrote), called by the save before it ends. It runs on the main thread before the next
    // transaction that thread begins (RunLeftWork), or from its event loop, whichever comes
    // first, so that no save of the main thread decides on what the background save changed
    // before it is known.
    static void LeaveForMainThread(std::function<void()> work);
    // Main thread: runs the work left so far.
    static void RunLeftWork();

    // How long the worker keeps its cache with nothing to run.
    inline static constexpr std::chrono::milliseconds kCacheKeptWhileIdle{1000};

    SaveWorker(std::filesystem::path file, std::shared_ptr<platform::SqlConnectionPool> connections,
               std::chrono::milliseconds cacheKeptWhileIdle = kCacheKeptWhileIdle);
    ~SaveWorker(); // ends the thread after the save it runs; saves still waiting are not run
    SaveWorker(const SaveWorker&) = delete;
    SaveWorker& operator=(const SaveWorker&) = delete;

    const std::filesystem::path& File() const { return mFile; }
    // The name of the worker's thread, unique in the run.
    const std::string& ThreadName() const;

    // Queues the work under the key, in place of work of the same key still waiting. The work
    // runs on the worker's thread; what it raises is logged and goes no further.
    std::shared_ptr<Ticket> Enqueue(const std::string& key, Work work);
    // Returns when nothing is queued or running.
    void WaitUntilIdle();

private:
    struct Job {
        std::string key;
        Work work;
        std::shared_ptr<Ticket> ticket;
    };

    void Run();
    void Stop();
    // On the worker's thread, without its lock held.
    void ReleaseMemory();

    std::filesystem::path mFile;
    std::shared_ptr<platform::SqlConnectionPool> mConnections;
    std::chrono::milliseconds mCacheKeptWhileIdle;
    std::unique_ptr<platform::Thread> mThread;
    std::mutex mMutex;
    std::condition_variable mChanged;
    std::deque<Job> mQueue;
    bool mRunning = false; // a job is being run
    bool mStopping = false;
};
