// Importing a folder of photographs into an open project through the readers the application
// registers: records with capture dates, thumbnails loaded after the import, the colour profile
// found in the first file, and a second import of the same files adding nothing.
#include "app/App.h"
#include "app/Version.h"
#include "core/events/EventRecords.h"
#include "core/extensions/ImageRecordExtensions.h"
#include "imaging/helpers/CaptureDate.h"
#include "imaging/helpers/ColorProfiles.h"
#include "imaging/helpers/XMPData.h"
#include "model/catalogue/ImageGroup.h"
#include "model/catalogue/Keyword.h"
#include "model/catalogue/KeywordManager.h"
#include "model/project/Image.h"
#include "model/project/Project.h"
#include "model/project/ProjectManager.h"
#include "persistence/databases/DatabaseManager.h"
#include "platform/MainThread.h"
#include "support/TempHome.h"
#include "support/TestApplication.h"
#include "support/media/JpegFiles.h"

#include <gtest/gtest.h>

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
    ASSERT_EQ(manager.Images.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& image = manager.Images[i];
        SCOPED_TRACE(files[i].Name());
        EXPECT_EQ(image->FileName(), files[i].Name());
        EXPECT_EQ(image->FolderPath(), files[i].NativePathText());
        EXPECT_EQ(image->OriginalWidth(), 800);
        EXPECT_EQ(image->CaptureDate(), ImageHelper::ReadCaptureDate(files[i]));
        EXPECT_EQ(image->ReviewStatus(), GlobalDefs::EnumReviewStatus::Favorite);
        EXPECT_EQ(image->Proxy(), nullptr) << "no proxy is held after an import";
    }
    EXPECT_EQ(manager.GetColorProfile(), AdobeRGBProfile());
    EXPECT_EQ(manager.Images[1]->GetColorProfile(), "") << "an untagged file has no profile";
    const auto byDate = manager.SortedImagesByDate(nullptr);
    EXPECT_EQ(byDate[0]->FileName(), "IMG_0001.jpg");
    EXPECT_EQ(byDate[1]->FileName(), "IMG_0002.jpg");

    manager.StartThumbLoading();
    ASSERT_TRUE(platform::RunEventsUntil([&] { return !manager.ThumbLoadTimer.IsRunning(); },
                                         std::chrono::seconds(10)));
    for (const auto& image : manager.Images) {
        ASSERT_NE(image->Thumb(), nullptr) << image->FileName();
        EXPECT_EQ(image->Thumb()->Height(), Image::kThumbShortSide);
        EXPECT_NEAR(image->Thumb()->Width(), 800.0 * Image::kThumbShortSide / 600, 1.0);
    }
    ASSERT_TRUE(platform::RunEventsUntil([&] { return completed >= 0; }, std::chrono::seconds(5)));
    EXPECT_EQ(completed, 3);

    // The same files again: every name is known, so they refresh their records and add none.
    manager.AddFilesToCurrentPorject(files, false);
    EXPECT_EQ(manager.Images.size(), 3u);
}

TEST_F(ProjectImageImport, ThumbnailsWaitWhileTheApplicationHasCrashed) {
    auto& manager = ProjectManager::Instance();
    manager.AddFilesToCurrentPorject({Photo("IMG_0001.jpg", "", "")}, false);
    ASSERT_EQ(manager.Images.size(), 1u);
    app.Crashed = true;
    manager.StartThumbLoading();
    platform::RunEventsFor(std::chrono::milliseconds(ProjectManager::kThumbLoadPeriod * 6));
    EXPECT_EQ(manager.GetThumbLoadTimerIndex(), 0);
    EXPECT_TRUE(manager.ThumbLoadTimer.IsRunning());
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
    ASSERT_EQ(manager.Images.size(), 1u);
    const auto image = manager.Images[0];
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

} // namespace
