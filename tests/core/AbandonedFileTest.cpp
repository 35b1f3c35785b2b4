// The one rule by which every sweep of the program's leftovers judges a file: the working files
// beside a project or the program's databases (Extensions::SweepWorkingFiles) and the ".part" files
// of exports (ReplacingFile::SweepAbandoned) go only when they are this user's, no link, held by
// no writer, open in no other process, and still the file judged.
#include "core/files/AbandonedFile.h"
#include "core/files/Extensions.h"
#include "core/files/ReplacingFile.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A writer in another process holding the file locked, as a copy of the program writing it does,
// until it is let go of; or, not locked, a process that has it open all the same (a reader,
// another program's writer).
class HeldElsewhere {
public:
    enum class Lock { Taken, None };
    explicit HeldElsewhere(const fs::path& file, Lock lock = Lock::Taken) {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        mPid = ::fork();
        if (mPid == 0) {
            const int held = ::open(file.c_str(), O_RDONLY);
            const char byte = held >= 0 && (lock == Lock::None || ::flock(held, LOCK_EX) == 0) ? 1 : 0;
            if (::write(ready[1], &byte, 1) != 1)
                ::_exit(2);
            ::pause();
            ::_exit(0);
        }
        char byte = 0;
        mHeld = mPid > 0 && ::read(ready[0], &byte, 1) == 1 && byte == 1;
        ::close(ready[0]);
        ::close(ready[1]);
    }
    ~HeldElsewhere() {
        if (mPid > 0) {
            ::kill(mPid, SIGKILL);
            ::waitpid(mPid, nullptr, 0);
        }
    }
    HeldElsewhere(const HeldElsewhere&) = delete;
    HeldElsewhere& operator=(const HeldElsewhere&) = delete;
    bool Held() const { return mHeld; }

private:
    pid_t mPid = -1;
    bool mHeld = false;
};

class AbandonedFiles : public testing::Test {
protected:
    fs::path Folder() const { return home.Root() / "shared"; }
    testsupport::TempHome home;
};

struct Sweep {
    const char* name;
    // A leftover's name for the file "Smith.jpg", and the sweep of the folder for it.
    std::string leftover;
    std::function<int(const fs::path& folder)> sweep;
};

const Sweep kSweeps[] = {
    {"beside a project", ".Smith.jpg.a1b2c3d4e5.tmp",
     [](const fs::path& folder) { return Extensions::SweepWorkingFiles(folder, "Smith.jpg"); }},
    {"beside an export", ".Smith.jpg.1804289383.part",
     [](const fs::path& folder) { return ReplacingFile::SweepAbandoned(folder, {}); }},
};

} // namespace

TEST_F(AbandonedFiles, EverySweepTakesOnlyWhatIsProvablyTheProgramsOwnAbandonedFile) {
    struct Case {
        const char* name;
        // Makes the leftover at the path in its state; false when this machine cannot make it so.
        std::function<bool(const fs::path& leftover)> make;
        bool removed;
    };
    std::unique_ptr<HeldElsewhere> elsewhere;
    int heldHere = -1;
    const auto outside = home.Root() / "outside.jpg";
    const Case cases[] = {
        {"abandoned", [](const fs::path&) { return true; }, true},
        {"another user's",
         [](const fs::path& leftover) {
             return ::geteuid() == 0 && ::chown(leftover.c_str(), 65534, 65534) == 0;
         },
         false},
        {"a link",
         [&](const fs::path& leftover) {
             fs::remove(leftover);
             testsupport::WriteFile(outside, "a photograph elsewhere");
             fs::create_symlink(outside, leftover);
             return true;
         },
         false},
        {"a folder",
         [](const fs::path& leftover) {
             fs::remove(leftover);
             fs::create_directories(leftover / "inner");
             return true;
         },
         false},
        {"written by another process",
         [&](const fs::path& leftover) {
             elsewhere = std::make_unique<HeldElsewhere>(leftover);
             return elsewhere->Held();
         },
         false},
        {"open in another process, unlocked",
         [&](const fs::path& leftover) {
             elsewhere = std::make_unique<HeldElsewhere>(leftover, HeldElsewhere::Lock::None);
             return elsewhere->Held();
         },
         false},
        {"written by this process",
         [&](const fs::path& leftover) {
             heldHere = ::open(leftover.c_str(), O_RDONLY);
             return heldHere >= 0 && ::flock(heldHere, LOCK_EX) == 0;
         },
         false},
    };
    for (const auto& sweep : kSweeps) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(sweep.name) + ": " + c.name);
            fs::remove_all(Folder());
            fs::create_directories(Folder());
            const auto leftover = Folder() / sweep.leftover;
            testsupport::WriteFile(leftover, "part of a picture");
            if (!c.make(leftover))
                continue;
            // Judged by itself, not only by the removal's last look at the name.
            EXPECT_EQ(AbandonedFile::Judge(leftover).has_value(), c.removed);
            EXPECT_EQ(sweep.sweep(Folder()), c.removed ? 1 : 0);
            EXPECT_EQ(fs::exists(fs::symlink_status(leftover)), !c.removed);
            if (fs::exists(outside))
                EXPECT_EQ(testsupport::ReadFile(outside), "a photograph elsewhere");
            elsewhere.reset();
            if (heldHere >= 0)
                ::close(heldHere);
            heldHere = -1;
        }
    }
}

// A database is filled under a working name, its journal beside it: the journal of a copy under
// way is its writer's as much as the copy is; an orphaned one goes.
TEST_F(AbandonedFiles, ADatabasesJournalIsHeldWhileTheDatabaseIs) {
    fs::create_directories(Folder());
    const auto copy = Folder() / ".Smith.osd.a1b2c3d4e5.tmp";
    const auto journal = Folder() / ".Smith.osd.a1b2c3d4e5.tmp-journal";
    testsupport::WriteFile(copy, "a copy");
    testsupport::WriteFile(journal, "its journal");
    {
        const HeldElsewhere writer(copy);
        ASSERT_TRUE(writer.Held());
        EXPECT_EQ(Extensions::SweepWorkingFiles(Folder(), "Smith.osd"), 0);
        EXPECT_TRUE(fs::exists(journal));
    }
    fs::remove(copy);
    EXPECT_EQ(Extensions::SweepWorkingFiles(Folder(), "Smith.osd"), 1);
    EXPECT_FALSE(fs::exists(journal));
}

// Between the judging and the removal another file may take the name (a writer renaming its own
// file into place): that file is not the one judged, and it stays.
TEST_F(AbandonedFiles, AFilePutInTheNameOfOneJudgedIsNeverRemoved) {
    fs::create_directories(Folder());
    const auto leftover = Folder() / ".Smith.jpg.1804289383.part";
    testsupport::WriteFile(leftover, "abandoned");
    auto judged = AbandonedFile::Judge(leftover);
    ASSERT_TRUE(judged);
    EXPECT_EQ(judged->Read(100), "abandoned");
    testsupport::WriteFile(Folder() / "next", "a write just renamed into place");
    fs::rename(Folder() / "next", leftover);
    EXPECT_FALSE(judged->Remove());
    EXPECT_EQ(testsupport::ReadFile(leftover), "a write just renamed into place");

    auto again = AbandonedFile::Judge(leftover);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->Remove());
    EXPECT_FALSE(fs::exists(leftover));
}
