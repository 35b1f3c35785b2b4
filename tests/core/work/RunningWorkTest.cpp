// The record of running work: a note held from its work's start to its end, so that another copy
// of the program never takes a live copy's note; what the work refused kept as it goes, whole lines
// only; every piece of work asked to stop at the program's end; each note named after the project
// and the design it was for.
#include "core/work/RunningWork.h"

#include "core/config/AppConfig.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

RunningWork::Note Copy(int total) {
    RunningWork::Note note;
    note.Kind = "copy";
    note.Words = "the copy of " + std::to_string(total) + " files into \"/home/anna/Selects\"";
    note.Place = "/home/anna/Selects";
    note.Total = total;
    for (int i = 1; i <= total; ++i)
        note.Items.push_back("/card/IMG_000" + std::to_string(i) + ".JPG");
    return note;
}

fs::path Folder() {
    return AppConfig::AppDataFolder().NativePath() / RunningWork::kFolderName;
}

class RunningWorkRecord : public testing::Test {
protected:
    testsupport::TempHome home;
    RunningWork work;
};

} // namespace

// Another copy of the program starting while a copy runs reads the record: the live note is held
// and left, and told only once its work was let go of without an end.
TEST_F(RunningWorkRecord, ALiveNoteIsNeverTakenByAnotherCopysStart) {
    auto entry = work.Enter(Copy(4));
    entry->Advance(2);
    RunningWork secondCopy;
    EXPECT_TRUE(secondCopy.ReadLeftUndone().Notes().empty()) << "a live copy's note was read";
    entry.reset();
    auto left = secondCopy.ReadLeftUndone();
    ASSERT_EQ(left.Notes().size(), 1u);
    EXPECT_EQ(left.Notes()[0].Done, 2);
    EXPECT_EQ(left.Told().size(), 1u);
    EXPECT_TRUE(RunningWork().ReadLeftUndone().Notes().empty()) << "told once";
}

// What the work refused is kept in its note as it goes, with why; a refusal the program's end cut
// short in the middle of its line is left unread, and the rest of the note still told.
TEST_F(RunningWorkRecord, RefusalsAreKeptAsTheyComeAndATornOneIsLeftUnread) {
    auto entry = work.Enter(Copy(3));
    entry->Advance(1);
    entry->Refused("/card/IMG_0001.JPG: the file is read-only");
    entry->Refused("/card/IMG_0002.JPG: a line end\nin its reason");
    entry.reset();
    for (const auto& file : fs::directory_iterator(Folder()))
        std::ofstream(file.path(), std::ios::app) << "refused /card/IMG_0003.JPG: cut sho";
    auto left = RunningWork().ReadLeftUndone();
    ASSERT_EQ(left.Notes().size(), 1u);
    EXPECT_EQ(left.Notes()[0].Refused, (std::vector<std::string>{"/card/IMG_0001.JPG: the file is read-only",
                                                                 "/card/IMG_0002.JPG: a line end\nin its reason"}));
    EXPECT_EQ(left.Notes()[0].Items.size(), 3u);
    EXPECT_EQ(left.Notes()[0].Done, 1);
}

// The program's end asks every piece of work to stop at its next whole item, work begun after it
// at once; what it did not do stays in the record.
TEST_F(RunningWorkRecord, TheProgramsEndAsksEveryPieceOfWorkToStop) {
    bool told = false;
    auto copy = work.Enter(Copy(3), [&] { told = true; });
    auto write = work.Enter(Copy(2));
    EXPECT_FALSE(copy->StopAsked());
    work.StopAll();
    EXPECT_TRUE(copy->StopAsked());
    EXPECT_TRUE(write->StopAsked());
    EXPECT_TRUE(told);
    EXPECT_TRUE(work.Enter(Copy(1))->StopAsked());
    copy->Ended(false);
    write->Ended(true);
    EXPECT_EQ(RunningWork().ReadLeftUndone().Notes().size(), 2u) << "the copy stopped, and the one begun after";
}

// A note names the project the work was for and, for an export, the design of its module.
TEST_F(RunningWorkRecord, ANoteNamesItsProjectAndItsDesign) {
    work.SetProject("\"Smith\" (/home/anna/Shoots/Smith.osd)");
    work.SetModule("the album \"Wedding\"");
    auto note = Copy(2);
    note.Module = work.Module();
    work.Enter(note);
    work.Enter(Copy(1));
    const auto left = RunningWork().ReadLeftUndone();
    ASSERT_EQ(left.Notes().size(), 2u);
    EXPECT_EQ(RunningWork::WhereLine(left.Notes()[0]),
              "In the project \"Smith\" (/home/anna/Shoots/Smith.osd), the album \"Wedding\":");
    EXPECT_EQ(RunningWork::WhereLine(left.Notes()[1]), "In the project \"Smith\" (/home/anna/Shoots/Smith.osd):");
}
