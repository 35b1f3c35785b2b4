// The image finder's copy killed outright (kill -9) in the middle of a photograph: nothing stands
// under the photograph's own name, only the hidden working file the copy was filling, and the same
// photograph copied again lands under its own name, the killed copy's leftover swept.
#include "ChildProcess.h"

#include "core/work/RunningWork.h"
#include "images/finder/FileCopyTask.h"
#include "platform/MainThread.h"
#include "support/TempHome.h"
#include "support/media/JpegFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace reliability;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> NamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool HasWorkingFile(const fs::path& folder) {
    for (const auto& name : NamesIn(folder))
        if (name.starts_with(".") && name.ends_with(".part"))
            return true;
    return false;
}

} // namespace

TEST(KilledFinderCopy, LeavesNothingUnderThePhotographsNameAndTheNextCopyTakesIt) {
    testsupport::TempHome home;
    const fs::path card = home.Root() / "card";
    const fs::path selects = home.Root() / "Selects";
    fs::create_directories(card);
    fs::create_directories(selects);
    // The card reads as slowly as the test lets it: a pipe under the photograph's name.
    const fs::path slow = card / "IMG_9999.JPG";
    ASSERT_EQ(::mkfifo(slow.c_str(), 0600), 0);
    ChildProcess child([&](int toParent) {
        RunningWork work;
        const FileCopyTask task(work, {}, std::nullopt, platform::FolderItem(selects), false);
        ChildProcess::Tell(toParent, "copying");
        task.Copy(platform::FolderItem(slow));
        return 0;
    });
    ASSERT_EQ(child.NextLine(), "copying");
    // Each read of the photograph (its thumbnail's, then its copy's) is given a part of it; the
    // copy's, once its working file is there, is held in the middle and the copy killed.
    const std::string part(64 * 1024, 'x');
    bool killed = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!killed && std::chrono::steady_clock::now() < deadline) {
        const int pipe = ::open(slow.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (pipe < 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        [[maybe_unused]] const auto wrote = ::write(pipe, part.data(), part.size());
        for (int look = 0; look < 50 && !killed; ++look) {
            if (HasWorkingFile(selects)) {
                child.Kill();
                killed = true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::close(pipe);
    }
    ASSERT_TRUE(killed) << "the copy never began its working file";
    EXPECT_FALSE(fs::exists(selects / "IMG_9999.JPG")) << "a file stands under the photograph's name";
    EXPECT_TRUE(HasWorkingFile(selects));

    // The photograph, read from the card whole this time, copied again.
    fs::remove(slow);
    testsupport::WriteFixtureJpeg(slow, testsupport::FixtureJpeg{});
    RunningWork work;
    FileCopyTask again(work, {platform::FolderItem(slow)}, std::nullopt, platform::FolderItem(selects),
                       false);
    bool finished = false;
    again.CopyFinished = [&] { finished = true; };
    again.Run();
    ASSERT_TRUE(platform::RunEventsUntil([&] { return finished; }, std::chrono::seconds(10)));
    EXPECT_EQ(NamesIn(selects), std::vector<std::string>{"IMG_9999.JPG"});
}
