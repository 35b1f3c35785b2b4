// The thumbnail menu's commands on the open project's images: what each asks, writes, refuses and
// announces, with real photographs imported into a project on disk.
#include "app/ImageService.h"
#include "app/App.h"
#include "core/events/EventRecords.h"
#include "core/threads/SimpleLock.h"
#include "images/browser/RatingControl.h"
#include "images/grid/GridThumbnailDataTemplate.h"
#include "imaging/helpers/XMPData.h"
#include "model/catalogue/ImageGroup.h"
#include "model/catalogue/ImageMetaController.h"
#include "model/catalogue/KeywordManager.h"
#include "model/project/Image.h"
#include "model/project/Project.h"
#include "model/project/ProjectManager.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/MainThread.h"
#include "platform/MenuItem.h"
#include "support/AppFixture.h"
#include "support/ProjectStatements.h"
#include "support/media/JpegFiles.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using ApplicationServices::ImageService;

class ImageServiceTest : public testsupport::AppTest {
protected:
    ImageServiceTest() {
        DatabaseManager::Instance();
        std::filesystem::create_directories(Shoot());
        auto project = std::make_shared<Project>(PersistenceManager::Instance(), "Service");
        project->ProjectDbFile = platform::FolderItem(home.Documents() / "Service.osd");
        project->Save(SaveFlags::None);
        ProjectManager::Instance();
        for (int id :
             {EventIds::kImagesChanged, EventIds::kImageEditedComplete, EventIds::kImageImportComplete})
            app.EventManager().AddEventListener(
                EventListener(
                    id, [this, id](const auto&) { posted.push_back(id); }, token),
                false);
    }

    std::filesystem::path Shoot() const { return home.Root() / "shoot"; }
    platform::FolderItem Photo(const std::filesystem::path& path, int width = 64) {
        testsupport::FixtureJpeg photo;
        photo.width = width;
        photo.height = 48;
        std::filesystem::create_directories(path.parent_path());
        testsupport::WriteFixtureJpeg(path, photo);
        return platform::FolderItem(path);
    }
    // Imports IMG_0001.jpg ... and answers the project's images in that order.
    std::vector<std::shared_ptr<Image>> Imported(int count) {
        std::vector<platform::FolderItem> files;
        for (int i = 1; i <= count; ++i)
            files.push_back(Photo(Shoot() / ("IMG_000" + std::to_string(i) + ".jpg")));
        ProjectManager::Instance().ImageRecords().AddFiles(files, false);
        WaitFor(EventIds::kImageImportComplete);
        posted.clear();
        return ProjectManager::Instance().Images();
    }
    bool WaitFor(int type) {
        return platform::RunEventsUntil(
            [&] { return std::find(posted.begin(), posted.end(), type) != posted.end(); },
            std::chrono::seconds(5));
    }
    // Lets queued events arrive; for checking that none was posted.
    void Settle() {
        platform::RunEventsUntil([] { return false; }, std::chrono::milliseconds(700));
    }
    static void OnProjectDb(const std::string& sql, const std::vector<platform::SqlValue>& values = {}) {
        testsupport::OnProjectDb(sql, values);
    }
    static void PlaceOnAPage(const Image& image) {
        OnProjectDb("INSERT INTO ImageFrame (Id, ImageId) VALUES (?, ?)",
                    {Guid(true).GuidString(), image.Id().GuidString()});
    }
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& image : ProjectManager::Instance().Images())
            names.push_back(image->FileName());
        return names;
    }

    std::shared_ptr<int> token = std::make_shared<int>(0);
    std::vector<int> posted;
};

TEST_F(ImageServiceTest, DeletingRemovesUnusedImagesFromTheirGroupsAndNamesTheUsedOnes) {
    const auto images = Imported(3);
    ImageGroupManager::Instance().CreateImageGroup({images[0], images[1]});
    PlaceOnAPage(*images[1]);

    ImageService::Instance().Delete({images[0], images[1], images[2]});

    const auto shown = dialogs->ShownDialogs();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].message,
              "Delete 3 Selected Images?\n\nYour project will be saved before deleting the selected images.");
    EXPECT_EQ(shown[1].message, std::string(ImageService::kCouldNotDeleteImage) + "\n\nIMG_0002.jpg\n");
    EXPECT_EQ(Names(), std::vector<std::string>{"IMG_0002.jpg"});
    EXPECT_TRUE(images[1]->Groups().empty()) << "the group of two was dissolved with its other image";
    EXPECT_TRUE(WaitFor(EventIds::kImagesChanged));
}

// A photograph kept because pages show it is named with where: the album and its pages as the
// planner calls them, and any other sub-project by its name.
TEST_F(ImageServiceTest, AUsedImageIsNamedWithTheAlbumAndPagesThatShowIt) {
    const auto images = Imported(2);
    const auto item = [](const std::string& name) {
        const auto id = Guid().GuidString();
        OnProjectDb("INSERT INTO ProjectItem (Id, Type, Name) VALUES (?, 0, ?)", {id, name});
        return id;
    };
    const auto page = [](const std::string& itemId, int index, const std::string& type) {
        const auto id = Guid().GuidString();
        OnProjectDb("INSERT INTO Page (Id, ProjectItem, PageIndex, PageType) VALUES (?, ?, ?, ?)",
                    {id, itemId, std::int64_t{index}, type});
        return id;
    };
    const auto show = [](const std::string& pageId, const Image& image) {
        const auto zone = Guid().GuidString();
        OnProjectDb("INSERT INTO DropZone (Id, PageId) VALUES (?, ?)", {zone, pageId});
        OnProjectDb("INSERT INTO ImageFrame (Id, DropzoneId, ImageId) VALUES (?, ?, ?)",
                    {Guid().GuidString(), zone, image.Id().GuidString()});
    };
    const auto album = item("Smith Wedding");
    const auto cover = page(album, 0, "AlbumCover");
    page(album, 1, "AlbumSingle");
    page(album, 2, "AlbumDouble");
    const auto spread = page(album, 3, "AlbumDouble");
    const auto collage = item("Blog post");
    show(spread, *images[1]);
    show(cover, *images[1]);
    show(page(collage, 0, "CollagePage"), *images[1]);

    ImageService::Instance().Delete(images);

    ASSERT_EQ(dialogs->ShownDialogs().size(), 2u);
    EXPECT_EQ(dialogs->ShownDialogs()[1].message,
              std::string(ImageService::kCouldNotDeleteImage) +
                  "\n\nIMG_0002.jpg (Smith Wedding: Cover, Pages 4-5; Blog post)\n");
    EXPECT_EQ(Names(), std::vector<std::string>{"IMG_0002.jpg"});
}

TEST_F(ImageServiceTest, AnImageWhoseUseCannotBeCountedIsKeptAndNamed) {
    const auto images = Imported(2);
    OnProjectDb("DROP TABLE ImageFrame");
    ImageService::Instance().Delete(images);
    EXPECT_EQ(Names().size(), 2u);
    ASSERT_FALSE(dialogs->ShownDialogs().empty());
    EXPECT_EQ(dialogs->ShownDialogs().back().message,
              std::string(ImageService::kCouldNotDeleteImage) + "\n\nIMG_0001.jpg\nIMG_0002.jpg\n");
}

TEST_F(ImageServiceTest, NothingHappensForNoImagesOrACancelledQuestion) {
    const auto images = Imported(1);
    const auto before = std::filesystem::last_write_time(images[0]->FolderPath());
    const std::vector<std::function<void(const ImageService::ImageList&)>> commands{
        [](const auto& list) { ImageService::Instance().Delete(list); },
        [](const auto& list) { ImageService::Instance().Edit(list); },
        [](const auto& list) { ImageService::Instance().Resync(list); },
        [](const auto& list) { ImageService::Instance().Update(list); },
    };
    for (const auto& command : commands) {
        command({});
        EXPECT_TRUE(dialogs->ShownDialogs().empty()) << "no question for no images";
    }
    for (const auto& command : commands) {
        dialogs->QueueAnswer(1);
        command(images);
    }
    EXPECT_EQ(dialogs->ShownDialogs().size(), commands.size()) << "each asked once and stopped at Cancel";
    Settle();
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(Names(), std::vector<std::string>{"IMG_0001.jpg"});
    EXPECT_EQ(std::filesystem::last_write_time(images[0]->FolderPath()), before);
}

TEST_F(ImageServiceTest, FavouritesAndRatingsAreStoredAsSet) {
    const auto images = Imported(2);
    auto& service = ImageService::Instance();
    service.Favorite(images);
    service.UnFavorite(images[1]);
    service.SetRating(images, 0);
    service.SetRating(images[0], 7);
    service.SetRating(std::shared_ptr<Image>(), 3);
    const std::pair<GlobalDefs::EnumReviewStatus, int> expected[] = {
        {GlobalDefs::EnumReviewStatus::Favorite, 7}, {GlobalDefs::EnumReviewStatus::NotFavorite, 0}};
    for (int i = 0; i < 2; ++i) {
        const auto stored = std::make_shared<Image>(PersistenceManager::Instance(), images[i]->Id());
        stored->Load(false, nullptr);
        EXPECT_EQ(stored->ReviewStatus(), expected[i].first) << i;
        EXPECT_EQ(stored->Rating(), expected[i].second) << i;
    }
    EXPECT_THROW(service.Favorite(std::shared_ptr<Image>()), FException);
}

TEST_F(ImageServiceTest, UpdateReimportsOnlyTheChangedFiles) {
    const auto images = Imported(2);
    ImageService::Instance().Update(images);
    Settle();
    EXPECT_TRUE(posted.empty()) << "nothing changed: no window, no import";

    const auto stored = std::filesystem::last_write_time(images[1]->FolderPath());
    Photo(images[1]->FolderPath(), 96);
    std::filesystem::last_write_time(images[1]->FolderPath(), stored + std::chrono::seconds(10));
    ImageService::Instance().Update(images);
    ASSERT_TRUE(WaitFor(EventIds::kImageImportComplete));
    EXPECT_EQ(images[1]->OriginalWidth(), 96);
    EXPECT_EQ(images[0]->OriginalWidth(), 64);
}

// The update goes to the selected image whose file changed, not to whichever project image
// carries the file's name: here the changed file's name is no image's, and another image
// carries the selected image's name.
TEST_F(ImageServiceTest, UpdateGoesToTheSelectedImageItself) {
    const auto images = Imported(2);
    images[1]->SetFileName("IMG_0001.jpg");
    images[1]->Save(SaveFlags::None);
    const auto stored = std::filesystem::last_write_time(images[1]->FolderPath());
    Photo(images[1]->FolderPath(), 96);
    std::filesystem::last_write_time(images[1]->FolderPath(), stored + std::chrono::seconds(10));
    ImageService::Instance().Update({images[1]});
    ASSERT_TRUE(WaitFor(EventIds::kImageImportComplete));
    EXPECT_EQ(images[1]->OriginalWidth(), 96);
    EXPECT_EQ(images[0]->OriginalWidth(), 64);
    EXPECT_EQ(images[0]->FolderPath(), (Shoot() / "IMG_0001.jpg").string());
}

TEST_F(ImageServiceTest, ResyncPointsImagesAtTheFilesOfTheirNamesInTheChosenFolder) {
    const auto images = Imported(3);
    const auto card = home.Root() / "card";
    std::filesystem::create_directories(card);
    for (const char* name : {"IMG_0001.jpg", "IMG_0003.jpg"})
        std::filesystem::copy_file(Shoot() / name, card / name);
    Photo(card / "IMG_0009.jpg");
    dialogs->QueueFile(card.string());
    ImageService::Instance().Resync(images);
    ASSERT_TRUE(WaitFor(EventIds::kImageImportComplete));
    // The chooser opened where the photographs were, not wherever a chooser was used last.
    const auto& asked = dialogs->ShownDialogs();
    const auto chooser = std::find_if(asked.begin(), asked.end(), [](const auto& dialog) {
        return dialog.message == GridThumbnailDataTemplate::kReSynchImages;
    });
    ASSERT_NE(chooser, asked.end());
    EXPECT_EQ(chooser->explanation, Shoot().string());
    EXPECT_EQ(images[0]->FolderPath(), (card / "IMG_0001.jpg").string());
    EXPECT_EQ(images[1]->FolderPath(), (Shoot() / "IMG_0002.jpg").string());
    EXPECT_EQ(images[2]->FolderPath(), (card / "IMG_0003.jpg").string());
    EXPECT_EQ(Names().size(), 3u) << "a re-sync imports nothing new";

    // Only the selected images follow the folder.
    const auto other = home.Root() / "other";
    std::filesystem::create_directories(other);
    for (const char* name : {"IMG_0001.jpg", "IMG_0002.jpg"})
        std::filesystem::copy_file(Shoot() / name, other / name);
    posted.clear();
    dialogs->QueueFile(other.string());
    ImageService::Instance().Resync({images[1]});
    ASSERT_TRUE(WaitFor(EventIds::kImageImportComplete));
    EXPECT_EQ(images[1]->FolderPath(), (other / "IMG_0002.jpg").string());
    EXPECT_EQ(images[0]->FolderPath(), (card / "IMG_0001.jpg").string());
}

TEST_F(ImageServiceTest, ReplacingTakesAReadableJpegAndRefusesAnUnreadableFileWithoutAnEvent) {
    const auto images = Imported(1);
    testsupport::WriteFile(Shoot() / "broken.jpg", "not a photograph");
    dialogs->QueueFile((Shoot() / "broken.jpg").string());
    EXPECT_FALSE(ImageService::Instance().ReplaceImage(images[0]));
    ASSERT_EQ(dialogs->ShownDialogs().size(), 2u);
    EXPECT_EQ(dialogs->ShownDialogs()[1].message,
              "broken.jpg could not be read as a photograph. The image was not replaced.");
    EXPECT_EQ(images[0]->FileName(), "IMG_0001.jpg");
    Settle();
    EXPECT_TRUE(posted.empty());

    Photo(home.Root() / "other" / "DSC_0100.jpg", 80);
    dialogs->QueueFile((home.Root() / "other" / "DSC_0100.jpg").string());
    EXPECT_TRUE(ImageService::Instance().ReplaceImage(images[0]));
    EXPECT_EQ(images[0]->FileName(), "DSC_0100.jpg");
    EXPECT_EQ(images[0]->OriginalWidth(), 80);
    EXPECT_TRUE(WaitFor(EventIds::kImageEditedComplete));
}

// A rating given with a key shows in the thumbnail's stars and is stored in the project at once;
// the thumbnail's menu then writes it into the photograph's own file.
TEST_F(ImageServiceTest, ARatingKeyUpdatesTheStarsAndTheMenuWritesItIntoTheFile) {
    const auto images = Imported(2);
    ImageMetaController controller(KeywordManager::Instance(), images);
    controller.SetSelectedImages({images[0]});
    const auto parent = std::make_shared<FlatUIObject>();
    const auto cell = std::make_shared<GridThumbnailDataTemplate>(SettingsManager::Instance(), images[0], 120,
                                                                  false, &ImageService::Instance());
    parent->AddChild(cell);

    EXPECT_TRUE(controller.HandleHotKey({"4", {}}));
    EXPECT_EQ(cell->ImageRatingControl()->Rating(), 4);
    const auto stored = std::make_shared<Image>(PersistenceManager::Instance(), images[0]->Id());
    stored->Load(false, nullptr);
    EXPECT_EQ(stored->Rating(), 4);

    cell->SetGetSelectedSiblings([&] { return GridThumbnailDataTemplate::CellList{cell}; });
    cell->ContextualMenuAction(std::make_shared<platform::MenuItem>(
        GridThumbnailDataTemplate::KWriteMetadata, GridThumbnailDataTemplate::KWriteMetadata));
    const auto fileRating = [&] {
        ImageHelper::XMPData xmp(images[0]->FolderPath());
        xmp.ReadFile();
        return xmp.Rating();
    };
    EXPECT_TRUE(platform::RunEventsUntil([&] { return fileRating() == 4; }, std::chrono::seconds(5)));
    ImageHelper::XMPData other(images[1]->FolderPath());
    other.ReadFile();
    EXPECT_EQ(other.Rating(), 0) << "only the selected image's file is written";
}

} // namespace
