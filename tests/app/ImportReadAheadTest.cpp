// The import's reads ahead: started in the order asked on several threads, within their memory
// budget, and handed over, dropped or left unstarted as the run takes or forgets them.
#include "app/ImportReadAhead.h"
#include "imaging/helpers/PictureLoading.h"
#include "platform/Picture.h"
#include "platform/Thread.h"
#include "support/CoresNarrowed.h"
#include "support/TempHome.h"
#include "support/media/JpegFiles.h"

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
        return [this, holds](const platform::FolderItem& file, const ImportReadAhead::Holding&) {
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

// A read whose decoding will hold more than a camera's photograph takes (a file of several scans
// keeps every block's coefficients, a damaged one has them searched) waits, holding its file's
// bytes alone, until the budget has room for it, the reads in the order they started; the oldest
// read in hand, which the run takes first, never waits for those behind it, so a read larger than
// the whole budget still goes, alone.
TEST_F(ImportReadAheadTest, AReadWhoseDecodingHoldsMoreWaitsForRoomUnlessItIsTheOldest) {
    struct Case {
        const char* name;
        std::size_t neededInBudgets; // what each decoding holds, in tenths of the budget
        int mostDecodingAtOnce;
    };
    const Case cases[] = {
        {"decodings of three tenths of the budget each", 3, 2},
        {"decodings larger than the whole budget", 15, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto files = Files(8);
        const auto perRead = ImportReadAhead::HeldFor(files.front().Length());
        const std::size_t budget = 10 * perRead;
        const auto decoded = static_cast<std::int64_t>(c.neededInBudgets * budget / 10);
        std::atomic<int> decoding{0};
        std::atomic<int> mostDecoding{0};
        std::vector<std::string> decodedInOrder;
        const ImportReadAhead::Reader reader = [&](const platform::FolderItem& file,
                                                   const ImportReadAhead::Holding& holding) {
            holding(decoded);
            const int now = ++decoding;
            int seen = mostDecoding.load();
            while (now > seen && !mostDecoding.compare_exchange_weak(seen, now)) {
            }
            {
                std::lock_guard lock(mutex);
                decodedInOrder.push_back(file.Name());
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            --decoding;
            return ImportReadAhead::FileRead(ImportWindow::ReadPhoto{});
        };
        ImportReadAhead reads(reader, 6, budget);
        for (const auto& file : files)
            reads.Ask(file);
        for (const auto& file : files)
            ASSERT_TRUE(Take(reads, file));
        EXPECT_EQ(mostDecoding.load(), c.mostDecodingAtOnce);
        const auto need = ImportReadAhead::HeldWhileDecoding(files.front().Length(), decoded);
        EXPECT_LE(reads.MostHeld(), std::max(budget, need + 5 * perRead));
        if (c.mostDecodingAtOnce > 1)
            EXPECT_LE(reads.MostHeld(), budget);
        if (c.mostDecodingAtOnce == 1) {
            std::vector<std::string> asked;
            for (const auto& file : files)
                asked.push_back(file.Name());
            EXPECT_EQ(decodedInOrder, asked) << "the oldest read in hand goes first";
        }
    }
}

// The import's reads of photographs tell what their decoding holds: a shoot of progressive
// photographs, each of whose decodings keeps every block's coefficients (36 MB beside a 6 MB
// proxy), read ahead on four threads within a budget of two such decodings, decodes two at a
// time, whatever a camera's photograph of its length would take.
TEST_F(ImportReadAheadTest, PhotographsOfSeveralScansAreDecodedAsFewAtOnceAsTheirCoefficientsFit) {
    std::vector<platform::FolderItem> files;
    for (int i = 0; i < 4; ++i) {
        auto photo = testsupport::CameraLikeFixture(3000, 2000, i);
        photo.progressive = true;
        photo.lumaH = 1;
        photo.lumaV = 1;
        const auto path = home.Root() / ("IMG_" + std::to_string(i) + ".JPG");
        testsupport::WriteFixtureJpeg(path, photo);
        files.emplace_back(path);
    }
    constexpr std::int64_t kCoefficients = std::int64_t{3} * 375 * 250 * 128;
    std::atomic<int> decoding{0};
    std::atomic<int> mostDecoding{0};
    std::atomic<std::int64_t> mostTold{0};
    const ImportReadAhead::Reader reader = [&](const platform::FolderItem& file,
                                               const ImportReadAhead::Holding& holding) {
        bool counted = false;
        const auto told = [&](std::int64_t bytes) {
            holding(bytes);
            std::int64_t seen = mostTold.load();
            while (bytes > seen && !mostTold.compare_exchange_weak(seen, bytes)) {
            }
            if (!counted) {
                counted = true;
                const int now = ++decoding;
                int most = mostDecoding.load();
                while (now > most && !mostDecoding.compare_exchange_weak(most, now)) {
                }
            }
        };
        auto photo = ImageHelper::ReadPhotoFile(file, {}, nullptr, told);
        if (counted)
            --decoding;
        return photo ? ImportReadAhead::FileRead(ImportWindow::ReadPhoto{std::move(*photo), nullptr, {}, {}})
                     : ImportReadAhead::FileRead();
    };
    const auto need = ImportReadAhead::HeldWhileDecoding(files.front().Length(), kCoefficients);
    ImportReadAhead reads(reader, 4, 2 * need + need / 2);
    // Two decodings and the others' files fit; a third does not.
    for (const auto& file : files)
        reads.Ask(file);
    for (const auto& file : files)
        ASSERT_TRUE(Take(reads, file));
    EXPECT_GE(mostTold.load(), kCoefficients) << "the decoding told of its coefficients";
    EXPECT_EQ(mostDecoding.load(), 2);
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
    const ImportReadAhead::Reader reader = [&](const platform::FolderItem&, const ImportReadAhead::Holding&) {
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
