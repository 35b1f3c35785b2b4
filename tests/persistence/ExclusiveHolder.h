#pragma once
// Another connection of this program, on a thread of its own, holding a database file in an
// exclusive transaction until released (or until it goes).
#include "platform/Thread.h"
#include "platform/db/SQLiteDatabase.h"
#include "support/StorageWiring.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>

namespace fixtures {

class ExclusiveHolder {
public:
    ExclusiveHolder(const std::filesystem::path& file, const std::string& key) : mThread("ExclusiveHolder") {
        mThread.Start([this, file, key](std::stop_token) {
            platform::SQLiteDatabase db(testsupport::Connections(), file, key);
            const bool held = db.Connect() && db.BeginTransaction();
            std::unique_lock lock(mMutex);
            mHeld = held;
            mReady = true;
            mChanged.notify_all();
            mChanged.wait(lock, [this] { return mReleaseRequested; });
            db.Rollback();
            db.Close();
            mHeld = false;
            mChanged.notify_all();
        });
        std::unique_lock lock(mMutex);
        mChanged.wait(lock, [this] { return mReady; });
        EXPECT_TRUE(mHeld);
    }
    ~ExclusiveHolder() {
        Release();
        mThread.Join();
    }
    void Release() {
        std::unique_lock lock(mMutex);
        mReleaseRequested = true;
        mChanged.notify_all();
        mChanged.wait(lock, [this] { return !mHeld; });
    }

private:
    std::mutex mMutex;
    std::condition_variable mChanged;
    bool mReady = false;
    bool mHeld = false;
    bool mReleaseRequested = false;
    platform::Thread mThread;
};

} // namespace fixtures
