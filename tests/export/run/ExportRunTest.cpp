// The one run every export goes through, driven with a module that writes small text files: the
// plan's names, the questions before anything is written, the folder's preparation and the one
// message at the end.
#include "export/run/ExportRun.h"

#include "export/run/ExportFailures.h"
#include "export/run/PhotoWarnings.h"
#include "export/run/ReplacedFiles.h"
#include "model/project/Image.h"
#include "persistence/engine/PersistenceManager.h"
#include "support/FileModes.h"
#include "support/ScriptedDialogs.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <fcntl.h>

#include <csignal>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <stdexcept>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Writes each planned file as its own name, unless told to fail it, to report photographs it
// could not read, to stop after some files or to raise.
class FakeModule : public ExportRun::Module {
public:
    ExportRun::Plan PlanFiles() override {
        ++planned;
        return plan;
    }
    std::optional<platform::FolderItem> ChooseAnotherFolder() override {
        ++chooserOpened;
        if (otherFolders.empty())
            return std::nullopt;
        auto next = otherFolders.front();
        otherFolders.pop_front();
        return platform::FolderItem(next);
    }
    ExportRun::WriteReport WriteFiles(const platform::FolderItem& folder,
                                      const ExportRun::Plan& given) override {
        ++writes;
        writtenPlan = given;
        if (raise)
            throw std::runtime_error(raise);
        ExportRun::WriteReport report;
        for (const auto& file : given) {
            if (stopAfter && static_cast<int>(report.Files.size()) == *stopAfter) {
                report.Stopped = true;
                break;
            }
            if (const auto failure = failures.find(file.Name); failure != failures.end()) {
                report.Files.push_back({file.Name, failure->second, {}});
                continue;
            }
            testsupport::WriteFile(ExportRun::FileIn(folder, file.Name)->NativePath(), file.Name);
            report.Files.push_back(
                {file.Name, {}, unread.contains(file.Name) ? unread[file.Name] : std::vector<std::string>{}});
        }
        if (dropLast)
            report.Files.pop_back();
        return report;
    }
    // A wizard's files step: the write goes on after the run returned.
    void BeginWrite(const platform::FolderItem& folder, const ExportRun::Plan& given,
                    const std::shared_ptr<ExportRun::Write>& write) override {
        if (!later) {
            ExportRun::Module::BeginWrite(folder, given, write);
            return;
        }
        writtenPlan = given;
        laterWrite = write;
    }

    ExportRun::Plan plan;
    std::deque<fs::path> otherFolders;
    std::map<std::string, std::string> failures;
    std::map<std::string, std::vector<std::string>> unread;
    std::optional<int> stopAfter;
    bool dropLast = false;
    const char* raise = nullptr;
    bool later = false;
    std::shared_ptr<ExportRun::Write> laterWrite;
    int planned = 0;
    int chooserOpened = 0;
    int writes = 0;
    ExportRun::Plan writtenPlan;
};

class ExportRunTest : public testing::Test {
protected:
    ExportRunTest() { fs::create_directories(folder); }

    std::shared_ptr<Image> Photo(const std::string& name, bool onDisk = true) const {
        const auto path = home.Root() / "card" / name;
        fs::create_directories(path.parent_path());
        if (onDisk)
            testsupport::WriteFile(path, "a photograph");
        auto image = std::make_shared<Image>(PersistenceManager::Instance(), nullptr, name, path.string(),
                                             std::nullopt);
        image->SetOriginalSize(3000, 2000);
        return image;
    }
    ExportRun::Outcome Run() { return ExportRun::Run(module, platform::FolderItem(folder), work); }
    std::vector<testsupport::ScriptedDialogs::Shown> Shown() { return dialogs->ShownDialogs(); }
    std::vector<std::string> FilesIn(const fs::path& where) const {
        std::vector<std::string> names;
        if (fs::exists(where))
            for (const auto& entry : fs::recursive_directory_iterator(where))
                names.push_back(entry.path().lexically_relative(where).string());
        std::sort(names.begin(), names.end());
        return names;
    }

    testsupport::TempHome home;
    testsupport::ScopedDialogs dialogs;
    fs::path folder = home.Root() / "Délivré à Zoë";
    FakeModule module;
    RunningWork work;
};

TEST_F(ExportRunTest, TheWriterGetsThePlanWithNamesUniqueWithinTheJobAndTheEndSaysWhereTheyWent) {
    module.plan = {{"jpg-80-2048px/portrait.jpg", {}},
                   {"jpg-80-2048px/portrait.jpg", {}},
                   {"png-1024px/portrait.png", {}},
                   {"jpg-80-2048px/portrait.jpg", {}},
                   {"portrait.jpg", {}}};
    const auto outcome = Run();
    EXPECT_TRUE(outcome.Complete());
    std::vector<std::string> names;
    for (const auto& file : module.writtenPlan)
        names.push_back(file.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"jpg-80-2048px/portrait.jpg", "jpg-80-2048px/portrait (2).jpg",
                                               "png-1024px/portrait.png", "jpg-80-2048px/portrait (3).jpg",
                                               "portrait.jpg"}));
    EXPECT_EQ(outcome.Written, 5);
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].message, "Export Complete");
    EXPECT_EQ(shown[0].explanation, "5 files were written in \"" + folder.string() + "\".");
}

TEST_F(ExportRunTest, EnlargedDamagedAndMissingPhotosAreOneQuestionEachPhotoOnceAndEveryAnswerHolds) {
    const auto small = Photo("IMG_0100.JPG");
    const auto damaged = Photo("DSC_0007.NEF.jpg");
    damaged->SetDamage("Premature end of JPEG file");
    const auto gone = Photo("IMG_0101.JPG", false);
    const auto sharp = Photo("IMG_0102.JPG");
    module.plan = {{"a.jpg", {{small, 1.2}, {damaged, 1}, {gone, 1}, {small, 2.5}}},
                   {"b.jpg", {{small, 3.0}, {damaged, 1}, {gone, 1}, {sharp, 1.35}}}};
    struct Case {
        int answer;
        bool written;
    };
    for (const auto c : {Case{1, false}, Case{0, true}}) {
        fs::remove_all(folder);
        dialogs->QueueAnswer(c.answer);
        const auto outcome = Run();
        EXPECT_EQ(module.writes, c.written ? 1 : 0);
        EXPECT_EQ(FilesIn(folder).empty(), !c.written) << "nothing made before the answer";
        EXPECT_EQ(outcome.Status == ExportRun::Result::Cancelled, !c.written);
    }
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 3u) << "the question, the question, the end";
    EXPECT_EQ(shown[0].message,
              "Some photographs are enlarged more than they print sharp, and show the yellow "
              "badge in the designer:");
    EXPECT_EQ(shown[0].explanation, shown[1].explanation);
    // A photograph twice in one file is listed at its larger enlargement; at the threshold it is sharp.
    EXPECT_EQ(shown[0].explanation, "a.jpg: IMG_0100.JPG enlarged 2.5 times\n"
                                    "b.jpg: IMG_0100.JPG enlarged 3.0 times\n\n"
                                    "Use larger photographs, or export as it is.\n\n" +
                                        std::string(PhotoWarnings::kDamagedPhotosTxt) +
                                        "\na.jpg: DSC_0007.NEF.jpg\n\n" + PhotoWarnings::kDamagedPhotosHint +
                                        "\n\n" + PhotoWarnings::kMissingPhotosTxt +
                                        "\na.jpg: IMG_0101.JPG\n\n" + PhotoWarnings::kMissingPhotosHint);
    EXPECT_EQ(shown[0].buttons, (std::vector<std::string>{"Export Anyway", "Cancel"}));
}

TEST_F(ExportRunTest, NothingIsAskedOfPhotosThatPrintSharpAndAreThere) {
    module.plan = {{"a.jpg", {{Photo("IMG_0001.JPG"), 1.0}}}};
    EXPECT_TRUE(Run().Complete());
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].message, "Export Complete");
}

TEST_F(ExportRunTest, TheReplaceQuestionKeepsEveryFileOnCancelAndAsksAgainAboutAnotherFolder) {
    module.plan = {{"Beach 1.jpg", {}}, {"Beach 2.jpg", {}}};
    testsupport::WriteFile(folder / "Beach 2.jpg", "last week's collage");
    dialogs->QueueAnswer(0);
    EXPECT_EQ(Run().Status, ExportRun::Result::Cancelled);
    EXPECT_EQ(testsupport::ReadFile(folder / "Beach 2.jpg"), "last week's collage");
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"Beach 2.jpg"}));

    const auto other = home.Root() / "Other";
    fs::create_directories(other);
    testsupport::WriteFile(other / "Beach 1.jpg", "another");
    module.otherFolders = {other};
    dialogs->QueueAnswer(1); // choose another folder
    dialogs->QueueAnswer(2); // replace in the other one
    const auto outcome = Run();
    EXPECT_TRUE(outcome.Complete());
    EXPECT_EQ(outcome.Folder->NativePath(), other);
    EXPECT_EQ(testsupport::ReadFile(folder / "Beach 2.jpg"), "last week's collage");
    EXPECT_EQ(testsupport::ReadFile(other / "Beach 1.jpg"), "Beach 1.jpg");
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].message, "1 file in \"" + folder.string() + "\" would be replaced by this export.");
    EXPECT_EQ(shown[0].explanation,
              "Beach 2.jpg\n\nReplace it, choose another folder, or cancel and keep it.");
    EXPECT_EQ(shown[2].message, "1 file in \"" + other.string() + "\" would be replaced by this export.");
    EXPECT_EQ(module.chooserOpened, 1);

    module.otherFolders.clear();
    dialogs->QueueAnswer(1); // another folder, then the chooser is cancelled
    EXPECT_EQ(Run().Status, ExportRun::Result::Cancelled);
    EXPECT_EQ(module.writes, 1);
}

TEST_F(ExportRunTest, AFolderThatCannotBeMadeOrWrittenIsOneMessageWithTheReasonAndNothingIsWritten) {
    module.plan = {{"jpg-88-2048px/portrait.jpg", {}}, {"portrait.jpg", {}}};
    const testsupport::ScopedImmutable locked(folder);
    if (!locked.Held())
        GTEST_SKIP() << "the file system here cannot lock a folder";
    const auto outcome = Run();
    EXPECT_EQ(outcome.Status, ExportRun::Result::FolderRefused);
    EXPECT_EQ(module.writes, 0);
    EXPECT_TRUE(FilesIn(folder).empty());
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].message, "The folder \"" + folder.string() +
                                      "\" cannot be written to: choose another folder, or allow "
                                      "writing in it.");
    EXPECT_EQ(Shown()[0].explanation, ExportFailures::kNothingWritten);
}

TEST_F(ExportRunTest, AFileInThePlaceOfASubfolderIsNamedAndNothingIsWritten) {
    module.plan = {{"portrait.jpg", {}}, {"jpg-88-2048px/portrait.jpg", {}}};
    testsupport::WriteFile(folder / "jpg-88-2048px", "not a folder");
    EXPECT_EQ(Run().Status, ExportRun::Result::FolderRefused);
    EXPECT_EQ(module.writes, 0);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].message, "The folder \"" + (folder / "jpg-88-2048px").string() +
                                      "\" could not be made: a file of that name is in its place.");
}

TEST_F(ExportRunTest, TheEndTellsWhichFilesAreNotWholeAndWhyAndOnlyAWholeRunIsComplete) {
    module.plan = {{"Beach 1.jpg", {}}, {"Beach 2.jpg", {}}, {"Beach 3.jpg", {}}};
    struct Case {
        const char* name;
        std::function<void(FakeModule&)> arrange;
        ExportRun::Result status;
        std::string message;
        std::string listed;
    };
    const Case cases[] = {
        {"a file failed",
         [](FakeModule& m) {
             m.failures["Beach 2.jpg"] = "the photograph \"IMG_0101.JPG\" could not be read";
         },
         ExportRun::Result::Incomplete, "1 of 3 files could not be written.",
         "Beach 2.jpg: the photograph \"IMG_0101.JPG\" could not be read\n\n2 files were written in"},
        {"a file without a photograph", [](FakeModule& m) { m.unread["Beach 3.jpg"] = {"IMG_0101.JPG"}; },
         ExportRun::Result::Incomplete,
         "1 of 3 files were written without a photograph whose file could not be read.",
         "Beach 3.jpg: written without IMG_0101.JPG, whose file could not be read\n\n3 files were written "
         "in"},
        {"stopped", [](FakeModule& m) { m.stopAfter = 1; }, ExportRun::Result::Stopped,
         "The export was stopped after 1 of 3 files.", "1 file was written in"},
        {"the writer raised", [](FakeModule& m) { m.raise = "The disk is not ready"; },
         ExportRun::Result::Incomplete, "The export could not run: The disk is not ready", ""},
        {"a file never reached", [](FakeModule& m) { m.dropLast = true; }, ExportRun::Result::Incomplete,
         "1 of 3 files could not be written.", "Beach 3.jpg: the export ended before it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        testsupport::ScopedDialogs fresh;
        FakeModule run;
        run.plan = module.plan;
        c.arrange(run);
        const auto outcome = ExportRun::Run(run, platform::FolderItem(folder), work);
        EXPECT_EQ(outcome.Status, c.status);
        const auto shown = fresh->ShownDialogs();
        ASSERT_EQ(shown.size(), 1u) << "one message for the whole run";
        EXPECT_EQ(shown[0].message, c.message);
        EXPECT_NE(shown[0].message, "Export Complete");
        EXPECT_NE(shown[0].explanation.find(c.listed), std::string::npos) << shown[0].explanation;
    }
}

// A wizard asked both questions on its earlier steps and writes a file a tick on its files step.
TEST_F(ExportRunTest, AWizardsAnswersAreNotAskedAgainAndItsWriteEndsTheRunWhenItEnds) {
    module.plan = {{"prints/Beach 1.jpg", {{Photo("IMG_0100.JPG"), 3.0}}}, {"prints/Beach 2.jpg", {}}};
    fs::create_directories(folder / "prints");
    testsupport::WriteFile(folder / "prints" / "Beach 2.jpg", "last week's print");
    module.later = true;
    const auto started = ExportRun::Run(module, {platform::FolderItem(folder), true, true}, work);
    EXPECT_EQ(started.Status, ExportRun::Result::Writing);
    EXPECT_TRUE(Shown().empty()) << "neither question again, and no end yet";
    ASSERT_TRUE(module.laterWrite);
    EXPECT_FALSE(module.laterWrite->Ended());
    EXPECT_EQ(module.writtenPlan.size(), 2u);

    ExportRun::WriteReport report;
    report.Files = {{"prints/Beach 1.jpg", {}, {}}, {"prints/Beach 2.jpg", {}, {}}};
    module.laterWrite->End(report);
    module.laterWrite->End({});
    module.laterWrite->Abandon();
    EXPECT_TRUE(module.laterWrite->Judged().Complete()) << "only the first end counts";
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].message, "Export Complete");

    // Left before the end: nothing is told.
    testsupport::ScopedDialogs fresh;
    FakeModule left;
    left.plan = module.plan;
    left.later = true;
    ExportRun::Run(left, {platform::FolderItem(folder), true, true}, work);
    left.laterWrite->Abandon();
    left.laterWrite->End(report);
    EXPECT_EQ(left.laterWrite->Judged().Status, ExportRun::Result::Stopped);
    EXPECT_TRUE(fresh->ShownDialogs().empty());
}

// The PSD documents of a Photoshop export are Photoshop's to write: the run asks about them but
// judges only what the program wrote.
TEST_F(ExportRunTest, FilesMadeElsewhereAreAskedAboutButNeitherCountedNorJudged) {
    module.plan = {{"PsdExportManifest.json", {}}, {"PSD/001-002.psd", {}, true}};
    fs::create_directories(folder / "PSD");
    testsupport::WriteFile(folder / "PSD" / "001-002.psd", "last week's layers");
    dialogs->QueueAnswer(2); // replace
    module.dropLast = true;  // the writer reports the manifest only
    const auto outcome = Run();
    EXPECT_EQ(outcome.Status, ExportRun::Result::Complete);
    EXPECT_EQ(outcome.Planned, 1);
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].explanation,
              "PSD/001-002.psd\n\nReplace it, choose another folder, or cancel and keep it.");
    EXPECT_EQ(shown[1].explanation, "1 file was written in \"" + folder.string() + "\".");
}

TEST_F(ExportRunTest, NamesThatWouldLeaveTheFolderAreNeverAskedAboutNorMadeAsFolders) {
    module.plan = {{"../outside/portrait.jpg", {}}};
    fs::create_directories(home.Root() / "outside");
    testsupport::WriteFile(home.Root() / "outside" / "portrait.jpg", "outside the export folder");
    EXPECT_FALSE(ExportRun::FileIn(platform::FolderItem(folder), "../outside/portrait.jpg"));
    EXPECT_FALSE(ExportRun::FileIn(platform::FolderItem(folder), "a//b.jpg"));
    EXPECT_EQ(ExportRun::FileIn(platform::FolderItem(folder), "jpg-80-2048px/a.jpg")->NativePath(),
              folder / "jpg-80-2048px" / "a.jpg");
    EXPECT_TRUE(ExportRun::PrepareFolder(platform::FolderItem(folder), module.plan).empty());
    EXPECT_TRUE(FilesIn(folder).empty());
    EXPECT_EQ(ExportRun::ConfirmFolder(platform::FolderItem(folder), nullptr, module.plan)->NativePath(),
              folder);
    EXPECT_TRUE(Shown().empty()) << "the file outside is not the export's to replace";
}

// A killed export leaves the hidden file its last picture was being written into; the next export
// into that folder takes it away, whatever it writes there (another size, another design's
// names, another size's subfolder), and nothing that is not provably such a leftover of the
// program's own: another user's, a link, one another process has open, one not named as the program
// names them.
TEST_F(ExportRunTest, WhatAKilledExportLeftInTheFoldersItWritesGoesWithTheNextExportThere) {
    module.plan = {{"Piece001-40x30.jpg", {}}, {"jpg-80-2048px/portrait.jpg", {}}};
    fs::create_directories(folder / "jpg-80-2048px");
    testsupport::WriteFile(folder / ".Piece001-40x30.jpg.1804289383.part", "");
    testsupport::WriteFile(folder / ".Piece001-14x11.jpg.1681692777.part", "an earlier size's");
    testsupport::WriteFile(folder / "jpg-80-2048px" / ".portrait.jpg.846930886.part", "");
    // A batch of another size killed here before (its subfolder not in this plan).
    fs::create_directories(folder / "jpg-80-5000px");
    testsupport::WriteFile(folder / "jpg-80-5000px" / ".portrait.jpg.719885386.part", "the larger size's");
    testsupport::WriteFile(folder / "Cover.jpg.1714636915.part", "not hidden");
    // One another process has open, without a lock (a copy under way by another program).
    const auto open = folder / ".Piece004-14x11.jpg.596516649.part";
    testsupport::WriteFile(open, "in use");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        const int held = ::open(open.c_str(), O_RDONLY);
        const char byte = held >= 0 ? 1 : 0;
        [[maybe_unused]] const auto told = ::write(ready[1], &byte, 1);
        ::pause();
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    testsupport::WriteFile(home.Root() / "elsewhere.jpg", "what a link points at");
    fs::create_symlink(home.Root() / "elsewhere.jpg", folder / ".Piece002-14x11.jpg.1957747793.part");
    std::vector<std::string> kept{"Cover.jpg.1714636915.part",
                                  "Piece001-40x30.jpg",
                                  "jpg-80-2048px",
                                  "jpg-80-2048px/portrait.jpg",
                                  ".Piece002-14x11.jpg.1957747793.part",
                                  ".Piece004-14x11.jpg.596516649.part",
                                  "jpg-80-5000px"};
    const auto anothers = folder / ".Piece003-14x11.jpg.424238335.part";
    testsupport::WriteFile(anothers, "another user's");
    if (::geteuid() == 0 && ::chown(anothers.c_str(), 65534, 65534) == 0)
        kept.push_back(anothers.filename().string());
    std::sort(kept.begin(), kept.end());
    EXPECT_TRUE(Run().Complete());
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    EXPECT_EQ(FilesIn(folder), kept);
    EXPECT_EQ(testsupport::ReadFile(home.Root() / "elsewhere.jpg"), "what a link points at");
}

} // namespace
