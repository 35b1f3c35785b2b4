#include "persistence/engine/ImageRecordReaders.h"

#include "core/log/AppLog.h"
#include "persistence/engine/DatabaseAccess.h"
#include "platform/MainThread.h"
#include "platform/Thread.h"
#include "platform/db/SQLiteDatabase.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <string>

namespace {

constexpr const char* kImageRecordReadersSender = "ImageRecordReaders";

} // namespace

ImageRecordReaders::ImageRecordReaders(Databases databases, std::filesystem::path file, std::size_t count)
    : mDatabases(std::move(databases)), mFile(std::move(file)) {
    // Thread names are unique in the run: the readers prepared for one file may live beside those
    // of another file's read.
    static std::atomic<unsigned> made{0};
    const std::string name = "ImageRecordReader" + std::to_string(++made) + ".";
    for (std::size_t i = 0; i < count; ++i) {
        auto& thread =
            mThreads.emplace_back(std::make_unique<platform::Thread>(name + std::to_string(i + 1)));
        thread->Start([this, i](std::stop_token) { Serve(i); });
    }
}

ImageRecordReaders::~ImageRecordReaders() {
    Wait();
    {
        const std::lock_guard lock(mMutex);
        mStopping = true;
    }
    mChanged.notify_all();
    for (const auto& thread : mThreads)
        thread->Join();
}

void ImageRecordReaders::Start(Work work, std::size_t readers) {
    Wait();
    {
        const std::lock_guard lock(mMutex);
        mWork = std::move(work);
        mWanted = std::min(readers, mThreads.size());
        mBusy = mWanted;
        ++mGeneration;
    }
    mChanged.notify_all();
}

void ImageRecordReaders::Wait() {
    std::unique_lock lock(mMutex);
    mChanged.wait(lock, [this] { return mBusy == 0; });
}

void ImageRecordReaders::Serve(std::size_t index) {
    // A reader that cannot reach the file leaves its share to the caller, who reads what no
    // reader read.
    std::shared_ptr<platform::SQLiteDatabase> own;
    bool connected = false;
    try {
        own = mDatabases().GetProjectDatabase(mFile, true);
        connected = own && own->Connect();
    } catch (const std::exception& error) {
        AppLog::Error(kImageRecordReadersSender,
                      std::string("Could not reach the image records: ") + error.what());
    }
    std::size_t seen = 0;
    for (;;) {
        Work work;
        {
            std::unique_lock lock(mMutex);
            mChanged.wait(lock, [&] { return mStopping || mGeneration != seen; });
            if (mGeneration == seen)
                return; // stopping, and nothing handed over is left
            seen = mGeneration;
            if (index >= mWanted)
                continue;
            work = mWork;
        }
        // Reported as any thread's would be; the work is done either way, and the caller reads
        // what this reader did not.
        if (connected)
            platform::CallGuarded([&] { work(*own); });
        {
            const std::lock_guard lock(mMutex);
            --mBusy;
        }
        mChanged.notify_all();
    }
}
