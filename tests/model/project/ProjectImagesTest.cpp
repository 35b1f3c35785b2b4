// The project manager's image list: adding, finding, filtering and sorting images, the used
// figures of the active module, deleting images, thumbnail loading, cache flushes and the image
// events.
#include "PageFixtures.h"
#include "support/FreshSingletons.h"
#include "support/ProjectFileFixture.h"

#include "core/events/EventManager.h"
#include "core/events/EventRecords.h"
#include "core/types/FException.h"
#include "model/project/ImageEvents.h"
#include "model/project/ImageTasks.h"
#include "model/project/ModuleManager.h"
#include "model/project/ProjectEvents.h"
#include "model/project/ProjectManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/MainThread.h"
#include "support/FakeClock.h"
#include "support/PagesShowing.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

using namespace pagefixtures;
using Kind = GlobalDefs::EnumSubProjects;
using Module = GlobalDefs::EnumModuleView;

namespace {

// A sub-project kind whose pages the test gives.
class PagedItem : public ProjectItem {
public:
    using ProjectItem::ProjectItem;
    std::vector<std::shared_ptr<CanvasContent>> GetPages() const override { return pages; }
    std::vector<std::shared_ptr<CanvasContent>> pages;
};

using testsupport::PageShowing;

// Counts the events of one id that reach the bus.
struct EventCounter {
    EventCounter(EventManager& bus, std::int32_t id) {
        bus.AddEventListener(EventListener(
                                 id, [this](const auto&) { ++count; }, token),
                             false);
    }
    std::shared_ptr<int> token = std::make_shared<int>(0);
    int count = 0;
};

class ProjectImagesTest : public ModelTest {
protected:
    ProjectImagesTest() {
        ProjectManager::Instance(); // subscribed on this test's bus
    }
    ~ProjectImagesTest() override { ProjectImageFiles::Register({}); }

    static ProjectManager& Manager() { return ProjectManager::Instance(); }

    static std::shared_ptr<Image> Dated(const std::string& name, std::optional<std::int64_t> seconds) {
        auto image = MakeImage(100, 100, nullptr, "/shoot/" + name);
        image->SetCaptureDate(seconds ? std::optional<Date>(Date::FromUnixSeconds(*seconds)) : std::nullopt);
        return image;
    }
    static std::vector<std::string> Names(const ProjectManager::ImageList& list) {
        std::vector<std::string> names;
        for (const auto& image : list)
            names.push_back(image->FileName());
        return names;
    }

    EventManager bus;
};

TEST_F(ProjectImagesTest, AnImageIsListedOnceWhateverHowOftenItIsAdded) {
    const auto image = MakeImage(10, 10);
    Manager().ImageRecords().AddImage(image);
    Manager().ImageRecords().AddImage(std::make_shared<Image>(PersistenceManager::Instance(),
                                                              image->Id())); // another record of the same row
    Manager().ImageRecords().AddImage(nullptr);
    ASSERT_EQ(Manager().Images().size(), 1u);
    EXPECT_EQ(Manager().Images()[0], image);
}

TEST_F(ProjectImagesTest, ImagesAreFoundByIdThenAmongTheBuiltInPatterns) {
    const auto image = MakeImage(10, 10);
    EXPECT_EQ(Manager().GetImage(image->Id()), image);
    const Guid dots("2100ff00-1373-4770-9ea3-3aea032e78ed");
    const auto pattern = Manager().GetImage(dots);
    ASSERT_NE(pattern, nullptr);
    EXPECT_TRUE(pattern->IsPattern());
    EXPECT_EQ(pattern->Id(), dots);
    EXPECT_EQ(Manager().GetImage(Guid()), nullptr);
}

TEST_F(ProjectImagesTest, NameAndPathMapsKeepTheLaterImageAndFavouritesSplitTheList) {
    const auto first = MakeImage(10, 10, nullptr, "/a/IMG_1.jpg");
    const auto second = MakeImage(10, 10, nullptr, "/b/IMG_1.jpg");
    const auto upper = MakeImage(10, 10, nullptr, "/b/img_1.jpg");
    second->SetReviewStatus(GlobalDefs::EnumReviewStatus::Favorite);
    upper->SetReviewStatus(GlobalDefs::EnumReviewStatus::NotFavorite);

    const auto byName = Manager().ImageRecords().GetImagesByName();
    EXPECT_EQ(byName.size(), 2u) << "names differing in letter case are two files";
    EXPECT_EQ(byName.at("IMG_1.jpg"), second);
    EXPECT_EQ(Manager().ImageRecords().GetImagesByPath().size(), 3u);
    EXPECT_EQ(Manager().ImageRecords().GetFavoriteImages(), (ProjectManager::ImageList{second}));
    EXPECT_EQ(Manager().ImageRecords().GetNonFavoriteImages(), (ProjectManager::ImageList{first, upper}));
}

TEST_F(ProjectImagesTest, SortingByDatePutsUndatedImagesLastWithoutDatingThem) {
    Dated("undated.jpg", std::nullopt);
    Dated("2019.jpg", 1'550'000'000);
    Dated("undated2.jpg", std::nullopt);
    Dated("2015.jpg", 1'420'000'000);
    auto& images = Manager().ImageRecords().SortedImagesByDate();
    EXPECT_EQ(&images, &Manager().Images());
    EXPECT_EQ(Names(images),
              (std::vector<std::string>{"2015.jpg", "2019.jpg", "undated.jpg", "undated2.jpg"}));
    EXPECT_FALSE(images[2]->CaptureDate().has_value()) << "sorting must not record when it sorted";
}

TEST_F(ProjectImagesTest, SortingAGivenListByNameLeavesTheProjectListAlone) {
    Dated("b.jpg", 1);
    Dated("A.jpg", 2);
    Dated("a.jpg", 3);
    ProjectManager::ImageList copy = Manager().Images();
    auto& sorted = Manager().ImageRecords().SortedImagesByFilename(&copy);
    EXPECT_EQ(&sorted, &copy);
    EXPECT_EQ(Names(copy), (std::vector<std::string>{"a.jpg", "A.jpg", "b.jpg"}));
    EXPECT_EQ(Names(Manager().Images()), (std::vector<std::string>{"b.jpg", "A.jpg", "a.jpg"}));
}

TEST_F(ProjectImagesTest, UsedFiguresFollowTheActiveModulesSubProject) {
    std::vector<std::shared_ptr<Image>> images;
    for (int i = 0; i < 10; ++i)
        images.push_back(MakeImage(10, 10));
    auto album = std::make_shared<PagedItem>(PersistenceManager::Instance(), Kind::Album, "Album");
    album->pages = {PageShowing({images[0], images[1]}), PageShowing({images[1], images[2], images[3]})};
    Manager().SetCurrentAlbum(album);

    struct Case {
        Module module;
        bool firstUsed;
        int used;
        int unused;
    };
    for (const auto& c : {Case{Module::AlbumZudodadu, true, 4, 6}, Case{Module::ProjectHome, false, 0, 0},
                          Case{Module::BlogCollage, false, 0, 0}, Case{Module::GetStarted, false, 0, 0}}) {
        ModuleManager::Instance().SetActiveModule(c.module);
        EXPECT_EQ(Manager().ImageRecords().ImageIsUsed(images[0]->Id()), c.firstUsed)
            << static_cast<int>(c.module);
        EXPECT_FALSE(Manager().ImageRecords().ImageIsUsed(images[9]->Id()));
        EXPECT_FALSE(Manager().ImageRecords().ImageIsUsed(Guid(true)));
        EXPECT_EQ(Manager().ImageRecords().UsedImageCount(), c.used) << static_cast<int>(c.module);
        EXPECT_EQ(Manager().ImageRecords().UnusedImageCount(), c.unused) << static_cast<int>(c.module);
    }
}

TEST_F(ProjectImagesTest, UnusedCountNeverFallsBelowZeroWhenFramesNameImagesNoLongerListed) {
    const auto kept = MakeImage(10, 10);
    const auto gone = MakeImage(10, 10);
    const auto alsoGone = MakeImage(10, 10);
    auto album = std::make_shared<PagedItem>(PersistenceManager::Instance(), Kind::Album, "Album");
    album->pages = {PageShowing({kept, gone, alsoGone})};
    Manager().SetCurrentAlbum(album);
    Manager().ImageRecords().SetImages({kept});
    EXPECT_EQ(Manager().ImageRecords().UsedImageCount(), 3);
    EXPECT_EQ(Manager().ImageRecords().UnusedImageCount(), 0);
}

TEST_F(ProjectImagesTest, PatternsOnPagesAreNotUsedImages) {
    const auto image = MakeImage(10, 10);
    const auto pattern = Manager().GetImage(Guid("2100ff00-1373-4770-9ea3-3aea032e78ed"));
    auto album = std::make_shared<PagedItem>(PersistenceManager::Instance(), Kind::Album, "Album");
    album->pages = {PageShowing({image, pattern})};
    Manager().SetCurrentAlbum(album);
    EXPECT_EQ(Manager().ImageRecords().UsedImageCount(), 1);
}

TEST_F(ProjectImagesTest, UpdatingUsedImagesSetsTheFlagsOnTheMainThreadThenAnnouncesThem) {
    const auto placed = MakeImage(10, 10);
    const auto spare = MakeImage(10, 10);
    spare->IsUsedInActiveModule = true;
    auto album = std::make_shared<PagedItem>(PersistenceManager::Instance(), Kind::Album, "Album");
    album->pages = {PageShowing({placed})};
    Manager().SetCurrentAlbum(album);
    EventCounter flagsChanged(bus, ImageFlagsChangedEvent::kId);
    Manager().ImageFlags().Restart();
    Manager().ImageFlags().Restart(); // a second request abandons the first computation
    ASSERT_TRUE(platform::RunEventsUntil([&] { return flagsChanged.count > 0; }, std::chrono::seconds(5)));
    platform::RunEventsFor(std::chrono::milliseconds(20));
    EXPECT_EQ(flagsChanged.count, 1);
    EXPECT_TRUE(placed->IsUsedInActiveModule);
    EXPECT_FALSE(spare->IsUsedInActiveModule);

    // Event 12 (images placed or removed) recomputes them.
    album->pages.clear();
    bus.FireEvent(std::make_shared<EventObject>(EventIds::kImageRefsChanged));
    ASSERT_TRUE(platform::RunEventsUntil([&] { return flagsChanged.count > 1; }, std::chrono::seconds(5)));
    EXPECT_FALSE(placed->IsUsedInActiveModule);
}

TEST_F(ProjectImagesTest, FlagsStayWithoutTheDesignersSubProjectAndGoOffElsewhere) {
    const auto image = MakeImage(10, 10);
    image->IsUsedInActiveModule = true;
    EventCounter flagsChanged(bus, ImageFlagsChangedEvent::kId);
    ModuleManager::Instance().SetActiveModule(GlobalDefs::EnumModuleView::BlogCollage);
    Manager().ImageFlags().Restart();
    platform::RunEventsFor(std::chrono::milliseconds(30));
    EXPECT_EQ(flagsChanged.count, 0) << "a designer with nothing open tells nothing";
    EXPECT_TRUE(image->IsUsedInActiveModule);

    // A result not applied yet is dropped when the task is stopped, as an unload does.
    ModuleManager::Instance().SetActiveModule(GlobalDefs::EnumModuleView::ProjectHome);
    Manager().ImageFlags().Restart();
    Manager().ImageFlags().Stop();
    platform::RunEventsFor(std::chrono::milliseconds(30));
    EXPECT_EQ(flagsChanged.count, 0);
    EXPECT_TRUE(image->IsUsedInActiveModule);

    Manager().ImageFlags().Restart();
    ASSERT_TRUE(platform::RunEventsUntil([&] { return flagsChanged.count > 0; }, std::chrono::seconds(5)));
    EXPECT_FALSE(image->IsUsedInActiveModule);
}

TEST_F(ProjectImagesTest, ThumbnailTicksReadOneImageEachAndRepairANegativeIndex) {
    testsupport::TimerPump pump;
    ProjectManager::Reset(); // timers on the pump's clock
    auto& manager = Manager();
    pump.Advance(ProjectManager::kThumbLoadPeriod);
    EXPECT_EQ(LinesContaining("ThumbLoadTimer has no work remaining. 0 thumbs now loaded into project."), 1);
    EXPECT_FALSE(manager.Thumbnails().Timer().IsRunning());

    for (int i = 0; i < 3; ++i)
        MakeImage(10, 10);
    manager.Thumbnails().Start();
    manager.Thumbnails().SetIndex(-5);
    pump.Advance(ProjectManager::kThumbLoadPeriod);
    EXPECT_EQ(LinesContaining("ThumbLoadTimerIndex out of bounds at -5, resetting to 0."), 1);
    EXPECT_EQ(manager.Thumbnails().Index(), 1) << "the repairing tick reads entry 0";

    bool crashed = true;
    ProjectImageFiles::Services services;
    services.ApplicationUnavailable = [&] { return crashed; };
    ProjectImageFiles::Register(services);
    pump.Advance(ProjectManager::kThumbLoadPeriod * 5);
    EXPECT_EQ(manager.Thumbnails().Index(), 1);
    EXPECT_TRUE(manager.Thumbnails().Timer().IsRunning());

    crashed = false;
    pump.Advance(ProjectManager::kThumbLoadPeriod * 3);
    EXPECT_FALSE(manager.Thumbnails().Timer().IsRunning());
    EXPECT_EQ(LinesContaining("ThumbLoadTimer has no work remaining. 3 thumbs now loaded into project."), 1);
}

TEST_F(ProjectImagesTest, FlushesDropProxiesAndTexturesLastUsedBeforeTheThreshold) {
    // Counts the thumbnail textures it is asked to let go of.
    class CountingImage : public Image {
    public:
        using Image::Image;
        void FlushThumbTexture(double) override { ++flushed; }
        int flushed = 0;
    };
    const auto a = MakeImage(100, 100);
    const auto b = MakeImage(100, 100);
    a->ProfileData = "icc";
    a->XMPData = "xmp";
    Manager().FlushProxies();
    EXPECT_EQ(a->Proxy(), nullptr);
    EXPECT_EQ(b->Proxy(), nullptr);
    EXPECT_TRUE(a->ProfileData.empty());
    EXPECT_TRUE(a->XMPData.empty());

    const auto old = std::make_shared<CountingImage>(PersistenceManager::Instance(), Guid());
    const auto recent = std::make_shared<CountingImage>(PersistenceManager::Instance(), Guid());
    old->ThumbTextureLastUsed = 100;
    recent->ThumbTextureLastUsed = 200;
    Manager().ImageRecords().SetImages({old, recent});
    Manager().FlushThumbTextures(200);
    EXPECT_EQ(old->flushed, 1);
    EXPECT_EQ(recent->flushed, 0) << "a texture last used at the threshold stays";
    Manager().FlushThumbTextures(0);
    EXPECT_EQ(old->flushed, 2);
    EXPECT_EQ(recent->flushed, 1);
}

TEST_F(ProjectImagesTest, ColourProfileIsTheFirstImagesReadFromItsFileWhenNotHeld) {
    EXPECT_EQ(Manager().ImageRecords().GetColorProfile(), "");
    const auto first = MakeImage(10, 10, nullptr, "/shoot/first.jpg");
    MakeImage(10, 10, nullptr, "/shoot/second.jpg");
    std::vector<std::string> read;
    ProjectImageFiles::Services services;
    services.ReadColorProfile = [&](const std::string& path) {
        read.push_back(path);
        return std::string("ICC of ") + path;
    };
    ProjectImageFiles::Register(services);
    EXPECT_EQ(Manager().ImageRecords().GetColorProfile(), "ICC of /shoot/first.jpg");
    EXPECT_EQ(Manager().ImageRecords().GetColorProfile(), "ICC of /shoot/first.jpg");
    EXPECT_EQ(read.size(), 1u) << "the profile is kept once read";
}

TEST_F(ProjectImagesTest, DeletingAnUnknownIdChangesNothing) {
    MakeImage(10, 10);
    Manager().ImageRecords().DeleteImage(Guid());
    EXPECT_EQ(Manager().Images().size(), 1u);
}

TEST_F(ProjectImagesTest, EditedFilesRefreshTheirImagesAndAnnounceTheEnd) {
    testsupport::ScopedDialogs dialogs;
    const auto folder = home.Root() / "edits";
    std::filesystem::create_directories(folder);
    const auto edited = folder / "edited.jpg";
    const auto other = folder / "other.jpg";
    std::ofstream(edited) << "x";
    std::ofstream(other) << "x";
    const auto image = MakeImage(10, 10, nullptr, edited.string());
    const auto twin = MakeImage(10, 10, nullptr, edited.string());
    std::vector<Image*> updated;
    bool succeed = true;
    ProjectImageFiles::Services services;
    services.UpdateFromFile = [&](Image& record, const platform::FolderItem&, bool favourite) {
        EXPECT_FALSE(favourite);
        updated.push_back(&record);
        return succeed;
    };
    ProjectImageFiles::Register(services);
    EventCounter completed(bus, ImageEditedCompleteEvent::kId);
    auto deliver = [&] {
        platform::RunEventsFor(std::chrono::milliseconds(EventManager::kAsyncPeriod + 100));
    };

    bus.FireEvent(std::make_shared<ImageEditedEvent>(other.string()));
    deliver();
    EXPECT_TRUE(updated.empty());
    EXPECT_EQ(completed.count, 1) << "posted even when no image matched";

    bus.FireEvent(std::make_shared<ImageEditedEvent>(edited.string()));
    deliver();
    EXPECT_EQ(updated, (std::vector<Image*>{image.get(), twin.get()}));
    EXPECT_EQ(completed.count, 2);

    succeed = false;
    bus.FireEvent(std::make_shared<ImageEditedEvent>(edited.string()));
    deliver();
    const auto shown = (*dialogs).ShownDialogs();
    ASSERT_EQ(shown.size(), 2u) << "each failing image is reported, the walk goes on";
    EXPECT_EQ(shown[0].message,
              "The edited photo could not be read back into the project. The editor may still have the "
              "file open: close it there, then choose Update Image on the photo.\n\n" +
                  edited.string());
    EXPECT_EQ(LinesContaining("Unable to update image after edit event from path: " + edited.string()), 2);

    const auto missing = (folder / "missing.jpg").string();
    bus.FireEvent(std::make_shared<ImageEditedEvent>(missing));
    deliver();
    EXPECT_EQ(LinesContaining("Bad path in OnImageEdited: " + missing), 1);
    EXPECT_EQ(completed.count, 3) << "nothing is posted for a missing path";
}

TEST_F(ProjectImagesTest, AddingNoFilesImportsNothing) {
    int imports = 0;
    ProjectImageFiles::Services services;
    services.ImportFiles = [&](const auto&, auto behavior, bool force, bool favourites) {
        ++imports;
        EXPECT_EQ(behavior, GlobalDefs::EnumImportBehaviorType::AddAndUpdate);
        EXPECT_TRUE(force) << "known names are read again from their files";
        EXPECT_TRUE(favourites);
        return true;
    };
    ProjectImageFiles::Register(services);
    Manager().ImageRecords().AddFiles({}, true);
    EXPECT_EQ(imports, 0);
    Manager().ImageRecords().AddFiles({platform::FolderItem(home.Root() / "a.jpg")}, true);
    EXPECT_EQ(imports, 1);
}

// The images of a real project file.
class ProjectImageStorageTest : public projectfixtures::ProjectFileTest {
protected:
    ProjectImageStorageTest() {
        ProjectManager::Instance(); // subscribed on this test's bus
        project = NewProjectFile();
    }

    std::shared_ptr<Image> StoredImage(const std::string& name) {
        auto image = std::make_shared<Image>(PersistenceManager::Instance(), projectfixtures::Photo(60, 40),
                                             name, "/shoot/" + name, std::nullopt);
        image->Save(SaveFlags::None);
        image->SetProxy(nullptr);
        return image;
    }
    // A frame row of some sub-project (not necessarily loaded) naming the image.
    void FrameRow(const Guid& imageId) {
        Execute(*project->ProjectDbFile, "INSERT INTO ImageFrame (Id, ImageId) VALUES (?, ?)",
                {Guid().GuidString(), imageId.GuidString()});
    }
    int StoredImages() { return std::stoi(Text(*project->ProjectDbFile, "SELECT COUNT(*) FROM Images")); }

    EventManager bus;
    testsupport::ScopedDialogs dialogs;
    std::shared_ptr<Project> project;
    testsupport::FreshSingletons singletons;
};

TEST_F(ProjectImageStorageTest, AnnouncedImportsAreReadBackOnceAndAnnouncedAsLoaded) {
    EventCounter loaded(bus, ImportedImageLoadedEvent::kId);
    const auto saved = StoredImage("IMG_0001.jpg");
    bus.FireEvent(std::make_shared<ImageImportedEvent>(saved->Id()));
    bus.FireEvent(std::make_shared<ImageImportedEvent>(saved->Id()));
    ASSERT_EQ(ProjectManager::Instance().Images().size(), 1u);
    const auto listed = ProjectManager::Instance().Images()[0];
    EXPECT_NE(listed, saved) << "the manager lists its own record of the row";
    EXPECT_EQ(listed->FileName(), "IMG_0001.jpg");
    EXPECT_NE(listed->Thumb(), nullptr);
    platform::RunEventsFor(std::chrono::milliseconds(EventManager::kAsyncPeriod + 100));
    EXPECT_EQ(loaded.count, 1);
}

// The import hands over the record it saved: that record is listed, and announced as loaded, as
// it is, with nothing read back.
TEST_F(ProjectImageStorageTest, AnImportedRecordIsListedAsItIsAndAnnouncedOnce) {
    std::vector<std::shared_ptr<Image>> announced;
    const auto token = std::make_shared<int>(0);
    bus.AddEventListener(EventListener(
                             ImportedImageLoadedEvent::kId,
                             [&](const auto& e) {
                                 announced.push_back(
                                     std::static_pointer_cast<ImportedImageLoadedEvent>(e)->Image);
                             },
                             token),
                         false);
    const auto saved = StoredImage("IMG_0001.jpg");
    saved->SetRating(3); // in memory only: a record read back would have none
    bus.FireEvent(std::make_shared<ImageRecordImportedEvent>(saved));
    bus.FireEvent(std::make_shared<ImageRecordImportedEvent>(saved));
    EXPECT_EQ(ProjectManager::Instance().Images(), ProjectManager::ImageList{saved});
    EXPECT_EQ(saved->Rating(), 3);
    platform::RunEventsFor(std::chrono::milliseconds(EventManager::kAsyncPeriod + 100));
    EXPECT_EQ(announced, ProjectManager::ImageList{saved});
}

TEST_F(ProjectImageStorageTest, UnusedImagesAreThoseNoFrameOfTheProjectNamesAfterTheUserAgrees) {
    auto& manager = ProjectManager::Instance();
    const auto placed = StoredImage("placed.jpg");
    const auto elsewhere = StoredImage("elsewhere.jpg");
    const auto unused = StoredImage("unused.jpg");
    for (const auto& image : {placed, elsewhere, unused})
        manager.ImageRecords().AddImage(image);
    FrameRow(placed->Id());
    FrameRow(elsewhere->Id()); // an album that is not open
    EventCounter placementChanged(bus, EventIds::kImageRefsChanged);
    EventCounter imagesChanged(bus, ImagesChangedEvent::kId);

    (*dialogs).QueueAnswer(1); // Cancel
    manager.ImageRecords().DeleteUnusedImages();
    EXPECT_EQ(manager.Images().size(), 3u);
    EXPECT_EQ(placementChanged.count + imagesChanged.count, 0);

    (*dialogs).QueueAnswer(0); // OK
    manager.ImageRecords().DeleteUnusedImages();
    const auto shown = (*dialogs).ShownDialogs();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].message, "Delete 1 Unused Images From Project?");
    EXPECT_EQ(shown[1].buttons, (std::vector<std::string>{"OK", "Cancel"}));
    EXPECT_EQ(manager.Images(), (ProjectManager::ImageList{placed, elsewhere}));
    EXPECT_EQ(StoredImages(), 2);
    EXPECT_EQ(placementChanged.count, 1);
    EXPECT_EQ(imagesChanged.count, 1);

    (*dialogs).QueueAnswer(0);
    manager.ImageRecords().DeleteUnusedImages();
    EXPECT_EQ((*dialogs).ShownDialogs().back().message, "Delete 0 Unused Images From Project?");
    EXPECT_EQ(StoredImages(), 2);
}

TEST_F(ProjectImageStorageTest, UnreadableFramesDeleteNothingAndAskNothing) {
    auto& manager = ProjectManager::Instance();
    manager.ImageRecords().AddImage(StoredImage("a.jpg"));
    Execute(*project->ProjectDbFile, "ALTER TABLE ImageFrame RENAME TO Frames");
    EXPECT_THROW(manager.ImageRecords().DeleteUnusedImages(), FException);
    EXPECT_TRUE((*dialogs).ShownDialogs().empty());
    EXPECT_EQ(manager.Images().size(), 1u);
    EXPECT_EQ(StoredImages(), 1);
}

TEST_F(ProjectImageStorageTest, SavedImagesKeepTheirChangesAndDeletedOnesLeaveTheFile) {
    auto& manager = ProjectManager::Instance();
    const auto a = StoredImage("a.jpg");
    const auto b = StoredImage("b.jpg");
    manager.ImageRecords().AddImage(a);
    manager.ImageRecords().AddImage(b);
    a->SetRating(4);
    manager.ImageRecords().SaveImages();
    EXPECT_EQ(Text(*project->ProjectDbFile, "SELECT Rating FROM Images WHERE Id = ?", {a->Id().GuidString()}),
              "4");
    manager.ImageRecords().DeleteImage(b->Id());
    EXPECT_EQ(manager.Images(), (ProjectManager::ImageList{a}));
    EXPECT_EQ(StoredImages(), 1);
}

} // namespace
