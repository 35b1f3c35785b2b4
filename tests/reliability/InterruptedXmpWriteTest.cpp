// A rating and keyword writer killed (SIGKILL) in the middle of writing into a photographer's
// JPEG file: after the next start, with no further write, the file holds either what it held
// before the write or the whole write, and every part of it but the XMP packet is as it was. Two
// copies of the program writing photographs of one folder lose none of each other's writes.
#include "ChildProcess.h"

#include "imaging/helpers/XMPData.h"
#include "support/TempHome.h"
#include "support/XmpWrites.h"
#include "support/media/JpegFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace reliability;

namespace {

bool IsXmp(const testsupport::JpegPart& part) {
    return part.marker == 0xE1 && part.bytes.compare(4, 28, "http://ns.adobe.com/xap/1.0/") == 0;
}

std::vector<testsupport::JpegPart> PartsButXmp(const std::string& file) {
    auto parts = testsupport::JpegParts(file);
    std::erase_if(parts, IsXmp);
    return parts;
}

int FilesIn(const std::filesystem::path& folder) {
    int n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++n;
    return n;
}

} // namespace

TEST(InterruptedXmpWrite, ThePhotographerFileHoldsTheLastWholeWriteAfterTheWriterIsKilled) {
    testsupport::TempHome home;
    const auto photo = home.Root() / "photo.jpg";
    testsupport::WriteNoisyPhotograph(photo, 1600, 1200);
    const auto pictureParts = PartsButXmp(testsupport::ReadFile(photo));
    // Every keyword the writer writes is in its catalogue, so each write replaces the last one's.
    std::vector<std::string> catalogue;
    for (int generation = 1; generation <= 1000; ++generation)
        catalogue.push_back("Write " + std::to_string(generation));

    // From the first write on: the first is the one that adds the XMP segment and moves all after it.
    for (const int delayMilliseconds : {0, 1, 3, 7, 15, 40}) {
        SCOPED_TRACE("killed " + std::to_string(delayMilliseconds) + " ms into the writes");
        ChildProcess child([&](int toParent) {
            for (int generation = 1;; ++generation) {
                ChildProcess::Tell(toParent, std::to_string(generation));
                ImageHelper::XMPData xmp(photo);
                xmp.Open();
                xmp.SetRating(generation);
                xmp.WriteKeywords({"Write " + std::to_string(generation)}, catalogue);
                xmp.Save();
            }
            return 0;
        });
        int started = child.WaitForCount(1);
        ASSERT_GE(started, 1) << "the writer ended early";
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMilliseconds));
        child.Kill();
        started = child.LastCount(started);

        // The next start.
        ImageHelper::XMPData::RecoverInterruptedWrites();
        const std::string after = testsupport::ReadFile(photo);
        EXPECT_EQ(PartsButXmp(after), pictureParts) << "the picture or its other metadata changed";
        ImageHelper::XMPData check(photo);
        ASSERT_NO_THROW(check.ReadFile());
        EXPECT_TRUE(check.Rating() == started || check.Rating() == started - 1)
            << "holds write " << check.Rating() << ", writing " << started;
        // The rating and the keywords of one write, never a mixture of two.
        EXPECT_EQ(check.KeyWords(),
                  check.Rating() == 0 ? std::vector<std::string>{}
                                      : std::vector<std::string>{"Write " + std::to_string(check.Rating())});
    }
}

// The first rating of a camera-sized photograph without XMP (the segment added, all after it
// moved) killed at many points, before it changes the photograph, while it moves its bytes and
// while it makes them durable: the next start, with no further write, leaves the photograph as it
// was or as written, byte for byte, and nothing beside it or in flight.
TEST(InterruptedXmpWrite, AFirstRatingKilledAtAnyPointIsWholeAfterTheNextStart) {
    testsupport::TempHome home;
    const auto folder = home.Root() / "Card";
    std::filesystem::create_directories(folder);
    const auto photo = folder / "IMG_0001.JPG";
    testsupport::WriteNoisyPhotograph(photo, 3000, 2000);
    const std::string before = testsupport::ReadFile(photo);
    const std::string after = testsupport::WrittenCopy(
        photo, [](const std::filesystem::path& copy) { testsupport::WriteXmpRating(copy, 3); });
    const struct {
        int microseconds;
        testsupport::KillFrom from;
    } kills[] = {
        {0, testsupport::KillFrom::TheStart},          {2000, testsupport::KillFrom::TheStart},
        {5000, testsupport::KillFrom::TheStart},       {0, testsupport::KillFrom::TheFirstChange},
        {0, testsupport::KillFrom::TheFirstChange},    {0, testsupport::KillFrom::TheFirstChange},
        {30, testsupport::KillFrom::TheFirstChange},   {100, testsupport::KillFrom::TheFirstChange},
        {200, testsupport::KillFrom::TheFirstChange},  {400, testsupport::KillFrom::TheFirstChange},
        {800, testsupport::KillFrom::TheFirstChange},  {1600, testsupport::KillFrom::TheFirstChange},
        {3200, testsupport::KillFrom::TheFirstChange}, {6400, testsupport::KillFrom::TheFirstChange},
    };
    int cut = 0;
    int tried = 0;
    const auto killAndStartAgain = [&](int microseconds, testsupport::KillFrom from) {
        SCOPED_TRACE("killed " + std::to_string(microseconds) + " us after " +
                     (from == testsupport::KillFrom::TheStart ? "the start" : "the first change"));
        ++tried;
        testsupport::WriteFile(photo, before);
        cut += testsupport::KillWhileWriting(
            photo, [&] { testsupport::WriteXmpRating(photo, 3); }, before, after, microseconds, from);
        // The next start.
        ImageHelper::XMPData::RecoverInterruptedWrites();
        const std::string now = testsupport::ReadFile(photo);
        EXPECT_TRUE(now == before || now == after) << "the photograph is neither as it was nor as written";
        EXPECT_EQ(testsupport::WritesInFlight(), 0);
        EXPECT_EQ(FilesIn(folder), 1) << "something was left beside the photograph";
    };
    for (const auto& kill : kills)
        killAndStartAgain(kill.microseconds, kill.from);
    // The moving write is a few milliseconds long: on a busy machine (or a slow build) every kill
    // above may land before or after it, so kills go on at its first change until one cuts it.
    for (int more = 0; cut == 0 && more < 60; ++more)
        killAndStartAgain((more % 8) * 200, testsupport::KillFrom::TheFirstChange);
    std::printf("%d of %d kills cut the moving write short\n", cut, tried);
    EXPECT_GT(cut, 0) << "no kill reached the moving write";
}

// Two copies of the program (each write a start of its own, as two users on a shared folder or
// two machines on a share make them) write photographs of one folder 100 times each, each its
// own and one they share: each write finds the one before it, none reported done is undone by the
// other's recovery or overwritten by the other's write of the shared photograph.
TEST(InterruptedXmpWrite, TwoCopiesOfTheProgramWritingOneFolderLoseNoWriteReportedDone) {
    testsupport::TempHome home;
    const auto folder = home.Root() / "Shared";
    std::filesystem::create_directories(folder);
    constexpr int kWrites = 100;
    const std::filesystem::path own[] = {folder / "A.JPG", folder / "B.JPG"};
    const auto shared = folder / "Both.JPG";
    for (const auto& photo : {own[0], own[1], shared})
        testsupport::WriteNoisyPhotograph(photo, 800, 600);
    std::vector<pid_t> copies;
    for (int c = 0; c < 2; ++c) {
        const pid_t copy = ::fork();
        ASSERT_GE(copy, 0);
        if (copy == 0) {
            // A copy of the program: each write a run of its own that starts by putting back
            // what was cut short, then writes its photograph's next rating, having found the
            // last one, and adds a keyword of its own to the shared photograph.
            int lost = 0;
            for (int n = 1; n <= kWrites; ++n) {
                const pid_t run = ::fork();
                if (run == 0) {
                    // A write refused counts as lost too: nothing of the parent's may run here.
                    try {
                        ImageHelper::XMPData::RecoverInterruptedWrites();
                        ImageHelper::XMPData xmp(own[c]);
                        xmp.Open();
                        const int found = xmp.Rating();
                        xmp.SetRating(n % 5 + 1);
                        xmp.Save();
                        ImageHelper::XMPData both(shared);
                        both.Open();
                        both.AddKeyword(std::to_string(c) + "-" + std::to_string(n));
                        both.Save();
                        std::_Exit(found == (n == 1 ? 0 : (n - 1) % 5 + 1) ? 0 : 1);
                    } catch (...) {
                        std::_Exit(2);
                    }
                }
                int status = 0;
                ::waitpid(run, &status, 0);
                lost += !WIFEXITED(status) || WEXITSTATUS(status) != 0;
            }
            try {
                ImageHelper::XMPData last(own[c]);
                last.ReadFile();
                lost += last.Rating() != kWrites % 5 + 1;
            } catch (...) {
                ++lost;
            }
            std::_Exit(std::min(lost, 100));
        }
        copies.push_back(copy);
    }
    for (int c = 0; c < 2; ++c) {
        int status = 0;
        ::waitpid(copies[static_cast<std::size_t>(c)], &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "writes of " << own[c].filename() << " lost";
    }
    ImageHelper::XMPData both(shared);
    both.ReadFile();
    EXPECT_EQ(both.KeyWords().size(), 2u * kWrites) << "writes of the shared photograph lost";
    EXPECT_EQ(FilesIn(folder), 3);
}

// Copy A of the program is killed while a write moves a photograph's picture in a shared folder (a
// first rating, which moves it on; taking many keywords out, which moves it back); copy B (another
// user, with a home and a journal of its own that cannot hold A's) rates the same photograph before
// A starts again. B, whose journal knows nothing of A's write, refuses the write as a photograph no
// write of its own cut, and leaves the photograph as A left it; A's next start puts it back whole,
// and B's next write goes in.
TEST(InterruptedXmpWrite, AWriteAnotherCopyCutShortIsRefusedUntilThatCopyPutsItBack) {
    testsupport::TempHome home;
    std::string pattern = (std::filesystem::temp_directory_path() / "orvix-shared-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path shared = pattern;
    ::chmod(shared.c_str(), 01777);
    std::vector<std::string> keywords;
    for (int n = 1; n <= 300; ++n)
        keywords.push_back("Guest " + std::to_string(n));
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path&)> before;
        std::function<void(const std::filesystem::path&)> write;
    } writes[] = {
        {"a first rating", [](const std::filesystem::path&) {},
         [](const std::filesystem::path& photo) { testsupport::WriteXmpRating(photo, 3); }},
        {"keywords taken out",
         [&](const std::filesystem::path& photo) {
             ImageHelper::XMPData xmp(photo);
             xmp.Open();
             xmp.WriteKeywords(keywords, keywords);
             xmp.Save();
         },
         [&](const std::filesystem::path& photo) {
             ImageHelper::XMPData xmp(photo);
             xmp.Open();
             xmp.WriteKeywords({}, keywords);
             xmp.Save();
         }},
    };
    for (const auto& write : writes) {
        SCOPED_TRACE(write.what);
        const auto photo = shared / "IMG_0001.JPG";
        testsupport::WriteNoisyPhotograph(photo, 3000, 2000);
        write.before(photo);
        // A studio's folder: every photographer may write every photograph.
        ::chmod(photo.c_str(), 0666);
        const std::string before = testsupport::ReadFile(photo);
        const std::string after = testsupport::WrittenCopy(photo, write.write);
        ASSERT_NE(before.size(), after.size()) << "the write does not move the picture";
        // Copy B's rating, in a process of its own: what it said when it was refused, or "written".
        const auto rateAsCopyB = [&] {
            ChildProcess copyB([&](int toParent) {
                if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
                    ChildProcess::Tell(toParent, "cannot become another user");
                    return 1;
                }
                testsupport::TempHome own;
                std::string said = "written";
                try {
                    ImageHelper::XMPData::RecoverInterruptedWrites();
                    testsupport::WriteXmpRating(photo, 5);
                } catch (const std::runtime_error& e) {
                    said = e.what();
                }
                ChildProcess::Tell(toParent, said);
                return 0;
            });
            const std::string said = copyB.NextLine();
            copyB.Wait();
            return said;
        };

        // Killed at several points of the move: in the segments before the picture, in its coded
        // bytes, near its end.
        for (int round = 0; round < 4; ++round) {
            SCOPED_TRACE("cut " + std::to_string(round + 1));
            bool cut = false;
            for (int tries = 0; !cut && tries < 200; ++tries) {
                testsupport::WriteFile(photo, before);
                cut = testsupport::KillWhileWriting(
                    photo, [&] { write.write(photo); }, before, after, (tries % 4) * 50,
                    testsupport::KillFrom::TheFirstChange);
                if (!cut)
                    ImageHelper::XMPData::RecoverInterruptedWrites();
            }
            ASSERT_TRUE(cut) << "no kill cut the write short";
            const std::string left = testsupport::ReadFile(photo);

            const std::string said = rateAsCopyB();
            EXPECT_NE(said.find(photo.string()), std::string::npos) << said;
            EXPECT_NE(said.find(ImageHelper::XMPData::kDamagedAsItCame), std::string::npos) << said;
            EXPECT_TRUE(testsupport::ReadFile(photo) == left)
                << "copy B wrote over the photograph left cut short";

            // Copy A starts again.
            EXPECT_EQ(ImageHelper::XMPData::RecoverInterruptedWrites(), 1);
            EXPECT_TRUE(testsupport::ReadFile(photo) == before) << "the photograph is not put back";
        }
        EXPECT_EQ(rateAsCopyB(), "written");
        ImageHelper::XMPData check(photo);
        check.ReadFile();
        EXPECT_EQ(check.Rating(), 5);
    }
    std::filesystem::remove_all(shared);
}

// A copy of the program killed while a first rating moves a photograph's picture, and started
// again where it cannot write the photograph now (made read-only meanwhile), refuses a new rating
// with words that say a write of its own was cut short and is mended when it starts again: its
// journal holds the write. Once the photograph may be written again, the next start puts it back.
TEST(InterruptedXmpWrite, APhotographAWriteOfThisCopyCutShortIsNamedAsSuchUntilItIsPutBack) {
    ChildProcess copy([](int toParent) {
        // As a user the photograph's mode holds to (the superuser's writes pass over it).
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ChildProcess::Tell(toParent, "cannot become another user");
            return 1;
        }
        testsupport::TempHome own;
        const auto photo = own.Root() / "IMG_0001.JPG";
        testsupport::WriteNoisyPhotograph(photo, 1600, 1200);
        const std::string before = testsupport::ReadFile(photo);
        const std::string after = testsupport::WrittenCopy(
            photo, [](const std::filesystem::path& copy) { testsupport::WriteXmpRating(copy, 3); });
        if (!testsupport::CutAFirstRatingShort(photo, before, after)) {
            ChildProcess::Tell(toParent, "no kill cut the write short");
            return 1;
        }
        ::chmod(photo.c_str(), 0444);
        std::string said = "written";
        try {
            testsupport::WriteXmpRating(photo, 5);
        } catch (const std::runtime_error& e) {
            said = e.what();
        }
        ChildProcess::Tell(toParent, said);
        ::chmod(photo.c_str(), 0644);
        const int putBack = ImageHelper::XMPData::RecoverInterruptedWrites();
        ChildProcess::Tell(toParent, putBack == 1 && testsupport::ReadFile(photo) == before ? "put back"
                                                                                            : "not put back");
        return 0;
    });
    const std::string said = copy.NextLine();
    EXPECT_NE(said.find(ImageHelper::XMPData::kTornByAWrite), std::string::npos) << said;
    EXPECT_EQ(copy.NextLine(), "put back");
    copy.Wait();
}
