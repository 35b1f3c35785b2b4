// What puts a cut-short write of a photograph's XMP back: only the very photograph the write was
// writing, as the write left it, while nobody else writes it; nothing that another user or
// program left, and nothing that does not match, is ever written from.
#include "core/log/AppLog.h"
#include "imaging/helpers/XMPData.h"
#include "imaging/helpers/XmpWriteJournal.h"
#include "support/TempHome.h"
#include "support/XmpWrites.h"
#include "support/media/JpegFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace ImageHelper;

namespace {

// Writes `bytes` into the file, keeping the file (its inode), as a program writing in place does.
void Overwrite(const std::filesystem::path& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
}

bool Logged(const std::string& words) {
    const auto lines = AppLog::Lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(words) != std::string::npos; });
}

class XmpWriteRecovery : public ::testing::Test {
protected:
    XmpWriteRecovery() {
        std::filesystem::create_directories(mFolder);
        testsupport::WriteNoisyPhotograph(mPhoto, 800, 600);
        mBefore = testsupport::ReadFile(mPhoto);
        mAfter = testsupport::WrittenCopy(
            mPhoto, [](const std::filesystem::path& copy) { testsupport::WriteXmpRating(copy, 3); });
    }

    // A first rating of the photograph cut short: what the write kept stays in flight.
    void CutTheFirstRatingShort() {
        ASSERT_TRUE(testsupport::CutAFirstRatingShort(mPhoto, mBefore, mAfter))
            << "no kill cut the write short";
        ASSERT_EQ(testsupport::WritesInFlight(), 1);
    }

    std::filesystem::path Slot() const { return XmpWriteJournal::Folder() / "journal-1"; }

    testsupport::TempHome mHome;
    std::filesystem::path mFolder = mHome.Root() / "Wedding";
    std::filesystem::path mPhoto = mFolder / "IMG_0001.JPG";
    std::string mBefore, mAfter;
};

} // namespace

// A photograph a write was cut short in, then changed by someone else before the next start:
// the next start, and later writes in its folder, leave it as it is now.
TEST_F(XmpWriteRecovery, AWriteCutShortLeavesAPhotographChangedSinceAsItIsNow) {
    const auto otherPhotograph = mFolder / "IMG_0002.JPG";
    testsupport::FixtureJpeg other;
    other.width = 640;
    other.height = 480;
    testsupport::WriteFixtureJpeg(otherPhotograph, other);
    const std::string otherBytes = testsupport::ReadFile(otherPhotograph);
    const std::string ratedFive = testsupport::WrittenCopy(
        mPhoto, [](const std::filesystem::path& copy) { testsupport::WriteXmpRating(copy, 5); });
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"written again in place by another program", [&] { Overwrite(mPhoto, ratedFive); }},
        {"a byte of its new XMP changed in place",
         [&] {
             std::string now = testsupport::ReadFile(mPhoto);
             const auto at = now.find("http://ns.adobe.com/xap/1.0/") + 40;
             ASSERT_LT(at, mBefore.size());
             // Neither the byte it held nor the one the write wrote.
             for (const char other : {'#', '$', '%'})
                 if (other != mBefore[at] && other != mAfter[at])
                     now[at] = other;
             Overwrite(mPhoto, now);
         }},
        {"replaced by a new file written over it",
         [&] {
             const auto written = mFolder / ".other-program.tmp";
             testsupport::WriteFile(written, testsupport::ReadFile(mPhoto));
             std::filesystem::rename(written, mPhoto);
         }},
        {"another photograph copied to its name", [&] { Overwrite(mPhoto, otherBytes); }},
        // Every byte the write covers is as it left it: only the length tells.
        {"a maker's data appended to it",
         [&] {
             std::string now = testsupport::ReadFile(mPhoto);
             const std::string& longer = mAfter.size() > mBefore.size() ? mAfter : mBefore;
             now += longer.substr(now.size());
             now.append(4096, '\x5A');
             Overwrite(mPhoto, now);
         }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        CutTheFirstRatingShort();
        change.change();
        const std::string changed = testsupport::ReadFile(mPhoto);

        EXPECT_EQ(XMPData::RecoverInterruptedWrites(), 0);
        EXPECT_EQ(testsupport::ReadFile(mPhoto), changed);
        // The journal was this user's own and can never apply again: it is gone.
        EXPECT_EQ(testsupport::WritesInFlight(), 0);
        EXPECT_TRUE(Logged(mPhoto.string())) << "the photograph left alone is not named in the log";
        // Nor does a later write in the folder touch it.
        testsupport::WriteXmpRating(otherPhotograph, 2);
        EXPECT_EQ(testsupport::ReadFile(mPhoto), changed);
        Overwrite(otherPhotograph, otherBytes);
    }
}

// In a folder others may write (a studio's shared drop folder), kept bytes planted beside the
// photographs, for a photograph and for a file that is not one, are never written from.
TEST_F(XmpWriteRecovery, KeptBytesPlantedInAPhotographersFolderWriteNothing) {
    std::filesystem::permissions(mFolder, std::filesystem::perms::all | std::filesystem::perms::sticky_bit);
    const auto notes = mFolder / "notes.txt";
    testsupport::WriteFile(notes, "Ceremony at four, portraits at six.\n");
    const auto second = mFolder / "IMG_0002.JPG";
    std::filesystem::copy_file(mPhoto, second);
    const std::string hacked = "HACKED by another user!!!";
    const std::map<std::filesystem::path, std::string> planted{
        {mFolder / ".notes.txt.xmp-kept",
         "Orvix kept bytes 0 36 " + std::to_string(hacked.size()) + "\n" + hacked},
        {mFolder / ".IMG_0002.JPG.xmp-kept",
         "Orvix kept bytes 100 " + std::to_string(mBefore.size()) + " 5\nXXXXX"},
    };
    for (const auto& [path, bytes] : planted) {
        testsupport::WriteFile(path, bytes);
        // Planted by another user where this one can make them so.
        static_cast<void>(::chown(path.c_str(), 65534, 65534));
    }
    const std::string notesBefore = testsupport::ReadFile(notes);

    XMPData::RecoverInterruptedWrites();
    testsupport::WriteXmpRating(mPhoto, 4);

    EXPECT_EQ(testsupport::ReadFile(notes), notesBefore);
    EXPECT_EQ(testsupport::ReadFile(second), mBefore);
    for (const auto& [path, bytes] : planted)
        EXPECT_EQ(testsupport::ReadFile(path), bytes) << "another user's file was changed: " << path;
}

// A journal slot the program did not make for this user, or whose bytes are not whole or not what
// the program writes, is never written from; the photograph it names stays as it is. A slot that
// is this user's own is cleared once it can never apply; the others are left and named in the log.
TEST_F(XmpWriteRecovery, JournalsThatAreNotTheProgramsOwnWriteNothing) {
    const auto elsewhere = mHome.Root() / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    const struct {
        const char* what;
        std::function<bool()> plant; // false: cannot be made here
        bool cleared;                // the slot is this user's own and is cleared
    } cases[] = {
        {"readable by others", [&] { return ::chmod(Slot().c_str(), 0644) == 0; }, false},
        {"another user's", [&] { return ::geteuid() == 0 && ::chown(Slot().c_str(), 65534, 65534) == 0; },
         false},
        {"a link to a file elsewhere",
         [&] {
             std::filesystem::rename(Slot(), elsewhere / "journal");
             std::filesystem::create_symlink(elsewhere / "journal", Slot());
             return true;
         },
         false},
        {"one with a second link",
         [&] {
             std::filesystem::create_hard_link(Slot(), elsewhere / "journal-link");
             return true;
         },
         false},
        {"cut off half way",
         [&] {
             std::filesystem::resize_file(Slot(), std::filesystem::file_size(Slot()) / 2);
             return true;
         },
         true},
        {"a kept byte changed",
         [&] {
             std::string bytes = testsupport::ReadFile(Slot());
             bytes[bytes.size() - 100] = static_cast<char>(bytes[bytes.size() - 100] ^ 1);
             testsupport::WriteFile(Slot(), bytes);
             return true;
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(elsewhere);
        std::filesystem::create_directories(elsewhere);
        CutTheFirstRatingShort();
        if (!c.plant()) {
            std::filesystem::remove(Slot());
            continue;
        }
        const std::string left = testsupport::ReadFile(mPhoto);
        const std::string slotBytes = testsupport::ReadFile(Slot());

        EXPECT_EQ(XMPData::RecoverInterruptedWrites(), 0);
        EXPECT_EQ(testsupport::ReadFile(mPhoto), left);
        if (c.cleared) {
            EXPECT_EQ(testsupport::WritesInFlight(), 0);
        } else {
            EXPECT_EQ(testsupport::ReadFile(Slot()), slotBytes) << "a slot that is not ours was changed";
            EXPECT_TRUE(Logged(Slot().string() + " is not one the program made"));
        }
        std::filesystem::remove(Slot());
    }
}

// A journal naming a file that is not a JPEG (no write of the program makes one) is not written
// from, however well it is made; it is cleared and named.
TEST_F(XmpWriteRecovery, AJournalNamingAFileThatIsNotAJpegWritesNothing) {
    const auto notes = mFolder / "notes.txt";
    const std::string text = "Ceremony at four, portraits at six.\n";
    testsupport::WriteFile(notes, text);
    struct stat info {};
    ASSERT_EQ(::stat(notes.c_str(), &info), 0);
    std::string planted = text;
    planted.replace(2, 6, "HACKED");
    // The file as a write cut short after its first byte would have left it.
    std::string cut = text;
    cut[2] = planted[2];
    testsupport::WriteFile(notes, cut);
    const auto entry = XmpWriteJournal::Make(notes, info.st_dev, info.st_ino, text, planted);
    testsupport::WriteFile(Slot(), XmpWriteJournal::Encode(entry));
    ::chmod(Slot().c_str(), 0600);

    XMPData::RecoverInterruptedWrites();

    EXPECT_EQ(testsupport::ReadFile(notes), cut);
    EXPECT_EQ(testsupport::WritesInFlight(), 0);
    EXPECT_TRUE(Logged(notes.string() + ", which is not a JPEG file"));
}

// A write cut short is put back at the next start only while no other writer holds the
// photograph (another copy of the program writing it puts it back itself first); once it is
// free, the next start puts it back.
TEST_F(XmpWriteRecovery, AWriteCutShortIsPutBackOnlyWhileNoOtherWriterHoldsThePhotograph) {
    CutTheFirstRatingShort();
    const std::string left = testsupport::ReadFile(mPhoto);
    {
        const int held = ::open(mPhoto.c_str(), O_RDONLY);
        ASSERT_EQ(::flock(held, LOCK_EX), 0);
        EXPECT_EQ(XMPData::RecoverInterruptedWrites(), 0);
        EXPECT_EQ(testsupport::ReadFile(mPhoto), left);
        EXPECT_EQ(testsupport::WritesInFlight(), 1);
        ::close(held);
    }
    EXPECT_EQ(XMPData::RecoverInterruptedWrites(), 1);
    EXPECT_EQ(testsupport::ReadFile(mPhoto), mBefore);
    EXPECT_EQ(testsupport::WritesInFlight(), 0);
}

// A write of a photograph whose earlier write was cut short (a killed copy of the program) puts
// that one back before it reads the photograph, without waiting for the next start.
TEST_F(XmpWriteRecovery, TheNextWriteOfAPhotographPutsBackItsWriteCutShortFirst) {
    CutTheFirstRatingShort();
    testsupport::WriteXmpRating(mPhoto, 3);
    EXPECT_EQ(testsupport::ReadFile(mPhoto), mAfter);
    EXPECT_EQ(testsupport::WritesInFlight(), 0);
}

// The program's own folder of writes in flight stays private: one of this user's that others may
// open (a file-creation mask, a change by hand) is made private again and the write goes on; one
// that is not this user's own folder is not trusted, and the refusal says what to do.
TEST_F(XmpWriteRecovery, TheProgramsOwnFolderIsMadePrivateOrTheRefusalSaysWhatToDo) {
    const auto folder = XmpWriteJournal::Folder();
    ::chmod(folder.c_str(), 0755);
    testsupport::WriteXmpRating(mPhoto, 4);
    EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    EXPECT_TRUE(Logged(folder.string() + " could be opened by other users; it is private again"));

    const auto elsewhere = mHome.Root() / "elsewhere";
    const struct {
        const char* what;
        std::function<bool()> plant; // false: cannot be made here
        const char* why;
    } cases[] = {
        {"another user's", [&] { return ::geteuid() == 0 && ::chown(folder.c_str(), 65534, 65534) == 0; },
         "belongs to another user"},
        {"a link to a folder elsewhere",
         [&] {
             std::filesystem::rename(folder, elsewhere);
             std::filesystem::create_directory_symlink(elsewhere, folder);
             return true;
         },
         "is not a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = testsupport::ReadFile(mPhoto);
        XmpWriteJournal::Folder();
        if (!c.plant())
            continue;
        try {
            testsupport::WriteXmpRating(mPhoto, 2);
            ADD_FAILURE() << "written with a journal that is not the program's own";
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(mPhoto.string()), std::string::npos) << message;
            EXPECT_NE(message.find(c.why), std::string::npos) << message;
            EXPECT_NE(message.find("move it away or delete it, and the program makes a new one"),
                      std::string::npos)
                << message;
        }
        EXPECT_EQ(testsupport::ReadFile(mPhoto), before);
        if (std::filesystem::is_symlink(folder))
            std::filesystem::remove(folder);
        std::filesystem::remove_all(folder);
        std::filesystem::remove_all(elsewhere);
    }
}

// A camera's photograph that came damaged, which no write of the program cut (its tail garbled or
// cut off by a copy that went wrong, or a segment short from the start while it ends with its end
// marker), is refused unchanged by the rating write with words that say so: its rating and keywords
// stay in the project, and nothing the program will do mends it. A photograph a write of the program
// cut short is named as such (InterruptedXmpWrite).
TEST_F(XmpWriteRecovery, APhotographThatCameDamagedIsRefusedAsDamagedNotAsCutByAWrite) {
    const auto dqt = mBefore.find("\xFF\xDB");
    ASSERT_NE(dqt, std::string::npos);
    std::string shortSegment = mBefore;
    shortSegment[dqt + 3] = static_cast<char>(static_cast<unsigned char>(shortSegment[dqt + 3]) - 1);
    const struct {
        const char* what;
        std::string bytes;
    } damaged[] = {
        {"its tail garbled", testsupport::WithTailGarbled(mBefore, 0.05, 1)},
        {"cut short", mBefore.substr(0, mBefore.size() * 2 / 3)},
        {"a segment short from the start", shortSegment},
    };
    for (const auto& [what, bytes] : damaged) {
        SCOPED_TRACE(what);
        testsupport::WriteFile(mPhoto, bytes);
        std::string said;
        try {
            testsupport::WriteXmpRating(mPhoto, 4);
        } catch (const std::runtime_error& e) {
            said = e.what();
        }
        EXPECT_NE(said.find(mPhoto.string()), std::string::npos) << said;
        EXPECT_NE(said.find(XMPData::kDamagedAsItCame), std::string::npos) << said;
        EXPECT_EQ(testsupport::ReadFile(mPhoto), bytes);
        EXPECT_EQ(testsupport::WritesInFlight(), 0);
    }
}
