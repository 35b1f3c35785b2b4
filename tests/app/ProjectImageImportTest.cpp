// Importing a folder of photographs into an open project through the readers the application
// registers: records with capture dates, thumbnails loaded after the import, the colour profile
// found in the first file, and a second import of the same files adding nothing.
#include "app/App.h"
#include "app/ImageRecordFiles.h"
#include "app/Version.h"
#include "core/events/EventRecords.h"
#include "core/extensions/ImageRecordExtensions.h"
#include "core/log/AppLog.h"
#include "imaging/helpers/CaptureDate.h"
#include "imaging/helpers/ColorProfiles.h"
#include "imaging/helpers/XMPData.h"
#include "model/catalogue/ImageGroup.h"
#include "model/catalogue/Keyword.h"
#include "model/catalogue/KeywordManager.h"
#include "model/project/Image.h"
#include "model/project/ImageEvents.h"
#include "model/project/Project.h"
#include "model/project/ProjectEvents.h"
#include "model/project/ProjectManager.h"
#include "persistence/databases/DatabaseManager.h"
#include "platform/MainThread.h"
#include "support/FileOpenCounter.h"
#include "support/TempHome.h"
#include "support/TestApplication.h"
#include "support/media/JpegFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>

namespace {

class ProjectImageImport : public testing::Test {
protected:
    ProjectImageImport() {
        DatabaseManager::Instance();
        std::filesystem::create_directories(Shoot());
        project = std::make_shared<Project>("Import");
        project->ProjectDbFile = platform::FolderItem(home.Documents() / "Import.osd");
        project->Save(false, false);
        ProjectManager::Reset();
        ProjectManager::Instance();
        KeywordManager::ResetInstance();
        ImageGroupManager::ResetInstance();
    }
    ~ProjectImageImport() override {
        ProjectManager::Reset();
        KeywordManager::ResetInstance();
        ImageGroupManager::ResetInstance();
        DatabaseManager::ResetForTesting();
    }

    std::filesystem::path Shoot() const { return home.Root() / "shoot"; }
    platform::FolderItem Photo(const std::string& name, const std::string& date, const std::string& profile) {
        testsupport::FixtureJpeg photo;
        photo.width = 800;
        photo.height = 600;
        if (!date.empty())
            photo.app1 = {testsupport::MakeExif(1, date)};
        photo.icc = profile;
        testsupport::WriteFixtureJpeg(Shoot() / name, photo);
        return platform::FolderItem(Shoot() / name);
    }
    static bool LoggedError(const std::string& text) {
        for (const auto& line : AppLog::Lines())
            if (line.find("ERROR") != std::string::npos && line.find(text) != std::string::npos)
                return true;
        return false;
    }

    testsupport::TempHome home;
    testsupport::TestApplication application{App::kAppName, AppVersion::kLongVersion};
    App app;
    std::shared_ptr<Project> project;
};

TEST_F(ProjectImageImport, AFolderOfPhotographsBecomesImagesWithDatesThumbnailsAndProfile) {
    const auto adobe = Photo("IMG_0002.jpg", "2019:05:06 07:08:09", AdobeRGBProfile());
    const auto older = Photo("IMG_0001.jpg", "2015:01:02 03:04:05", "");
    const auto undated = Photo("IMG_0003.jpg", "", "");
    std::ofstream(Shoot() / "notes.jpg") << "not a photograph";
    std::vector<platform::FolderItem> files{adobe, older, undated,
                                            platform::FolderItem(Shoot() / "notes.jpg")};
    int completed = -1;
    const auto token = std::make_shared<int>(0);
    app.EventManager().AddEventListener(
        EventListener(
            ImageImportCompleteEvent::kId,
            [&](const auto& e) { completed = std::static_pointer_cast<ImageImportCompleteEvent>(e)->Count; },
            token),
        false);

    auto& manager = ProjectManager::Instance();
    manager.AddFilesToCurrentPorject(files, true);
    ASSERT_EQ(manager.Images().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& image = manager.Images()[i];
        SCOPED_TRACE(files[i].Name());
        EXPECT_EQ(image->FileName(), files[i].Name());
        EXPECT_EQ(image->FolderPath(), files[i].NativePathText());
        EXPECT_EQ(image->OriginalWidth(), 800);
        EXPECT_EQ(image->CaptureDate(), ImageHelper::ReadCaptureDate(files[i]));
        EXPECT_EQ(image->ReviewStatus(), GlobalDefs::EnumReviewStatus::Favorite);
        EXPECT_EQ(image->Proxy(), nullptr) << "no proxy is held after an import";
    }
    EXPECT_EQ(manager.GetColorProfile(), AdobeRGBProfile());
    EXPECT_EQ(manager.Images()[1]->GetColorProfile(), "") << "an untagged file has no profile";
    const auto byDate = manager.SortedImagesByDate(nullptr);
    EXPECT_EQ(byDate[0]->FileName(), "IMG_0001.jpg");
    EXPECT_EQ(byDate[1]->FileName(), "IMG_0002.jpg");

    manager.StartThumbLoading();
    ASSERT_TRUE(platform::RunEventsUntil([&] { return !manager.ThumbLoadTimer().IsRunning(); },
                                         std::chrono::seconds(10)));
    for (const auto& image : manager.Images()) {
        ASSERT_NE(image->Thumb(), nullptr) << image->FileName();
        EXPECT_EQ(image->Thumb()->Height(), Image::kThumbShortSide);
        EXPECT_NEAR(image->Thumb()->Width(), 800.0 * Image::kThumbShortSide / 600, 1.0);
    }
    ASSERT_TRUE(platform::RunEventsUntil([&] { return completed >= 0; }, std::chrono::seconds(5)));
    EXPECT_EQ(completed, 3);

    // The same files again: every name is known, so they refresh their records and add none.
    manager.AddFilesToCurrentPorject(files, false);
    EXPECT_EQ(manager.Images().size(), 3u);
}

TEST_F(ProjectImageImport, ThumbnailsWaitWhileTheApplicationHasCrashed) {
    auto& manager = ProjectManager::Instance();
    manager.AddFilesToCurrentPorject({Photo("IMG_0001.jpg", "", "")}, false);
    ASSERT_EQ(manager.Images().size(), 1u);
    app.Crashed = true;
    manager.StartThumbLoading();
    platform::RunEventsFor(std::chrono::milliseconds(ProjectManager::kThumbLoadPeriod * 6));
    EXPECT_EQ(manager.GetThumbLoadTimerIndex(), 0);
    EXPECT_TRUE(manager.ThumbLoadTimer().IsRunning());
}

// Keywords and ratings travel both ways between the files and the project: an import brings the
// catalogue's keywords a file carries, writing puts the project's back without touching the
// keywords other programs set, and reading takes the file's again.
TEST_F(ProjectImageImport, KeywordsAndRatingsTravelBetweenFilesAndTheProject) {
    auto& keywords = KeywordManager::Instance();
    keywords.Refresh(); // the project here was not opened through the manager
    const auto photo = Photo("IMG_0001.jpg", "", "");
    {
        ImageHelper::XMPData xmp(photo.NativePath());
        xmp.Open();
        xmp.SetRating(3);
        for (const auto* name : {"Aunt Mary", "ceremony", "Panorama"})
            xmp.AddKeyword(name);
        xmp.Save();
    }
    auto& manager = ProjectManager::Instance();
    manager.AddFilesToCurrentPorject({photo}, false);
    ASSERT_EQ(manager.Images().size(), 1u);
    const auto image = manager.Images()[0];
    const auto names = [](const Image& record) {
        std::vector<std::string> list;
        for (const auto& keyword : record.Keywords())
            list.push_back(std::static_pointer_cast<Keyword>(keyword)->Name);
        return list;
    };
    EXPECT_EQ(image->Rating(), 3);
    EXPECT_EQ(names(*image), (std::vector<std::string>{"Ceremony", "Panorama"}));
    EXPECT_TRUE(Extensions::IsPanoramaImage(*image));
    ASSERT_EQ(ImageGroupManager::Instance().Groups.size(), 1u) << "a panorama in no group is given one";
    EXPECT_EQ(image->Groups(), std::vector<Guid>{ImageGroupManager::Instance().Groups[0]->Id()});

    int batchesRead = 0;
    const auto token = std::make_shared<int>(0);
    app.EventManager().AddEventListener(
        EventListener(
            MetadataReadEvent::kId, [&](const auto&) { ++batchesRead; }, token),
        false);
    const auto fileKeywords = [&] {
        ImageHelper::XMPData xmp(photo.NativePath());
        xmp.ReadFile();
        return std::make_pair(xmp.Rating(), xmp.KeyWords());
    };

    keywords.SetImageKeywords(*image, {"Reception"});
    image->SetRating(5);
    manager.WriteImageMetaData({image});
    ASSERT_TRUE(
        platform::RunEventsUntil([&] { return fileKeywords().first == 5; }, std::chrono::seconds(10)));
    EXPECT_EQ(fileKeywords().second, (std::vector<std::string>{"Aunt Mary", "Reception"}));

    {
        ImageHelper::XMPData xmp(photo.NativePath());
        xmp.Open();
        xmp.SetRating(1);
        xmp.AddKeyword("Exit");
        xmp.Save();
    }
    manager.ReadImageMetaData({image});
    ASSERT_TRUE(platform::RunEventsUntil([&] { return batchesRead == 1; }, std::chrono::seconds(10)));
    EXPECT_EQ(image->Rating(), 1);
    EXPECT_EQ(names(*image), (std::vector<std::string>{"Reception", "Exit"}));

    // What the project stored is what a fresh load of the image finds.
    const auto reloaded = std::make_shared<Image>(image->Id());
    reloaded->Load(false, nullptr);
    keywords.LoadImageKeywords(*reloaded);
    EXPECT_EQ(reloaded->Rating(), 1);
    EXPECT_EQ(names(*reloaded), (std::vector<std::string>{"Reception", "Exit"}));
}

// One read of each photograph serves its header, pixels, dates and XMP, whether the import adds
// it or refreshes the image of its name; and the record the import saved is the one the list
// keeps and announces.
TEST_F(ProjectImageImport, AnImportOpensEachPhotographAtMostTwiceAndListsTheRecordItSaved) {
    std::vector<platform::FolderItem> files;
    for (const auto* name : {"IMG_0001.jpg", "IMG_0002.jpg", "IMG_0003.jpg"})
        files.push_back(Photo(name, "2019:05:06 07:08:09", ""));
    {
        ImageHelper::XMPData xmp(files[1].NativePath());
        xmp.Open();
        xmp.SetRating(2);
        xmp.Save();
    }
    std::vector<std::shared_ptr<Image>> handedOver, loaded;
    const auto token = std::make_shared<int>(0);
    app.EventManager().AddEventListener(
        EventListener(
            ImageImportedEvent::kId,
            [&](const auto& e) {
                if (const auto imported = std::dynamic_pointer_cast<ImageRecordImportedEvent>(e))
                    handedOver.push_back(imported->Image);
            },
            token),
        false);
    app.EventManager().AddEventListener(
        EventListener(
            ImportedImageLoadedEvent::kId,
            [&](const auto& e) {
                loaded.push_back(std::static_pointer_cast<ImportedImageLoadedEvent>(e)->Image);
            },
            token),
        false);

    auto& manager = ProjectManager::Instance();
    testsupport::FileOpenCounter counter(Shoot());
    for (const bool refresh : {false, true}) {
        SCOPED_TRACE(refresh ? "refreshed" : "added");
        manager.AddFilesToCurrentPorject(files, false);
        auto opens = counter.TakeOpens();
        for (const auto& file : files) {
            EXPECT_GE(opens[file.Name()], 1) << file.Name();
            EXPECT_LE(opens[file.Name()], 2) << file.Name();
        }
    }
    ASSERT_EQ(manager.Images().size(), 3u);
    EXPECT_EQ(manager.Images(), handedOver);
    EXPECT_EQ(manager.Images()[1]->Rating(), 2);
    ASSERT_TRUE(platform::RunEventsUntil([&] { return loaded.size() == 3; }, std::chrono::seconds(5)));
    for (const auto& image : handedOver)
        EXPECT_EQ(std::count(loaded.begin(), loaded.end(), image), 1) << image->FileName();
}

// The image helper's import hook and metadata writer, on records of the project: a file's
// rating and catalogue keywords come into a record, and a record's go into its file.
TEST_F(ProjectImageImport, RatingAndKeywordsTravelBetweenARecordAndItsFile) {
    auto& keywords = KeywordManager::Instance();
    keywords.Refresh();
    const auto photo = Photo("IMG_0001.jpg", "", "");
    const auto record = [&](const platform::FolderItem& file) {
        return std::make_shared<Image>(nullptr, file.Name(), file.NativePathText(), std::nullopt);
    };
    auto writer = record(photo);
    writer->SetRating(4);
    auto unmanaged = std::make_shared<Keyword>();
    unmanaged->Name = "Aunt Mary";
    writer->SetKeywords({keywords.TranslateToManagedKeyword("Ceremony"), unmanaged,
                         keywords.TranslateToManagedKeyword("Reception")});
    ASSERT_TRUE(ImageHelper::WriteMetadata(writer)) << AppLog::Lines().back();
    ImageHelper::XMPData file(photo.NativePath());
    file.ReadFile();
    EXPECT_EQ(file.Rating(), 4);
    EXPECT_EQ(file.KeyWords(), (std::vector<std::string>{"Ceremony", "Aunt Mary", "Reception"}));

    auto reader = record(photo);
    EXPECT_TRUE(ImageHelper::ImportMetadata(reader));
    EXPECT_EQ(reader->Rating(), 4);
    EXPECT_EQ(KeywordManager::KeywordNames(*reader), (std::vector<std::string>{"Ceremony", "Reception"}));

    // A file without XMP has no rating and no keywords.
    auto fresh = record(Photo("IMG_0002.jpg", "", ""));
    fresh->SetRating(3);
    EXPECT_TRUE(ImageHelper::ImportMetadata(fresh));
    EXPECT_EQ(fresh->Rating(), 0);
}

TEST_F(ProjectImageImport, OnlyRegularJpegFilesGetARecordsRatingAndKeywords) {
    const auto photo = Photo("IMG_0001.jpg", "", "");
    const std::string original = testsupport::ReadFile(photo.NativePath());
    const auto link = Shoot() / "link.jpg";
    std::filesystem::create_symlink(photo.NativePath(), link);
    const auto text = Shoot() / "text.jpg";
    testsupport::WriteFile(text, "not a picture");
    const auto folder = Shoot() / "folder.jpg";
    std::filesystem::create_directory(folder);
    const auto png = Shoot() / "photo.png";
    std::filesystem::copy_file(photo.NativePath(), png);
    const auto rated = [](const std::filesystem::path& path) {
        auto image = std::make_shared<Image>(nullptr, path.filename().string(), path.string(), std::nullopt);
        image->SetRating(4);
        return image;
    };

    for (const auto& path : {link, text, folder, png}) {
        EXPECT_FALSE(ImageHelper::WriteMetadata(rated(path))) << path;
        EXPECT_TRUE(LoggedError("Could not write rating data to " + path.string() + "\\n")) << path;
    }
    EXPECT_EQ(testsupport::ReadFile(photo.NativePath()), original); // the link's target is untouched
    EXPECT_EQ(testsupport::ReadFile(text), "not a picture");

    const int lines = static_cast<int>(AppLog::Lines().size());
    EXPECT_FALSE(ImageHelper::WriteMetadata(rated(Shoot() / "missing.jpg")));
    EXPECT_FALSE(ImageHelper::ImportMetadata(rated(Shoot() / "missing.jpg")));
    EXPECT_EQ(static_cast<int>(AppLog::Lines().size()), lines); // nothing to report
}

} // namespace
