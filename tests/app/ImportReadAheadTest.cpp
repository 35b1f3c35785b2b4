// The import's reads ahead: started in the order asked on several threads, within their memory
// budget, and handed over, dropped or left unstarted as the run takes or forgets them.
#include "app/ImportReadAhead.h"
#include "platform/Picture.h"
#include "platform/Thread.h"
#include "support/CoresNarrowed.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using ImportWindow::ImportReadAhead;

class ImportReadAheadTest : public testing::Test {
protected:
    std::vector<platform::FolderItem> Files(int count) {
        std::vector<platform::FolderItem> files;
        for (int i = 0; i < count; ++i) {
            const auto path = home.Root() / ("IMG_" + std::to_string(i) + ".jpg");
            std::ofstream(path) << std::string(100, 'x');
            files.emplace_back(path);
        }
        return files;
    }
    // What a finished read holds.
    enum class Holds { Nothing, AllItMay };
    // A reader that notes the order reads start in and how many run at once, each read taking a
    // while; it reads nothing and answers a photograph of the file's index as its width, holding
    // nothing or, as a photograph decoded at the largest size the budget counts on, all that a
    // read in hand may take (pixels it never touches, which cost no memory).
    ImportReadAhead::Reader Reader(Holds holds = Holds::Nothing) {
        return [this, holds](const platform::FolderItem& file) {
            {
                std::lock_guard lock(mutex);
                started.push_back(file.Name());
            }
            const int now = ++running;
            int seen = mostRunning.load();
            while (now > seen && !mostRunning.compare_exchange_weak(seen, now)) {
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
            --running;
            ImportWindow::ReadPhoto photo;
            photo.File.OriginalWidth = std::stoi(file.Name().substr(4));
            if (holds == Holds::AllItMay) {
                photo.File.Proxy =
                    platform::Picture::CreateUnfilled(ImageHelper::kProxySize, 2 * ImageHelper::kProxySize);
                photo.File.XMPData.assign(static_cast<std::size_t>(file.Length()), 'x');
            }
            return ImportReadAhead::FileRead(std::move(photo));
        };
    }
    // Takes the file's read, waiting for it.
    static ImportReadAhead::FileRead Take(ImportReadAhead& reads, const platform::FolderItem& file) {
        for (;;) {
            if (auto read = reads.TakeIfDone(file.NativePath()))
                return std::move(*read);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    testsupport::TempHome home;
    std::mutex mutex;
    std::vector<std::string> started;
    std::atomic<int> running{0};
    std::atomic<int> mostRunning{0};
};

TEST_F(ImportReadAheadTest, ReadsStartInTheOrderAskedOnSeveralThreadsWithinTheBudget) {
    struct Case {
        const char* name;
        int threads;
        std::size_t budgetInReads; // the budget as a number of these files' reads
        int mostAtOnce;            // the reads that may run at once
    };
    const Case cases[] = {
        {"as many threads as the budget allows", 4, 100, 4},
        {"the budget holds fewer reads than there are threads", 8, 2, 2},
        {"a file larger than the budget is still read, alone", 4, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        started.clear();
        mostRunning = 0;
        const auto files = Files(12);
        const auto perRead = ImportReadAhead::HeldFor(files.front().Length());
        ImportReadAhead reads(Reader(), c.threads, perRead * c.budgetInReads);
        for (const auto& file : files)
            reads.Ask(file);
        for (std::size_t i = 0; i < files.size(); ++i) {
            const auto read = Take(reads, files[i]);
            ASSERT_TRUE(read);
            EXPECT_EQ(read->File.OriginalWidth, static_cast<int>(i)) << "each file gets its own read";
        }
        EXPECT_LE(mostRunning.load(), c.mostAtOnce);
        if (c.mostAtOnce > 1) {
            EXPECT_GT(mostRunning.load(), 1) << "reads run side by side";
        }
        EXPECT_LE(reads.MostHeld(), std::max<std::size_t>(perRead, perRead * c.budgetInReads));
        if (c.mostAtOnce == 1) {
            std::vector<std::string> asked;
            for (const auto& file : files)
                asked.push_back(file.Name());
            EXPECT_EQ(started, asked);
        }
    }
}

TEST_F(ImportReadAheadTest, AForgottenReadIsDroppedOrNeverStartedAndTheFileWaitedForGoesFirst) {
    const auto files = Files(6);
    {
        // One thread, budget for one read: the first runs while the others wait their turn.
        ImportReadAhead reads(Reader(Holds::AllItMay), 1, ImportReadAhead::HeldFor(files.front().Length()));
        for (const auto& file : files)
            reads.Ask(file);
        reads.Forget(files[0].NativePath()); // being read, or done
        reads.Forget(files[3].NativePath()); // not started
        EXPECT_FALSE(reads.Asked(files[3].NativePath()));
        // The run now waits for the last file: it is read next, though the read of the second
        // fills the budget until it is taken.
        reads.AskFirst(files[5]);
        EXPECT_TRUE(Take(reads, files[5]));
        for (const int i : {1, 2, 4})
            EXPECT_TRUE(Take(reads, files[i])) << i;
        EXPECT_FALSE(reads.TakeIfDone(files[0].NativePath()));
        reads.Ask(files[3]);
        EXPECT_TRUE(Take(reads, files[3]));
    }
    EXPECT_EQ(std::count(started.begin(), started.end(), files[3].Name()), 1)
        << "started only when asked again";
    const auto fifth = std::find(started.begin(), started.end(), files[5].Name());
    const auto third = std::find(started.begin(), started.end(), files[2].Name());
    EXPECT_LT(fifth, third) << "the file waited for went before those asked earlier";
}

// The budget counts a read in hand at the most it may take and a finished one at what it holds:
// reads that turned out small leave room for more to be done ahead while none is taken (the run's
// start delay), and reads that hold all they may do not.
TEST_F(ImportReadAheadTest, FinishedReadsCountWhatTheyHoldSoMoreAreDoneAheadWithinTheBudget) {
    struct Case {
        const char* name;
        Holds holds;
        std::size_t doneAhead; // of the six files, before any is taken
    };
    const Case cases[] = {
        {"small reads", Holds::Nothing, 6},
        {"reads as large as counted on", Holds::AllItMay, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        started.clear();
        const auto files = Files(6);
        const auto perRead = ImportReadAhead::HeldFor(files.front().Length());
        ImportReadAhead reads(Reader(c.holds), 1, 2 * perRead);
        for (const auto& file : files)
            reads.Ask(file);
        const auto startedCount = [this] {
            std::lock_guard lock(mutex);
            return started.size();
        };
        // Six reads of 40 ms on one thread end well within the wait; a read left waiting for
        // the budget never starts.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (startedCount() < c.doneAhead && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(startedCount(), c.doneAhead);
        EXPECT_LE(reads.MostHeld(), 2 * perRead);
        for (const auto& file : files)
            EXPECT_TRUE(Take(reads, file));
    }
}

TEST_F(ImportReadAheadTest, EndingWaitsForTheReadsInHandAndDropsTheRest) {
    const auto files = Files(20);
    {
        ImportReadAhead reads(Reader(), 2);
        for (const auto& file : files)
            reads.Ask(file);
        EXPECT_TRUE(Take(reads, files[0]));
    }
    EXPECT_EQ(running.load(), 0);
    EXPECT_LT(started.size(), files.size());
}

// The import reads ahead on one thread for each core the program may use, no fewer (a core left
// idle) and no more: with three cores to run on (as many as the machine gives, on a smaller one),
// that many photographs are read at once, each read waiting for the others to start.
TEST_F(ImportReadAheadTest, EveryUsableCoreReadsAPhotographAtOnceAndNoMore) {
    const int cores = std::min(3, platform::UsableCores());
    const testsupport::CoresNarrowed narrowed(cores);
    ASSERT_TRUE(narrowed.Narrowed());
    ASSERT_EQ(platform::UsableCores(), cores);
    std::atomic<int> reading{0};
    std::atomic<int> most{0};
    const ImportReadAhead::Reader reader = [&](const platform::FolderItem&) {
        const int now = ++reading;
        int seen = most.load();
        while (now > seen && !most.compare_exchange_weak(seen, now)) {
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (most.load() <= cores && reading.load() < cores && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // One reader more, were there one, gets its chance to start beside the others.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        --reading;
        return ImportReadAhead::FileRead(ImportWindow::ReadPhoto{});
    };
    const auto files = Files(8);
    ImportReadAhead reads(reader);
    for (const auto& file : files)
        reads.Ask(file);
    for (const auto& file : files)
        ASSERT_TRUE(Take(reads, file));
    EXPECT_EQ(most.load(), cores);
}

} // namespace
