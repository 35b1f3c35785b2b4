// The brander's batch export panel: typed sizes held within their ranges and, when used before,
// the stored size itself; recent sizes kept to the ten used last; the export refused without
// sizes; autosave off while it runs and back after; and "Export Complete" only when every file
// was written.
#include "ExportFixture.h"

#include "brander/canvas/BranderCanvas.h"
#include "brander/model/Brander.h"
#include "core/events/EventManager.h"
#include "export/batch/ExportSizeList.h"
#include "export/batch/IBExporterPanel.h"
#include "export/pages/ExportTimer.h"
#include "export/run/PhotoWarnings.h"
#include "imaging/helpers/LargePictureObject.h"
#include "model/project/Image.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/BatchExportSize.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Picture.h"
#include "platform/SpecialFolders.h"
#include "platform/SurfaceHost.h"
#include "support/CameraPhotos.h"
#include "support/DeliveredFiles.h"
#include "support/FakeClock.h"
#include "support/FileImageServices.h"
#include "support/FileModes.h"
#include "support/FreshAppDatabase.h"
#include "support/PageRenders.h"
#include "support/SingletonSession.h"
#include "ui/widgets/FlatUINumberField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

namespace {

using exportfixtures::ExportTest;

// What a writer that wrote the whole plan reports, but for the files named in `failed`.
ExportRun::WriteReport Wrote(const ExportRun::Plan& plan,
                             const std::map<std::string, std::string>& failed = {}) {
    ExportRun::WriteReport report;
    for (const auto& file : plan)
        report.Files.push_back({file.Name, failed.contains(file.Name) ? failed.at(file.Name) : "", {}});
    return report;
}

class IBExporterPanelTest : public ExportTest {
protected:
    IBExporterPanelTest() {
        RegisterBranderModel(ProjectManager::Instance());
        ProjectManager::Instance().SetCurrentBrander(brander);
        parent->Reposition({0, 0, 1400, 900});
    }

    void StoreSize(int maxSize, int quality, int age) {
        BatchExportSize size(PersistenceManager::Instance());
        size.Format = BatchExportSize::kJpegFormat;
        size.MaxSize = maxSize;
        size.Quality = quality;
        size.LastUsed = Date::FromUnixSeconds(1'700'000'000 + age);
        size.Save(SaveFlags::None);
    }
    // The panel as the brander opens it, its export run by `runner` (none: the batch export window).
    std::shared_ptr<IBExporterPanel> Open(IBExporterPanel::ExportRunner runner = {}) {
        IBExporterPanel::Services services;
        services.OpenFolder = RecordingOpener();
        services.RunExport = std::move(runner);
        auto panel = std::make_shared<IBExporterPanel>(testsupport::SingletonSession(), std::move(services));
        parent->AddChild(panel);
        return panel;
    }
    void Type(IBExporterPanel& panel, const std::string& size, const std::string& quality) {
        panel.SizeField()->SetText(size);
        panel.QualityField()->SetText(quality);
        panel.AddToBatch();
    }
    std::shared_ptr<Image> AddPage(int width, int height, const std::string& name = "IMG_0001.JPG") {
        // The photograph's file is on disk: an export refuses to start while one is missing.
        const auto file = home.Root() / name;
        std::ofstream(file) << "photo";
        // The picture in memory kept small, in the photograph's proportions.
        const int shrink = std::max(1, std::max(width, height) / 600);
        auto image = std::make_shared<Image>(PersistenceManager::Instance(),
                                             platform::Picture::Create(width / shrink, height / shrink, 32),
                                             name, file.string(), std::nullopt);
        image->SetOriginalSize(width, height);
        ProjectManager::Instance().ImageRecords().AddImage(image);
        brander->Pages.push_back(
            std::make_shared<BranderPage>(PersistenceManager::Instance(), brander->Id(), image));
        return image;
    }

    void AddPage(const std::shared_ptr<Image>& photo) {
        brander->Pages.push_back(
            std::make_shared<BranderPage>(PersistenceManager::Instance(), brander->Id(), photo));
    }
    // The export window runs for real, `during` done as it opens, its timers pumped to the end.
    void WhileTheWindowRuns(std::function<void()> during) {
        dialogs->QueueModal([this, during = std::move(during)] {
            during();
            for (int tick = 0; tick < 400; ++tick)
                pump.Advance(ExportTimer::kPeriod);
        });
    }

    // The application database holds the preferences.
    testsupport::FreshAppDatabase database;
    EventManager bus;
    testsupport::TimerPump pump;
    std::shared_ptr<Brander> brander = std::make_shared<Brander>(PersistenceManager::Instance());
    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
};

TEST_F(IBExporterPanelTest, TypedSizesAreHeldWithinTheirRangesAndReuseAStoredEqualSize) {
    StoreSize(800, 85, 1);
    const auto panel = Open();
    ASSERT_EQ(panel->RecentList()->Sizes().size(), 1u);
    const auto stored = panel->RecentList()->Sizes().front();
    Type(*panel, "800", "85");
    ASSERT_EQ(panel->BatchList()->Sizes().size(), 1u);
    EXPECT_EQ(panel->BatchList()->Sizes().front(), stored) << "the stored record, not a second one";
    Type(*panel, "20000", "150");
    Type(*panel, "", "");
    const auto queued = panel->BatchList()->Sizes();
    ASSERT_EQ(queued.size(), 3u);
    EXPECT_EQ(queued[0]->MaxSize, 1);
    EXPECT_EQ(queued[0]->Quality, 1);
    EXPECT_EQ(queued[1]->MaxSize, 10000);
    EXPECT_EQ(queued[1]->Quality, 100);
    EXPECT_EQ(ExportSizeListEntry::Caption(*queued[1]), "10000px JPEG @Max Quality");
    EXPECT_EQ(ExportSizeListEntry::Caption(*stored), "800px JPEG @85% Quality");
    panel->RecentListClicked(stored);
    EXPECT_EQ(panel->BatchList()->Sizes().size(), 3u) << "an equal size is queued once";
    panel->BatchListClicked(stored);
    EXPECT_EQ(panel->BatchList()->Sizes().size(), 2u);
}

TEST_F(IBExporterPanelTest, OnlyTheTenSizesUsedLastAreKept) {
    for (int age = 0; age < 12; ++age)
        StoreSize(100 + age, 80, age);
    const auto panel = Open();
    const auto recent = panel->RecentList()->Sizes();
    ASSERT_EQ(recent.size(), 10u);
    EXPECT_EQ(recent.front()->MaxSize, 111) << "the one used last on top";
    EXPECT_EQ(SettingsManager::Instance().GetBatchExportSizes().size(), 10u);
}

// A recent size is queued by the keys as by a click: Down and Up move along the rows, and Return
// queues the row lit, as Space does.
TEST_F(IBExporterPanelTest, ARecentSizeIsQueuedByReturn) {
    StoreSize(800, 85, 1);
    StoreSize(1200, 90, 2);
    const auto panel = Open();
    const auto& recent = *panel->RecentList();
    const auto sizes = recent.Sizes();
    ASSERT_EQ(sizes.size(), 2u);
    panel->RecentList()->SetHasFocus(true);
    EXPECT_TRUE(panel->RecentList()->KeyDown({std::string(1, platform::KeyCodes::kDown), {}}));
    EXPECT_TRUE(panel->RecentList()->KeyDown({std::string(1, platform::KeyCodes::kReturn), {}}));
    EXPECT_EQ(panel->BatchList()->Sizes(), std::vector{sizes[1]});
    EXPECT_TRUE(panel->RecentList()->KeyDown({std::string(1, platform::KeyCodes::kUp), {}}));
    EXPECT_TRUE(panel->RecentList()->KeyDown({std::string(1, platform::KeyCodes::kReturn), {}}));
    EXPECT_EQ(panel->BatchList()->Sizes().size(), 2u);
}

TEST_F(IBExporterPanelTest, AnExportNeedsSizesAndSaysCompleteOnlyWhenEveryFileWasWritten) {
    AddPage(600, 400);
    platform::Timer::Mode during = platform::Timer::Mode::Multiple;
    const auto panel =
        Open([&](const platform::FolderItem&, const ExportRun::Plan& plan, auto, auto, const auto&) {
            during = ProjectManager::Instance().Autosave().Timer().GetMode();
            return Wrote(plan, {{plan.front().Name, "SaveFile did not result in an extant exported file"}});
        });
    panel->ExportClicked();
    ASSERT_FALSE(dialogs->ShownDialogs().empty());
    EXPECT_EQ(dialogs->ShownDialogs().back().message, IBExporterPanel::NeedSizesTxt);

    const auto before = ProjectManager::Instance().Autosave().Timer().GetMode();
    Type(*panel, "1200", "90");
    dialogs->QueueFile(folderPath.string());
    panel->ExportClicked();
    EXPECT_EQ(during, platform::Timer::Mode::Off) << "no autosave during the run";
    EXPECT_EQ(ProjectManager::Instance().Autosave().Timer().GetMode(), before) << "and back after it";
    // One message tells of the file that failed, with its reason.
    EXPECT_EQ(dialogs->ShownDialogs().back().message, "The file could not be written.");
    EXPECT_NE(dialogs->ShownDialogs().back().explanation.find(
                  "jpg-90-1200px/IMG_0001.jpg: SaveFile did not result in an extant exported file"),
              std::string::npos);
    for (const auto& shown : dialogs->ShownDialogs())
        EXPECT_NE(shown.message, IBExporterPanel::SuccessTxt);

    const auto again = Open([&](const platform::FolderItem&, const ExportRun::Plan& plan, auto, auto,
                                const auto&) { return Wrote(plan); });
    EXPECT_EQ(again->RecentList()->Sizes().size(), 1u) << "the size used is offered again";
    again->RecentListClicked(again->RecentList()->Sizes().front());
    dialogs->QueueFile(folderPath.string());
    again->ExportClicked();
    EXPECT_EQ(dialogs->ShownDialogs().back().message, IBExporterPanel::SuccessTxt);
    EXPECT_TRUE(again->Closed()) << "a batch written whole is done";
}

// The chooser of further photographs starts in the Pictures folder, then in the folder chosen
// last, whatever folder another dialog was left in.
TEST_F(IBExporterPanelTest, TheFurtherPhotographsChooserStartsInThePicturesThenWhereItWasLeft) {
    const auto pictures = platform::SpecialFolders::Pictures();
    ASSERT_TRUE(pictures);
    std::filesystem::create_directories(pictures->NativePath());
    const auto extra = home.Root() / "Second shooter";
    std::filesystem::create_directories(extra);
    for (int open = 0; open < 2; ++open) {
        const auto panel = Open();
        dialogs->QueueFile(extra.string());
        panel->ExternalFolderToggled(IBExporterPanel::kYes);
        ASSERT_TRUE(panel->ExternalFolder());
        EXPECT_EQ(dialogs->ShownDialogs().back().explanation,
                  open == 0 ? pictures->NativePathText() : extra.string());
        panel->Close();
    }
}

// Before anything is written, the photographs the queued sizes would enlarge (a camera's
// 100-pixel thumbnail at 2048 px: twenty times) and the damaged ones are listed, and the
// photographer goes on or stops; a batch of sound, large photographs asks nothing.
TEST_F(IBExporterPanelTest, EnlargedAndDamagedPhotosAreListedBeforeAnythingIsWritten) {
    int runs = 0;
    const IBExporterPanel::ExportRunner run = [&](const platform::FolderItem&, const ExportRun::Plan& plan,
                                                  auto, auto, const auto&) {
        ++runs;
        return Wrote(plan);
    };
    AddPage(6000, 4000, "IMG_0001.JPG");
    const auto export2048 = [&](std::optional<int> answer) {
        const auto panel = Open(run);
        Type(*panel, "1024", "85");
        Type(*panel, "2048", "90");
        dialogs->QueueFile(folderPath.string());
        if (answer)
            dialogs->QueueAnswer(*answer);
        const auto before = dialogs->ShownDialogs().size();
        panel->ExportClicked();
        const auto shown = dialogs->ShownDialogs();
        return std::vector<testsupport::ScriptedDialogs::Shown>(
            shown.begin() + static_cast<std::ptrdiff_t>(before), shown.end());
    };
    auto shown = export2048(std::nullopt);
    ASSERT_EQ(shown.size(), 2u) << "the folder, then the end";
    EXPECT_EQ(shown.back().message, IBExporterPanel::SuccessTxt);
    EXPECT_EQ(runs, 1);

    AddPage(100, 68, "thumb_0015.jpg");
    AddPage(640, 480, "IMG_0002.JPG")->SetDamage("Premature end of JPEG file");
    for (const int answer : {1, 0}) {
        SCOPED_TRACE(answer == 0 ? "Export Anyway" : "Cancel");
        const int before = runs;
        shown = export2048(answer);
        ASSERT_GE(shown.size(), 2u);
        const auto& question = shown[1];
        // Both sizes queued, whose lines the question holds.
        EXPECT_EQ(question.message, "Some photographs are smaller than the sizes they are exported at "
                                    "(1024 and 2048 px) and will be enlarged to reach them:");
        EXPECT_EQ(question.buttons, (std::vector<std::string>{"Export Anyway", "Cancel"}));
        const auto& text = question.explanation;
        EXPECT_NE(text.find("thumb_0015.jpg enlarged 20.5 times\n"), std::string::npos) << text;
        EXPECT_NE(text.find("IMG_0002.JPG enlarged 3.2 times\n"), std::string::npos) << text;
        EXPECT_EQ(text.find("IMG_0001.JPG"), std::string::npos) << "a large photograph is not enlarged";
        const auto damaged = text.find(PhotoWarnings::kDamagedPhotosTxt);
        ASSERT_NE(damaged, std::string::npos) << text;
        EXPECT_NE(text.find("IMG_0002.JPG\n", damaged), std::string::npos) << text;
        EXPECT_EQ(runs - before, answer == 0 ? 1 : 0);
    }
}

// Another run's files in the chosen folder: nothing is written until the photographer answers, and
// Cancel keeps them; another folder is asked for on Choose Another Folder. The photograph 1200 px
// enlarges is listed first, once: another folder leaves what would be written as it was.
TEST_F(IBExporterPanelTest, FilesAlreadyInTheSizesFoldersAreReplacedOnlyWhenTheAnswerIsReplace) {
    AddPage(600, 400);
    std::vector<std::string> runsInto;
    const IBExporterPanel::ExportRunner run = [&](const platform::FolderItem& folder,
                                                  const ExportRun::Plan& plan, auto, auto, const auto&) {
        runsInto.push_back(folder.NativePathText());
        return Wrote(plan);
    };
    std::filesystem::create_directories(folderPath / "jpg-90-1200px");
    std::ofstream(folderPath / "jpg-90-1200px" / "IMG_0001.jpg") << "another shoot's IMG_0001";
    const auto other = home.Root() / "other";
    std::filesystem::create_directories(other);

    struct Case {
        int answer;
        std::vector<std::string> runs;
    };
    const Case cases[] = {{0, {}}, {1, {other.string()}}, {2, {folderPath.string()}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        runsInto.clear();
        const auto panel = Open(run);
        Type(*panel, "1200", "90");
        dialogs->QueueFile(folderPath.string());
        dialogs->QueueAnswer(0); // Export Anyway
        dialogs->QueueAnswer(c.answer);
        if (c.answer == 1)
            dialogs->QueueFile(other.string());
        const auto before = dialogs->ShownDialogs().size();
        panel->ExportClicked();
        EXPECT_EQ(runsInto, c.runs);
        const auto all = dialogs->ShownDialogs();
        const std::vector<testsupport::ScriptedDialogs::Shown> shown(
            all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
        ASSERT_GE(shown.size(), 3u) << "the folder, the enlarged photograph, the files replaced";
        const std::string enlarged =
            "Some photographs are smaller than 1200 px and will be enlarged to reach it:";
        EXPECT_EQ(shown[1].message, enlarged);
        EXPECT_EQ(shown[2].message,
                  "1 file in \"" + folderPath.string() + "\" would be replaced by this export.");
        EXPECT_TRUE(shown[2].explanation.starts_with("jpg-90-1200px/IMG_0001.jpg\n"));
        EXPECT_EQ(
            std::count_if(shown.begin(), shown.end(), [&](const auto& s) { return s.message == enlarged; }),
            1);
    }
    std::ifstream kept(folderPath / "jpg-90-1200px" / "IMG_0001.jpg");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "another shoot's IMG_0001");
}

// A folder the batch cannot write in (locked): one message with the reason, the panel still open
// to choose another, nothing written, and the program goes on.
TEST_F(IBExporterPanelTest, AFolderThatCannotBeWrittenIsToldWithTheReasonAndNothingIsWritten) {
    AddPage(600, 400);
    const auto panel = Open();
    Type(*panel, "2048", "88");
    const testsupport::ScopedImmutable locked(folderPath);
    if (!locked.Held())
        GTEST_SKIP() << "the file system here cannot lock a folder";
    dialogs->QueueFile(folderPath.string());
    dialogs->QueueAnswer(0); // the photograph 2048 px enlarges: Export Anyway
    EXPECT_NO_THROW(panel->ExportClicked());
    const auto shown = dialogs->ShownDialogs();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().message,
              "The folder \"" + folderPath.string() +
                  "\" cannot be written to: choose another folder, or allow writing in it.");
    EXPECT_EQ(shown.back().explanation, "Nothing was written.");
    for (const auto& dialog : shown)
        EXPECT_NE(dialog.message, IBExporterPanel::SuccessTxt);
    EXPECT_FALSE(panel->Closed());
    EXPECT_TRUE(std::filesystem::is_empty(folderPath));
}

// Two camera bodies' IMG_0001.JPG and a phone's small photograph; after Export Anyway the second
// body's card is pulled. Its files fail, named with the file that could not be read, and the
// end is not "Export Complete"; every other file shows its own page.
TEST_F(IBExporterPanelTest, APhotoTakenAwayDuringTheExportFailsItsFilesByNameAndTheOthersShowTheirPages) {
    const testsupport::FileImageServices fromFiles;
    const auto shoot = home.Root() / "Hochzeit Müller";
    const auto first = testsupport::CameraPhoto(shoot, "Body A", "IMG_0001.JPG", 0xC03020, 600, 400);
    const auto second = testsupport::CameraPhoto(shoot, "Body B", "IMG_0001.JPG", 0x2040C0, 600, 400);
    const auto phone = testsupport::CameraPhoto(shoot, "Phone", "IMG_0002.JPG", 0x30A050, 100, 68);
    for (const auto& photo : {first, second, phone})
        AddPage(photo);
    const auto panel = Open();
    Type(*panel, "300", "90");
    Type(*panel, "150", "80");
    dialogs->QueueFile(folderPath.string());
    dialogs->QueueAnswer(0); // the phone's photograph is enlarged: Export Anyway
    const auto away = home.Root() / "card pulled";
    WhileTheWindowRuns([&] { std::filesystem::rename(shoot / "Body B", away); });
    panel->ExportClicked();

    const auto shown = dialogs->ShownDialogs();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().message, "2 of 6 files could not be written.");
    const std::string reason = ": the photograph \"" + second->FolderPath() +
                               "\" could not be read: its file was moved, renamed or cannot be opened";
    EXPECT_NE(shown.back().explanation.find("jpg-90-300px/IMG_0001 (2).jpg" + reason), std::string::npos)
        << shown.back().explanation;
    EXPECT_NE(shown.back().explanation.find("jpg-80-150px/IMG_0001 (2).jpg" + reason), std::string::npos);
    for (const auto& dialog : shown)
        EXPECT_NE(dialog.message, IBExporterPanel::SuccessTxt);
    // The panel stays open with its queue, for another try once the card is back.
    EXPECT_FALSE(panel->Closed());
    std::set<int> queued;
    for (const auto& size : panel->BatchList()->Sizes())
        queued.insert(size->MaxSize);
    EXPECT_EQ(queued, (std::set<int>{150, 300}));
    const auto& pages = brander->Pages;
    for (const auto& [folder, width] : {std::pair{"jpg-90-300px", 300}, std::pair{"jpg-80-150px", 150}}) {
        SCOPED_TRACE(folder);
        EXPECT_FALSE(std::filesystem::exists(folderPath / folder / "IMG_0001 (2).jpg"));
        // At 150 pixels the JPEG's ringing round the marks' edges fills a tile of the comparison.
        const testsupport::PictureTolerance tolerance{.tile = width < 200 ? 32.0 : 24.0};
        EXPECT_TRUE(testsupport::DeliveredFileShows(
            folderPath / folder / "IMG_0001.jpg",
            {.shows = testsupport::PageFromItsPhotographs<BranderCanvas>(pages[0], width),
             .size = {width, width * 2 / 3},
             .tolerance = tolerance}));
        EXPECT_TRUE(testsupport::DeliveredFileShows(
            folderPath / folder / "IMG_0002.jpg",
            {.shows = testsupport::PageFromItsPhotographs<BranderCanvas>(pages[2], width),
             .tolerance = tolerance}));
    }
}

} // namespace
