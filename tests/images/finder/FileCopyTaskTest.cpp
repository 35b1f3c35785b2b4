// Copying found files into a destination, flat or keeping their folders: never overwriting what
// is there, never leaving the destination, and one report per file whatever happens.
#include "images/finder/FileCopyTask.h"

#include "platform/MainThread.h"
#include "platform/Picture.h"
#include "support/TempHome.h"
#include "support/media/JpegFiles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using platform::FolderItem;

namespace {

class FileCopy : public testing::Test {
protected:
    FileCopy() {
        fs::create_directories(Destination());
        testsupport::FixtureJpeg photo;
        photo.width = 600;
        photo.height = 400;
        for (const char* file :
             {"100CANON/IMG_0012.JPG", "101NIKON/IMG_0012.JPG", "Shoot 1.jpg files/1.jpg", "top.jpg"}) {
            fs::create_directories((Source() / file).parent_path());
            testsupport::WriteFixtureJpeg(Source() / file, photo);
        }
        testsupport::WriteFile(Source() / "notes.txt", "not a picture");
    }
    fs::path Source() const { return home.Root() / "card"; }
    fs::path Destination() const { return home.Root() / "Selects"; }
    FolderItem Found(const std::string& relative) const { return FolderItem(Source() / relative); }
    FileCopyTask MakeTask(std::vector<FolderItem> files, bool structure) {
        return FileCopyTask(work, std::move(files), FolderItem(Source()), FolderItem(Destination()),
                            structure);
    }
    // The file the copy wrote, relative to the destination.
    std::string Written(const FileCopyEventArgs& args) const {
        EXPECT_TRUE(args.Success) << args.Reason;
        return args.Destination ? args.Destination->NativePath().lexically_relative(Destination()).string()
                                : "";
    }

    testsupport::TempHome home;
    RunningWork work;
};

} // namespace

TEST_F(FileCopy, AFlatCopyTakesTheNextFreeNameInsteadOfOverwriting) {
    testsupport::WriteFile(Destination() / "IMG_0012.JPG", "kept");
    testsupport::WriteFile(Destination() / "IMG_0012_duplicate_1.JPG", "kept too");
    const auto task = MakeTask({}, false);

    const auto first = task.Copy(Found("100CANON/IMG_0012.JPG"));
    EXPECT_EQ(Written(first), "IMG_0012_duplicate_2.JPG");
    EXPECT_TRUE(first.Renamed());
    EXPECT_EQ(Written(task.Copy(Found("101NIKON/IMG_0012.JPG"))), "IMG_0012_duplicate_3.JPG");
    const auto top = task.Copy(Found("top.jpg"));
    EXPECT_EQ(Written(top), "top.jpg");
    EXPECT_FALSE(top.Renamed());
    ASSERT_NE(top.Thumbnail, nullptr);
    EXPECT_EQ(top.Thumbnail->Width(), 300);
    EXPECT_EQ(top.Thumbnail->Height(), 200);

    EXPECT_EQ(testsupport::ReadFile(Destination() / "IMG_0012.JPG"), "kept");
    EXPECT_EQ(testsupport::ReadFile(Destination() / "IMG_0012_duplicate_1.JPG"), "kept too");
    EXPECT_EQ(testsupport::ReadFile(Destination() / "top.jpg"), testsupport::ReadFile(Source() / "top.jpg"));
}

// A copy is the file as it was last changed, and one the destination held already, byte for byte,
// is told apart from a clash of names.
TEST_F(FileCopy, ACopyKeepsTheSourcesTimeAndTellsAFileTheDestinationHeldAlready) {
    const auto taken = fs::file_time_type::clock::now() - std::chrono::hours(24 * 40);
    for (const char* file : {"100CANON/IMG_0012.JPG", "top.jpg"})
        fs::last_write_time(Source() / file, taken);
    fs::copy_file(Source() / "100CANON/IMG_0012.JPG", Destination() / "IMG_0012.JPG");
    testsupport::WriteFile(Destination() / "top.jpg", "another top");
    const auto task = MakeTask({}, false);

    const auto again = task.Copy(Found("100CANON/IMG_0012.JPG"));
    EXPECT_EQ(Written(again), "IMG_0012_duplicate_1.JPG");
    EXPECT_TRUE(again.SameAsExisting);
    const auto clash = task.Copy(Found("top.jpg"));
    EXPECT_EQ(Written(clash), "top_duplicate_1.jpg");
    EXPECT_FALSE(clash.SameAsExisting);
    EXPECT_FALSE(task.Copy(Found("notes.txt")).SameAsExisting);
    for (const char* copy : {"IMG_0012_duplicate_1.JPG", "top_duplicate_1.jpg"})
        EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(fs::last_write_time(Destination() / copy) -
                                                                   taken)
                      .count(),
                  0)
            << copy;
}

TEST_F(FileCopy, KeepingTheStructureRecreatesEachFilesFolderBelowTheDestination) {
    fs::create_directories(Destination() / "100CANON");
    testsupport::WriteFile(Destination() / "100CANON/IMG_0012.JPG", "an earlier copy");
    const auto task = MakeTask({}, true);
    EXPECT_EQ(Written(task.Copy(Found("Shoot 1.jpg files/1.jpg"))), "Shoot 1.jpg files/1.jpg");
    EXPECT_EQ(Written(task.Copy(Found("top.jpg"))), "top.jpg");
    EXPECT_EQ(Written(task.Copy(Found("101NIKON/IMG_0012.JPG"))), "101NIKON/IMG_0012.JPG");
    EXPECT_EQ(Written(task.Copy(Found("100CANON/IMG_0012.JPG"))), "100CANON/IMG_0012_duplicate_1.JPG");
    EXPECT_EQ(testsupport::ReadFile(Destination() / "100CANON/IMG_0012.JPG"), "an earlier copy");

    // A file from outside the searched folder keeps its whole folder path, inside the destination.
    fs::create_directories(home.Root() / "other");
    testsupport::WriteFile(home.Root() / "other/x.jpg", "x");
    const auto outside = task.Copy(FolderItem(home.Root() / "other/x.jpg"));
    ASSERT_TRUE(outside.Success) << outside.Reason;
    EXPECT_EQ(outside.Destination->NativePath(),
              Destination() / (home.Root() / "other/x.jpg").relative_path());
}

TEST_F(FileCopy, AFolderOfTheDestinationThatIsALinkOrAFileFailsTheCopy) {
    fs::create_directories(home.Root() / "outside");
    fs::create_directory_symlink(home.Root() / "outside", Destination() / "100CANON");
    testsupport::WriteFile(Destination() / "101NIKON", "a file in the way");
    const auto task = MakeTask({}, true);
    for (const char* file : {"100CANON/IMG_0012.JPG", "101NIKON/IMG_0012.JPG"}) {
        const auto args = task.Copy(Found(file));
        EXPECT_FALSE(args.Success) << file;
        EXPECT_FALSE(args.Reason.empty());
    }
    EXPECT_TRUE(fs::is_empty(home.Root() / "outside"));
}

TEST_F(FileCopy, EveryFileIsReportedInOrderAndFailuresDoNotStopTheRun) {
    // The destination chosen is gone, and a file of its name is in its place.
    fs::remove(Destination());
    testsupport::WriteFile(Destination(), "in the way");
    auto task = MakeTask({Found("top.jpg"), Found("notes.txt"), Found("missing.jpg")}, false);
    std::vector<FileCopyEventArgs> reports;
    bool finished = false;
    task.FileCopied = [&](const FileCopyEventArgs& args) { reports.push_back(args); };
    task.CopyFinished = [&] { finished = true; };
    task.Run();
    ASSERT_TRUE(platform::RunEventsUntil([&] { return finished; }, 10s));

    ASSERT_EQ(reports.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(reports[i].Number, i + 1);
        EXPECT_EQ(reports[i].TotalToBeCopied, 3);
        EXPECT_FALSE(reports[i].Success);
        EXPECT_FALSE(reports[i].Reason.empty());
    }
    EXPECT_TRUE(reports[0].HasThumb);
    EXPECT_FALSE(reports[1].HasThumb) << "a text file has no thumbnail";
    EXPECT_EQ(reports[2].Reason, "File not found");
    EXPECT_EQ(testsupport::ReadFile(Destination()), "in the way");
}

TEST_F(FileCopy, CancelStopsBeforeTheNextFileAndStillFinishes) {
    std::vector<FolderItem> files(40, Found("top.jpg"));
    auto task = MakeTask(files, false);
    int reported = 0;
    bool finished = false;
    task.FileCopied = [&](const FileCopyEventArgs&) {
        if (++reported == 1)
            task.Cancel();
    };
    task.CopyFinished = [&] { finished = true; };
    task.Run();
    ASSERT_TRUE(platform::RunEventsUntil([&] { return finished; }, 10s));
    EXPECT_EQ(reported, 1) << "reports queued before the cancel are dropped";
    EXPECT_LT(std::distance(fs::directory_iterator(Destination()), fs::directory_iterator()), 40);
}

namespace {

// A card too slow to read: the copy waits at the file, a pipe, until the test feeds it; from then
// on every read of it (its thumbnail's, its copy's) is served. A reader may close the pipe between
// the feeder's open and its write (a thumbnail read that has seen enough): that write fails with
// EPIPE instead of ending the test program.
class SlowFile {
public:
    explicit SlowFile(fs::path path) : mPath(std::move(path)), mOldPipeAction(std::signal(SIGPIPE, SIG_IGN)) {
        ::mkfifo(mPath.c_str(), 0600);
    }
    ~SlowFile() {
        Feed();
        mStop = true;
        mFeeder.join();
        std::signal(SIGPIPE, mOldPipeAction);
    }
    const fs::path& Path() const { return mPath; }
    // Waits until the copy has come to the file and reads it, held there.
    bool AwaitTheReader() {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (mHeld < 0 && std::chrono::steady_clock::now() < deadline) {
            mHeld = ::open(mPath.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (mHeld < 0)
                std::this_thread::sleep_for(5ms);
        }
        return mHeld >= 0;
    }
    void Feed() {
        if (std::exchange(mFed, true))
            return;
        if (mHeld >= 0) {
            [[maybe_unused]] const auto wrote = ::write(mHeld, "slow", 4);
            ::close(mHeld);
        }
        mFeeder = std::thread([this] {
            while (!mStop) {
                const int pipe = ::open(mPath.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (pipe < 0) {
                    std::this_thread::sleep_for(5ms);
                    continue;
                }
                [[maybe_unused]] const auto wrote = ::write(pipe, "slow", 4);
                ::close(pipe);
            }
        });
    }

private:
    fs::path mPath;
    void (*mOldPipeAction)(int);
    bool mFed = false;
    int mHeld = -1;
    std::atomic<bool> mStop{false};
    std::thread mFeeder;
};

} // namespace

// The copy is long work of the record from its making: named by its words while it runs, asked
// to stop at the program's end, which it does after the file in hand, and told at the next start
// with the files it did not copy.
TEST_F(FileCopy, TheProgramsEndStopsTheCopyAfterTheFileInHandAndTheNextStartTellsTheRest) {
    SlowFile slow(Source() / "IMG_0009.JPG");
    auto task = MakeTask({Found("top.jpg"), Found("100CANON/IMG_0012.JPG"), FolderItem(slow.Path()),
                          Found("101NIKON/IMG_0012.JPG"), Found("Shoot 1.jpg files/1.jpg")},
                         false);
    EXPECT_EQ(work.Running(),
              std::vector<std::string>{"the copy of 5 files into \"" + Destination().string() + "\""});
    int reported = 0;
    bool finished = false;
    task.FileCopied = [&](const FileCopyEventArgs&) { ++reported; };
    task.CopyFinished = [&] { finished = true; };
    task.Run();
    ASSERT_TRUE(slow.AwaitTheReader());
    work.StopAll();
    slow.Feed();
    ASSERT_TRUE(platform::RunEventsUntil([&] { return finished; }, 10s));
    EXPECT_EQ(reported, 3) << "the file in hand is finished, and no other begun";
    EXPECT_FALSE(work.AnyRunning());
    auto left = RunningWork().ReadLeftUndone();
    ASSERT_EQ(left.Notes().size(), 1u);
    EXPECT_EQ(FileCopyTask::LeftUndoneLine(left.Notes()[0]),
              "A copy of files into \"" + Destination().string() +
                  "\" was stopped when the program ended, after 3 of its 5 files. These were not copied: " +
                  (Source() / "101NIKON/IMG_0012.JPG").string() + ", " +
                  (Source() / "Shoot 1.jpg files/1.jpg").string() + ".");
}

// The photographer's stop waits for the file in hand and says how far the copy came; it was told
// on screen, so the next start has nothing to tell.
TEST_F(FileCopy, ThePhotographersStopEndsAfterTheFileInHandAndLeavesNothingToTell) {
    SlowFile slow(Source() / "IMG_0009.JPG");
    auto task = MakeTask({Found("top.jpg"), FolderItem(slow.Path()), Found("100CANON/IMG_0012.JPG")}, false);
    int reported = 0;
    task.FileCopied = [&](const FileCopyEventArgs&) { ++reported; };
    task.Run();
    ASSERT_TRUE(slow.AwaitTheReader());
    std::thread feeder([&] {
        std::this_thread::sleep_for(200ms);
        slow.Feed();
    });
    EXPECT_EQ(task.Stop(), 2);
    feeder.join();
    EXPECT_FALSE(work.AnyRunning());
    EXPECT_FALSE(fs::exists(Destination() / "IMG_0012.JPG"));
    EXPECT_TRUE(RunningWork().ReadLeftUndone().Notes().empty());
}
