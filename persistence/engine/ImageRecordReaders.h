#pragma once
// Threads that read a project file's image records beside the thread that asked for them, each on
// a read-only connection of its own. A connection takes a few milliseconds to open (the file's
// key and schema), and the threads open theirs as they start: made as the open of a project
// begins, the readers are ready when its images are read, instead of opening their connections
// while the calling thread reads alone.
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {
class SQLiteDatabase;
class Thread;
} // namespace platform

class IDatabaseAccess;

class ImageRecordReaders {
public:
    using Work = std::function<void(platform::SQLiteDatabase&)>;

    // The databases of the engine the readers work for (PersistenceManager::Access); raises when
    // it has none.
    using Databases = std::function<IDatabaseAccess&()>;
    // `count` threads, each opening a read-only connection to `file` through the databases.
    ImageRecordReaders(Databases databases, std::filesystem::path file, std::size_t count);
    // Waits for the work handed over, then ends the threads.
    ~ImageRecordReaders();
    ImageRecordReaders(const ImageRecordReaders&) = delete;
    ImageRecordReaders& operator=(const ImageRecordReaders&) = delete;

    const std::filesystem::path& File() const { return mFile; }
    std::size_t Count() const { return mThreads.size(); }
    // Hands `work` to `readers` of the threads (all of them at most), each running it once with
    // its connection; one whose connection did not open leaves it. Work handed over before is
    // waited for first.
    void Start(Work work, std::size_t readers);
    // Returns once every thread has done the work handed to it.
    void Wait();

private:
    void Serve(std::size_t index);

    Databases mDatabases;
    const std::filesystem::path mFile;
    std::mutex mMutex;
    std::condition_variable mChanged;
    Work mWork;
    std::size_t mWanted = 0;     // the threads, from the first, that run the current work
    std::size_t mGeneration = 0; // counts the works handed over
    std::size_t mBusy = 0;       // of the current work's threads, those still running it
    bool mStopping = false;
    // Last, so that they end before what they work with.
    std::vector<std::unique_ptr<platform::Thread>> mThreads;
};
