// The blog collage's export panel: the recent sizes it lists and keeps, the checks of an export
// (missing files, no photographs, the width and the quality), the folder, the project saved with
// no autosave until the export has ended, and what the user is told at the end.
#include "ExportFixture.h"

#include "collage/canvas/CollageCanvas.h"
#include "collage/model/Collage.h"
#include "collage/model/CollageModelRegistration.h"
#include "core/events/EventManager.h"
#include "export/batch/ExportSizeList.h"
#include "export/collage/BCExportTimer.h"
#include "export/collage/BCExporterPanel.h"
#include "export/run/PhotoWarnings.h"
#include "imaging/helpers/ColorProfiles.h"
#include "imaging/helpers/JpgExporter.h"
#include "imaging/helpers/LargePictureObject.h"
#include "model/dropzones/DropZone.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"
#include "model/project/Project.h"
#include "model/project/ProjectModelRegistration.h"
#include "model/project/ProjectModelServices.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/BatchExportSize.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Picture.h"
#include "platform/Timer.h"
#include "support/CameraPhotos.h"
#include "support/DeliveredFiles.h"
#include "support/FakeClock.h"
#include "support/FileImageServices.h"
#include "support/FreshAppDatabase.h"
#include "support/PageRenders.h"
#include "support/SingletonSession.h"
#include "support/media/JpegFiles.h"
#include "ui/widgets/FlatUINumberField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

namespace {

using exportfixtures::ExportTest;

class BCExporterPanelTest : public ExportTest {
protected:
    BCExporterPanelTest() {
        RegisterProjectModel();
        RegisterCollageModel(ProjectManager::Instance());
        const auto folder = home.Documents() / "Shoots";
        std::filesystem::create_directories(folder);
        auto project = std::make_shared<Project>(PersistenceManager::Instance(), "Beach day");
        project->ProjectDbFile = platform::FolderItem(folder / "Beach day.osd");
        project->Save(SaveFlags::None);
        ProjectManager::Instance().SetCurrentProject(project);

        collage = std::make_shared<Collage>(PersistenceManager::Instance(), Guid(), "Beach");
        auto zone = DropZone::Create(collage->Page()->Engine(), 0, 0, 1, 1, collage->Page()->Id());
        for (int i = 0; i < 3; ++i) {
            auto photo = std::make_shared<Image>(PersistenceManager::Instance(), Guid());
            photo->SetOriginalSize(6000, 4000); // as a camera gives: no collage enlarges them
            ProjectManager::Instance().ImageRecords().AddImage(photo);
            zone->AddImage(photo, {});
            photos.push_back(photo);
        }
        collage->Page()->SetDZ(zone, {});
        collage->Pages.push_back(
            std::make_shared<CollagePage>(PersistenceManager::Instance(), collage->Id()));
        collage->SetPageIndexProperties();
        ProjectManager::Instance().SetCurrentCollage(collage);
        parent->Reposition({0, 0, 1000, 900});
    }
    ~BCExporterPanelTest() override { ProjectModelServices::Unregister(); }

    std::shared_ptr<BCExporterPanel> Open() {
        // The run is recorded, not shown.
        auto panel = BCExporterPanel::Create(
            testsupport::SingletonSession(), [this](const BCExporterPanel::ExportJob& job) {
                runs.push_back(job);
                autosaveDuringRun = ProjectManager::Instance().Autosave().Timer().GetMode();
                ExportRun::WriteReport report;
                for (const auto& file : job.Plan)
                    report.Files.push_back(
                        {file.Name, failing.contains(file.Name) ? failing.at(file.Name) : "", {}});
                return report;
            });
        parent->AddChild(panel);
        return panel;
    }
    static std::shared_ptr<BatchExportSize> StoredSize(int maxSize, int quality, int daysAgo,
                                                       const char* format = BatchExportSize::kJpegFormat) {
        auto size = std::make_shared<BatchExportSize>(PersistenceManager::Instance());
        size->MaxSize = maxSize;
        size->Quality = quality;
        size->Format = format;
        size->LastUsed = Date::FromUnixSeconds(1700000000 - daysAgo * 86400);
        size->Save(SaveFlags::None);
        return size;
    }
    // Fills the fields and presses Export, the folder chooser answering `folder`, then
    // `laterFolders` when it is asked again.
    void Export(BCExporterPanel& panel, const std::string& width, const std::string& quality,
                std::optional<std::string> folder, const std::vector<std::string>& laterFolders = {}) {
        panel.SizeField()->SetText(width);
        panel.QualityField()->SetText(quality);
        dialogs->QueueFile(std::move(folder));
        for (const auto& later : laterFolders)
            dialogs->QueueFile(later);
        panel.ExportClicked();
    }
    std::vector<std::string> Messages() {
        std::vector<std::string> messages;
        for (const auto& shown : dialogs->ShownDialogs())
            messages.push_back(shown.message);
        return messages;
    }

    // The application database holds the preferences.
    testsupport::FreshAppDatabase database;
    EventManager bus;
    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
    std::shared_ptr<Collage> collage;
    std::vector<std::shared_ptr<Image>> photos;
    std::vector<BCExporterPanel::ExportJob> runs;
    platform::Timer::Mode autosaveDuringRun = platform::Timer::Mode::Multiple;
    // The recorded writer fails these files, with the reason.
    std::map<std::string, std::string> failing;
};

TEST_F(BCExporterPanelTest, AnExportWritesEveryCollageAtTheWidthInSRGBAndSaysSoOnlyWhenAllWereWritten) {
    const auto panel = Open();
    Export(*panel, "1000", "85", folderPath.string());
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Width, 1000);
    EXPECT_EQ(runs[0].Exporter->Quality, 85);
    EXPECT_EQ(runs[0].Exporter->ColorProfile, SRGBProfile());
    EXPECT_EQ(runs[0].Folder.NativePathText(), folderPath.string());
    EXPECT_EQ(runs[0].Pages, collage->GetPages());
    EXPECT_TRUE(panel->Closed());
    EXPECT_EQ(Messages().back(), BCExporterPanel::SuccessTxt);
    EXPECT_EQ(SettingsManager::Instance().GetPreference("CollageExportFolder").ToText(), folderPath.string());
    // No autosave during the run, and the autosave is back afterwards.
    EXPECT_EQ(autosaveDuringRun, platform::Timer::Mode::Off);
    EXPECT_EQ(ProjectManager::Instance().Autosave().Timer().GetMode(), platform::Timer::Mode::Multiple);

    EXPECT_EQ(runs[0].Plan.size(), collage->GetPages().size());
    EXPECT_EQ(runs[0].Plan[1].Name, "Beach 2.jpg");

    // A run that did not write every collage is never reported complete, and says which.
    failing["Beach 2.jpg"] = "SaveFile did not result in an extant exported file";
    Export(*Open(), "1000", "85", folderPath.string());
    EXPECT_EQ(Messages().back(), "1 of 2 files could not be written.");
    EXPECT_NE(dialogs->ShownDialogs().back().explanation.find(
                  "Beach 2.jpg: SaveFile did not result in an extant exported file"),
              std::string::npos);
    const auto messages = Messages();
    EXPECT_EQ(std::count(messages.begin(), messages.end(), std::string(BCExporterPanel::SuccessTxt)), 1);
    EXPECT_EQ(ProjectManager::Instance().Autosave().Timer().GetMode(), platform::Timer::Mode::Multiple);
}

// The collage written before under the set's name: Cancel keeps it and exports nothing, Choose
// Another Folder asks for one, Replace exports into the folder. The damaged photograph is listed
// first, once: another folder leaves what would be written as it was.
TEST_F(BCExporterPanelTest, AFileOfTheCollagesNameIsReplacedOnlyWhenTheAnswerIsReplace) {
    photos[0]->SetDamage("Premature end of JPEG file");
    std::vector<std::string> existing;
    for (std::size_t index = 0; index < collage->GetPages().size(); ++index) {
        existing.push_back(
            BCExportTimer::FileName(collage->Name, static_cast<int>(index), collage->GetPages().size()));
        testsupport::WriteFile(folderPath / existing.back(), "last week's collage");
    }
    const auto other = home.Root() / "other";
    std::filesystem::create_directories(other);
    struct Case {
        int answer;
        std::optional<std::string> into;
    };
    const Case cases[] = {{0, std::nullopt}, {1, other.string()}, {2, folderPath.string()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        runs.clear();
        const auto before = Messages().size();
        dialogs->QueueAnswer(0); // Export Anyway
        dialogs->QueueAnswer(c.answer);
        Export(*Open(), "1000", "85", folderPath.string(),
               c.answer == 1 ? std::vector<std::string>{other.string()} : std::vector<std::string>{});
        ASSERT_EQ(runs.size(), c.into ? 1u : 0u);
        if (c.into) {
            EXPECT_EQ(runs[0].Folder.NativePathText(), *c.into);
        }
        const auto all = Messages();
        const std::vector<std::string> messages(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
        ASSERT_GE(messages.size(), 3u) << "the folder, the damaged photograph, the files replaced";
        EXPECT_EQ(messages[1], PhotoWarnings::kDamagedPhotosTxt);
        EXPECT_EQ(messages[2], std::to_string(existing.size()) + " files in \"" + folderPath.string() +
                                   "\" would be replaced by this export.");
        EXPECT_EQ(std::count(messages.begin(), messages.end(), PhotoWarnings::kDamagedPhotosTxt), 1);
    }
    EXPECT_EQ(testsupport::ReadFile(folderPath / existing.front()), "last week's collage");
}

TEST_F(BCExporterPanelTest, TheWidthMustBeGivenAndNotTooLargeAndTheQualityFallsBackToAHundred) {
    struct Case {
        std::string width;
        std::string quality;
        int answer; // to the large-width question; -1 none asked
        std::optional<int> exported;
        int quality_out;
        const char* message;
    };
    for (const auto& c :
         std::vector<Case>{{"4000", "1", -1, 4000, 1, nullptr},
                           {"4001", "100", 0, 4001, 100, nullptr},
                           {"15000", "0", 0, 15000, 100, nullptr},
                           {"4001", "50", 1, std::nullopt, 0, nullptr},
                           {"15001", "50", -1, std::nullopt, 0, BCExporterPanel::HugeMaxSizeTxt},
                           {"", "50", -1, std::nullopt, 0, BCExporterPanel::NoMaxSizeTxt},
                           {"0", "50", -1, std::nullopt, 0, BCExporterPanel::NoMaxSizeTxt},
                           {"1,200.5", "101", -1, 1200, 100, nullptr},
                           {"800", "", -1, 800, 100, nullptr}}) {
        runs.clear();
        const auto shown = Messages().size();
        if (c.answer >= 0)
            dialogs->QueueAnswer(c.answer);
        const auto panel = Open();
        Export(*panel, c.width, c.quality, folderPath.string());
        if (c.exported) {
            ASSERT_EQ(runs.size(), 1u) << c.width;
            EXPECT_EQ(runs[0].Width, *c.exported) << c.width;
            EXPECT_EQ(runs[0].Exporter->Quality, c.quality_out) << c.width << " @" << c.quality;
        } else {
            EXPECT_TRUE(runs.empty()) << c.width;
            EXPECT_FALSE(panel->Closed()) << c.width;
        }
        if (c.message) {
            ASSERT_GT(Messages().size(), shown) << c.width;
            EXPECT_EQ(Messages().back(), c.message) << c.width;
        }
        if (c.answer >= 0) {
            EXPECT_EQ(Messages()[shown], BCExporterPanel::LargeMaxSizeTxt) << c.width;
        }
        panel->Close();
    }
}

TEST_F(BCExporterPanelTest, MissingFilesOrACollageWithoutPhotographsStopTheExportBeforeAnything) {
    for (int i = 0; i < 7; ++i) {
        auto lost = std::make_shared<Image>(PersistenceManager::Instance(), Guid());
        lost->SetFolderPath((home.Root() / ("lost-" + std::to_string(i) + ".jpg")).string());
        ProjectManager::Instance().ImageRecords().AddImage(lost);
        collage->Page()->DZ()->AddImage(lost, {});
    }
    Export(*Open(), "1000", "85", folderPath.string());
    EXPECT_TRUE(runs.empty());
    ASSERT_EQ(Messages().size(), 1u);
    const std::string message = Messages()[0];
    EXPECT_EQ(message.find("Cancelling Image Export.  Please update image paths"), 0u);
    EXPECT_NE(message.find("Could not find (7) original images:\n"), std::string::npos);
    std::size_t listed = 0;
    for (auto at = message.find("  --"); at != std::string::npos; at = message.find("  --", at + 1))
        ++listed;
    EXPECT_EQ(listed, 6u);
    EXPECT_NE(message.find("  ...and (1) more."), std::string::npos);
    std::vector<std::string> six;
    for (int i = 0; i < 6; ++i)
        six.push_back("/p/" + std::to_string(i));
    EXPECT_EQ(BCExporterPanel::MissingImagesMessage(six).find("more"), std::string::npos) << "six: no tail";

    collage->Page()->DZ()->SetImageFrames({}, {});
    Export(*Open(), "1000", "85", folderPath.string());
    EXPECT_EQ(Messages().back(), BCExporterPanel::NoImagesTxt);
    EXPECT_TRUE(runs.empty());
}

TEST_F(BCExporterPanelTest, ANameThatCannotNameAFileIsToldBeforeAnythingIsSavedOrAsked) {
    for (const char* name : {"../Beach", "Beach/Sunset", "", "  "}) {
        collage->Name = name;
        const auto shown = Messages().size();
        Export(*Open(), "1000", "85", folderPath.string());
        EXPECT_TRUE(runs.empty()) << "'" << name << "'";
        ASSERT_EQ(Messages().size(), shown + 1) << "no folder asked for";
        EXPECT_EQ(Messages().back(), BCExporterPanel::kNameNoFileNameTxt);
    }
    EXPECT_TRUE(SettingsManager::Instance().GetBatchExportSizes().empty()) << "no size remembered";
    collage->Name = "Beach. Day 1";
    Export(*Open(), "1000", "85", folderPath.string());
    EXPECT_EQ(runs.size(), 1u);
}

TEST_F(BCExporterPanelTest, TheTenLatestSizesAreListedOthersDeletedAndAnEqualSizeIsStampedNotAdded) {
    for (int i = 0; i < 12; ++i)
        StoredSize(500 + i, 80, 30 - i);
    const auto png = StoredSize(640, 100, 0, BatchExportSize::kPngFormat);
    auto panel = Open();
    const auto& entries = panel->RecentList()->ListEntries();
    ASSERT_EQ(entries.size(), 10u);
    EXPECT_EQ(entries.front()->Size()->Id(), png->Id()) << "the newest first";
    EXPECT_EQ(entries.back()->Size()->MaxSize, 503);
    EXPECT_EQ(SettingsManager::Instance().GetBatchExportSizes().size(), 10u) << "the oldest three deleted";

    // A listed PNG size copies its width and quality; the export stays JPEG.
    panel->RecentListClicked(*png);
    EXPECT_EQ(panel->SizeField()->Text(), "640");
    EXPECT_EQ(panel->QualityField()->Text(), "100");

    // The same width and quality as a listed JPEG size stamp that size.
    const auto listed = entries.back()->Size();
    Export(*panel, "503", "80", std::nullopt);
    EXPECT_TRUE(runs.empty()) << "the folder chooser was cancelled";
    EXPECT_FALSE(panel->Closed());
    auto stored = SettingsManager::Instance().GetBatchExportSizes();
    EXPECT_EQ(stored.size(), 10u);
    EXPECT_EQ(stored.back()->Id(), listed->Id()) << "now the latest";
    Export(*panel, "777", "80", std::nullopt);
    EXPECT_EQ(SettingsManager::Instance().GetBatchExportSizes().size(), 11u) << "another size is added";
    EXPECT_EQ(SettingsManager::Instance().GetBatchExportSizes().back()->Format, BatchExportSize::kJpegFormat);
}

TEST_F(BCExporterPanelTest, TheFolderChooserStartsWhereTheLastExportWentOrInThePictures) {
    SettingsManager::Instance().SetPreference("CollageExportFolder",
                                              Variant((home.Root() / "gone").string()));
    Export(*Open(), "1000", "85", std::nullopt);
    ASSERT_FALSE(dialogs->ShownDialogs().empty());
    const auto chooser = dialogs->ShownDialogs().back();
    EXPECT_EQ(chooser.message, BCExporterPanel::kSelectExportFolder);
    EXPECT_NE(chooser.explanation, (home.Root() / "gone").string());

    SettingsManager::Instance().SetPreference("CollageExportFolder", Variant(folderPath.string()));
    Export(*Open(), "1000", "85", std::nullopt);
    EXPECT_EQ(dialogs->ShownDialogs().back().explanation, folderPath.string());
}

// Before anything is written, the photographs the width would enlarge (a phone's 100-pixel
// thumbnail in a collage 1400 px wide) and the damaged ones are listed with the file they land
// in, and the photographer goes on or stops.
TEST_F(BCExporterPanelTest, EnlargedAndDamagedPhotosAreListedBeforeAnythingIsWritten) {
    const auto photo = [&](const std::string& name, int width, int height) {
        const auto file = home.Root() / name;
        std::ofstream(file) << "photo";
        auto image = std::make_shared<Image>(PersistenceManager::Instance(),
                                             platform::Picture::Create(width / 10 + 1, height / 10 + 1, 32),
                                             name, file.string(), std::nullopt);
        image->SetOriginalSize(width, height);
        ProjectManager::Instance().ImageRecords().AddImage(image);
        return image;
    };
    auto zone = DropZone::Create(collage->Page()->Engine(), 0, 0, 1, 1, collage->Page()->Id());
    zone->AddImage(photo("PXL_0001.jpg", 4000, 3000), {});
    zone->AddImage(photo("IMG_0015.JPG", 4000, 3000), {});
    collage->Page()->SetDZ(zone, {});
    Export(*Open(), "1400", "85", folderPath.string());
    ASSERT_EQ(runs.size(), 1u) << "large sound photographs: nothing asked";
    EXPECT_EQ(Messages().back(), BCExporterPanel::SuccessTxt);

    zone->AddImage(photo("thumb_0003.jpg", 100, 75), {});
    zone->ImageFrames()[1]->GetImage()->SetDamage("Corrupt JPEG data");
    for (const int answer : {1, 0}) {
        SCOPED_TRACE(answer == 0 ? "Export Anyway" : "Cancel");
        runs.clear();
        const auto before = dialogs->ShownDialogs().size();
        dialogs->QueueAnswer(answer);
        Export(*Open(), "1400", "85", folderPath.string());
        const auto shown = dialogs->ShownDialogs();
        ASSERT_GE(shown.size(), before + 2) << "the folder, then the list";
        const auto& question = shown[before + 1];
        EXPECT_EQ(question.message,
                  "Some photographs are too small for a collage 1400 px wide and will be enlarged:");
        const std::string& text = question.explanation;
        const std::string line = text.substr(0, text.find('\n'));
        EXPECT_TRUE(line.starts_with("Beach 1.jpg: thumb_0003.jpg enlarged ")) << line;
        EXPECT_GT(std::stod(line.substr(line.rfind("enlarged ") + 9)), 3.0) << line;
        EXPECT_EQ(line.find("PXL_0001.jpg"), std::string::npos) << "a large photograph is not enlarged";
        const auto damaged = text.find(PhotoWarnings::kDamagedPhotosTxt);
        ASSERT_NE(damaged, std::string::npos) << text;
        EXPECT_NE(text.find("Beach 1.jpg: IMG_0015.JPG\n", damaged), std::string::npos) << text;
        EXPECT_EQ(runs.size(), answer == 0 ? 1u : 0u);
    }
}

// A collage of two camera bodies' IMG_0001.JPG and a phone's small photograph, written through the
// progress window: the file shows the collage as the canvas renders it. Exported again, the second
// body's card is pulled while the photographer reads the list of enlarged photographs; after
// Export Anyway and Replace the collage is not written, the photograph is named, and the end is
// not "Export Complete". The file written before stays as it was.
TEST_F(BCExporterPanelTest, APhotoTakenAwayWhileTheListIsOpenFailsTheCollageByNameAndKeepsTheOldFile) {
    const testsupport::FileImageServices fromFiles;
    testsupport::TimerPump pump;
    const auto shoot = home.Root() / "Strand Åre";
    auto beach = std::make_shared<Collage>(PersistenceManager::Instance(), Guid(), "Beach");
    auto zone = DropZone::Create(beach->Page()->Engine(), 0, 0, 1, 1, beach->Page()->Id());
    const auto second = testsupport::CameraPhoto(shoot, "Body B", "IMG_0001.JPG", 0x2040C0, 900, 600);
    for (const auto& photo :
         {testsupport::CameraPhoto(shoot, "Body A", "IMG_0001.JPG", 0xC03020, 900, 600), second,
          testsupport::CameraPhoto(shoot, "Phone", "PXL_0001.jpg", 0x30A050, 60, 40)})
        zone->AddImage(photo, {});
    beach->Page()->SetDZ(zone, {});
    ProjectManager::Instance().SetCurrentCollage(beach);
    const auto exportThrough = [&](const std::function<void()>& arrange) {
        auto panel = BCExporterPanel::Create(testsupport::SingletonSession());
        parent->AddChild(panel);
        arrange();
        dialogs->QueueModal([&] {
            for (int tick = 0; tick < 100; ++tick)
                pump.Advance(ExportTimer::kPeriod);
        });
        Export(*panel, "600", "85", folderPath.string());
        return dialogs->ShownDialogs().back();
    };

    auto end = exportThrough([&] { dialogs->QueueAnswer(0); }); // the phone's photograph: Export Anyway
    EXPECT_EQ(end.message, BCExporterPanel::SuccessTxt);
    // The three photographs of one shape one above the other across the collage's width, as the
    // collage lays them out, put together from their own pixels.
    std::vector<testsupport::PlacedPhotograph> rows;
    for (const auto& frame : zone->ImageFrames())
        rows.push_back({.photo = testsupport::OwnPixels(*frame->GetImage()),
                        .top = 400.0 * static_cast<double>(rows.size()),
                        .width = 600,
                        .height = 400});
    const auto render = testsupport::PutTogether(600, 1200, 0xFFFFFF, rows);
    EXPECT_TRUE(testsupport::DeliveredFileShows(
        folderPath / "Beach.jpg", {.shows = render, .size = {600, render->Height()}, .dpi = 300}));
    const std::string before = testsupport::ReadFile(folderPath / "Beach.jpg");

    end = exportThrough([&] {
        dialogs->QueueAnswer(0,
                             [&] { std::filesystem::rename(shoot / "Body B", home.Root() / "card pulled"); });
        dialogs->QueueAnswer(2); // Replace
    });
    EXPECT_EQ(end.message, "The file could not be written.");
    EXPECT_NE(
        end.explanation.find("Beach.jpg: the photograph \"" + second->FolderPath() + "\" could not be read"),
        std::string::npos)
        << end.explanation;
    const auto messages = Messages();
    EXPECT_EQ(std::count(messages.begin(), messages.end(), std::string(BCExporterPanel::SuccessTxt)), 1);
    EXPECT_EQ(testsupport::ReadFile(folderPath / "Beach.jpg"), before);
}

} // namespace
