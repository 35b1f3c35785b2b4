// The metadata tasks: one reader and one writer, fed in batches, working on copies on their own
// thread and changing records only on the main thread.
#include "PageFixtures.h"

#include "model/ImageTasks.h"
#include "model/ProjectManager.h"
#include "platform/MainThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>

using namespace pagefixtures;

namespace {

class ImageTasksTest : public ModelTest {
protected:
    ~ImageTasksTest() override {
        ProjectManager::Reset(); // the tasks end before the services go
        ProjectImageFiles::Register({});
    }

    // Lets the reader go on only once the test opens the gate.
    void Gate() {
        std::unique_lock lock(mutex);
        opened.wait(lock, [&] { return open; });
    }
    void Open() {
        {
            std::lock_guard guard(mutex);
            open = true;
        }
        opened.notify_all();
    }

    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
};

TEST_F(ImageTasksTest, OneReaderWorksThroughItsBatchesAndRatesOnlyOnTheMainThread) {
    std::mutex readMutex;
    std::map<std::string, std::int32_t> ratings{{"/shoot/a.jpg", 2}, {"/shoot/gone.jpg", 5}};
    int reads = 0;
    std::atomic<bool> readOnMainThread{false};
    ProjectImageFiles::Services services;
    services.ReadXmp = [&](const std::string& path) -> std::optional<ProjectImageFiles::XmpFields> {
        Gate();
        readOnMainThread = readOnMainThread || platform::IsMainThread();
        std::lock_guard guard(readMutex);
        ++reads;
        const auto found = ratings.find(path);
        if (found == ratings.end())
            return std::nullopt; // unreadable
        return ProjectImageFiles::XmpFields{found->second, {}};
    };
    ProjectImageFiles::Register(services);
    auto& manager = ProjectManager::Instance();
    const auto a = MakeImage(10, 10, nullptr, "/shoot/a.jpg");
    const auto b = MakeImage(10, 10, nullptr, "/shoot/unreadable.jpg");
    b->SetRating(1);
    auto gone = MakeImage(10, 10, nullptr, "/shoot/gone.jpg");

    manager.ReadImageMetaData({a});
    const auto reader = manager.MetaDataReader;
    manager.ReadImageMetaData({b, gone});
    EXPECT_EQ(manager.MetaDataReader, reader) << "requests wait in the one reader's queue";
    manager.Images.pop_back();
    gone.reset(); // the record goes before its result arrives
    Open();
    ASSERT_TRUE(platform::RunEventsUntil(
        [&] {
            std::lock_guard guard(readMutex);
            return reads == 3;
        },
        std::chrono::seconds(5)));
    platform::RunEventsFor(std::chrono::milliseconds(50));
    EXPECT_FALSE(readOnMainThread);
    EXPECT_EQ(a->Rating(), 2);
    EXPECT_EQ(b->Rating(), 1) << "an unreadable file changes nothing";

    // A batch queued after the reader has run dry starts it again.
    {
        std::lock_guard guard(readMutex);
        ratings["/shoot/a.jpg"] = 4;
    }
    manager.ReadImageMetaData({a});
    ASSERT_TRUE(platform::RunEventsUntil([&] { return a->Rating() == 4; }, std::chrono::seconds(5)));
    EXPECT_EQ(manager.MetaDataReader, reader);
}

TEST_F(ImageTasksTest, TheWriterWritesTheRatingTheImageHadWhenQueued) {
    std::mutex writeMutex;
    std::vector<std::pair<std::string, std::int32_t>> written;
    ProjectImageFiles::Services services;
    services.WriteXmpRating = [&](const std::string& path, std::int32_t rating) {
        Gate();
        std::lock_guard guard(writeMutex);
        written.emplace_back(path, rating);
        return !path.ends_with("locked.jpg");
    };
    ProjectImageFiles::Register(services);
    const auto a = MakeImage(10, 10, nullptr, "/shoot/a.jpg");
    const auto locked = MakeImage(10, 10, nullptr, "/shoot/locked.jpg");
    a->SetRating(3);
    ProjectManager::Instance().WriteImageMetaData({a, locked});
    a->SetRating(5); // after queueing: the next request writes it
    Open();
    ASSERT_TRUE(platform::RunEventsUntil(
        [&] {
            std::lock_guard guard(writeMutex);
            return written.size() == 2;
        },
        std::chrono::seconds(5)));
    EXPECT_EQ(written[0], (std::pair<std::string, std::int32_t>{"/shoot/a.jpg", 3}));
    ASSERT_TRUE(platform::RunEventsUntil(
        [&] { return LinesContaining("Could not write rating data to ") == 1; }, std::chrono::seconds(5)));
}

} // namespace
