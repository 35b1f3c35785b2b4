// The menu commands: the ones announced to the views on the event bus, the stored view
// switches, the project document the Open command accepts, and the Images commands' exports and
// re-sync.
#include "MenuTestFixture.h"

#include "app/App.h"
#include "app/commands/ImagesInUse.h"
#include "app/commands/ImportRequest.h"
#include "app/commands/ProjectDocuments.h"
#include "core/events/EventId.h"
#include "core/types/Date.h"
#include "model/project/History.h"
#include "model/project/Image.h"
#include "model/project/ProjectEvents.h"
#include "online/orders/OrderWatch.h"
#include "online/update/SimpleUpdater.h"
#include "ordering/orders/OrvixDirectUploadWindow.h"
#include "ordering/orders/TrackedOrdersView.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/FileTimes.h"
#include "platform/GuiSession.h"
#include "platform/Timer.h"
#include "support/SyntheticInput.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using MenuCommands = MenuTest;

void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(MenuCommands, CommandsOnWhatIsEditedReachTheViewListeningForTheirCaption) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"EditUndo", "Undo"},
        {"EditRedo", "Redo"},
        {"EditImageExternally", "Edit Image Externally"},
        {"ViewGuides", "Toggle Guides"},
        {"ImagesCopyListForLightroom", "Copy List For Lightroom"},
        {"ViewSizes", "Toggle Visible Sizes"}};
    // The sizes switch is offered for a gallery; Undo while the history has a step back, Redo once
    // it has been stepped back.
    OpenProject();
    OpenSubProject(GlobalDefs::EnumSubProjects::Gallery);
    History::SetTarget(Projects().CurrentGallery(), false);
    History::Record();
    for (const auto& [name, caption] : cases) {
        SCOPED_TRACE(name);
        if (name == "EditRedo")
            History::Undo();
        std::vector<std::shared_ptr<EventObject>> heard;
        const auto view = Listen(caption, &heard);
        EXPECT_TRUE(app.MenuBar()->Choose(name));
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_TRUE(SameEventId(heard.front()->EventType, EventId(caption)));
    }
    // Delete Image is never shown, so it is reached only through its handler.
    std::vector<std::shared_ptr<EventObject>> heard;
    const auto view = Listen(std::string("Delete Image"), &heard);
    EXPECT_TRUE(editCommands._EditDeleteImage_Action());
    EXPECT_EQ(heard.size(), 1u);
    History::Reset();
}

TEST_F(MenuCommands, AnEventCommandWithoutAListenerIsStillHandled) {
    EXPECT_TRUE(editCommands._EditUndo_Action());
    EXPECT_TRUE(viewCommands._ViewGuides_Action());
}

TEST_F(MenuCommands, NewSubProjectCommandsAskForTheirKindWithNoProject) {
    const std::vector<std::pair<std::string, GlobalDefs::EnumSubProjects>> cases = {
        {"FileNewAlbumBuilder", GlobalDefs::EnumSubProjects::Album},
        {"FileNewBlogCollage", GlobalDefs::EnumSubProjects::BlogCollage},
        {"FileNewImageBrander", GlobalDefs::EnumSubProjects::ImageBrander},
        {"FileNewGalleryZudodadu", GlobalDefs::EnumSubProjects::Gallery}};
    OpenProject();
    for (const auto& [name, kind] : cases) {
        SCOPED_TRACE(name);
        std::vector<std::shared_ptr<EventObject>> heard;
        const auto topBar = Listen(NewProjectSubItemRequestedEvent::kId, &heard);
        EXPECT_TRUE(app.MenuBar()->Choose(name));
        ASSERT_EQ(heard.size(), 1u);
        const auto request = EventAs<NewProjectSubItemRequestedEvent>(heard.front());
        EXPECT_EQ(request->SubProjectType, kind);
        EXPECT_EQ(request->Project, nullptr);
    }
}

TEST_F(MenuCommands, ViewSwitchesAreStoredAndAnnouncedForTheViewsToRedraw) {
    DatabaseManager::Instance();
    auto& settings = SettingsManager::Instance();
    const std::vector<std::tuple<std::string, std::string, std::int32_t>> cases = {
        {"ViewFileNames", "ViewFileNames", EventIds::kFileNamesToggled},
        {"ViewWarnings", "HideWarnings", EventIds::kWarningsToggled}};
    for (const auto& [name, key, announcement] : cases) {
        SCOPED_TRACE(name);
        std::vector<std::shared_ptr<EventObject>> heard;
        const auto views = Listen(announcement, &heard);
        EXPECT_TRUE(settings.GetPreference(key).IsNil());
        EXPECT_TRUE(app.MenuBar()->Choose(name));
        EXPECT_TRUE(settings.GetPreference(key).ToBoolean()); // a missing value read as off
        EXPECT_TRUE(app.MenuBar()->Choose(name));
        EXPECT_FALSE(settings.GetPreference(key).ToBoolean());
        EXPECT_EQ(heard.size(), 2u);
    }
    // The sizes switch is stored inverted.
    EXPECT_TRUE(app.ShowGDSizes());
    EXPECT_TRUE(viewCommands._ViewSizes_Action());
    EXPECT_FALSE(app.ShowGDSizes());
    EXPECT_TRUE(settings.GetPreference("HideGDSizes").ToBoolean());
}

TEST_F(MenuCommands, OpenAcceptsOnlyProjectDocuments) {
    const fs::path folder = home.Root() / "docs";
    const std::vector<std::pair<std::string, bool>> cases = {{"Wedding.osd", true},
                                                             {"Wedding.OSD", true},
                                                             {"Wedding.jpg", false},
                                                             {".osd", false},
                                                             {"Wedding", false}};
    fs::create_directories(folder);
    for (const auto& [name, accepted] : cases) {
        SCOPED_TRACE(name);
        // An open dialog answers files that exist.
        testsupport::WriteFile(folder / name, "");
        dialogs->QueueFile((folder / name).string());
        const auto chosen = ChooseProjectDocument("Open", std::nullopt);
        EXPECT_EQ(chosen.has_value(), accepted);
        if (chosen) {
            EXPECT_EQ(chosen->Name(), name);
        }
    }
    const auto shown = dialogs->ShownDialogs();
    EXPECT_EQ(std::count_if(shown.begin(), shown.end(),
                            [](const auto& dialog) { return dialog.message == kNotAProjectDocument; }),
              3);
    dialogs->QueueFile(std::nullopt);
    EXPECT_FALSE(ChooseProjectDocument("Open", std::nullopt));
}

TEST(ImageListText, NamesAreWrittenAsCsvFieldsEachFollowedByAComma) {
    EXPECT_EQ(ImagesInUse::ListText({"A.jpg", "B.jpg"}), "A.jpg,\nB.jpg,\n");
    EXPECT_EQ(ImagesInUse::ListText({"Smith, John.jpg"}), "\"Smith, John.jpg\",\n");
    EXPECT_EQ(ImagesInUse::ListText({"The \"Big\" Day.jpg"}), "\"The \"\"Big\"\" Day.jpg\",\n");
    EXPECT_EQ(ImagesInUse::ListText({"two\nlines.jpg"}), "\"two\nlines.jpg\",\n");
    EXPECT_EQ(ImagesInUse::ListText({}), "");
}

// The copy's entry in a record of running work of its own.
struct CopyRecord {
    RunningWork work;
    std::unique_ptr<RunningWork::Entry> entry = work.Enter([] {
        RunningWork::Note note;
        note.Kind = "copy";
        return note;
    }());
    std::atomic<bool> stop{false};
};

TEST(ImageCopies, ClashingNamesGetUniqueNamesAndNothingIsOverwritten) {
    testsupport::TempHome home;
    CopyRecord record;
    const fs::path target = home.Root() / "target";
    WriteFile(target / "Ring.jpg", "already there");
    WriteFile(home.Root() / "a" / "Ring.jpg", "first ring");
    WriteFile(home.Root() / "b" / "Ring.jpg", "second ring");
    WriteFile(home.Root() / "a" / "Veil.jpg", "veil");

    const auto outcome = ImagesInUse::CopyFiles({(home.Root() / "a" / "Ring.jpg").string(),
                                                 (home.Root() / "b" / "Ring.jpg").string(),
                                                 (home.Root() / "a" / "Veil.jpg").string(), ""},
                                                platform::FolderItem(target), *record.entry, record.stop);
    EXPECT_EQ(outcome.total, 4);
    EXPECT_EQ(outcome.notCopied, 0); // the empty path is passed over, not missing
    EXPECT_EQ(ReadFile(target / "Ring.jpg"), "already there");
    EXPECT_EQ(ReadFile(target / "Ring (2).jpg"), "first ring");
    EXPECT_EQ(ReadFile(target / "Ring (3).jpg"), "second ring");
    EXPECT_EQ(ReadFile(target / "Veil.jpg"), "veil");
}

TEST(ImageCopies, MissingFilesAndFailedCopiesCountAsNotCopied) {
    testsupport::TempHome home;
    CopyRecord record;
    WriteFile(home.Root() / "a" / "Veil.jpg", "veil");
    WriteFile(home.Root() / "target" / "placeholder", "");
    const std::vector<std::string> paths = {(home.Root() / "a" / "Gone.jpg").string(),
                                            (home.Root() / "a" / "Veil.jpg").string()};
    auto outcome = ImagesInUse::CopyFiles(paths, platform::FolderItem(home.Root() / "target"), *record.entry,
                                          record.stop);
    EXPECT_EQ(outcome.notCopied, 1);
    EXPECT_TRUE(fs::exists(home.Root() / "target" / "Veil.jpg"));
    // A target that is not there: the copy fails and is not counted as made.
    outcome = ImagesInUse::CopyFiles(paths, platform::FolderItem(home.Root() / "nowhere"), *record.entry,
                                     record.stop);
    EXPECT_EQ(outcome.total, 2);
    EXPECT_EQ(outcome.notCopied, 2);
}

std::shared_ptr<Image> ImageOf(const fs::path& file) {
    auto image = std::make_shared<Image>(PersistenceManager::Instance());
    image->SetFileName(file.filename().string());
    image->SetFolderPath(file.string());
    const auto time = platform::ModificationTime(platform::FolderItem(file));
    image->SetLastModified(time ? std::optional<Date>(Date(*time)) : std::nullopt);
    return image;
}

TEST(ImageReSync, FilesOutOfLineWithTheirImagesAreQueuedLastFirstComparingPathsExactly) {
    testsupport::TempHome home;
    const fs::path moved = home.Root() / "Moved";
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "other.jpg"})
        WriteFile(moved / name, name);
    WriteFile(moved / "sub" / "e.jpg", "e");

    std::map<std::string, std::shared_ptr<Image>> byName;
    byName["a.jpg"] = ImageOf(moved / "a.jpg"); // in line: passed over
    byName["b.jpg"] = ImageOf(moved / "b.jpg");
    byName["b.jpg"]->SetFolderPath((home.Root() / "moved" / "b.jpg").string()); // same date, other case
    byName["c.jpg"] = ImageOf(moved / "c.jpg");
    byName["c.jpg"]->SetLastModified(Date::FromUnixSeconds(1000)); // another date
    byName["d.jpg"] = ImageOf(moved / "d.jpg");
    byName["d.jpg"]->SetLastModified(std::nullopt); // a date on one side only
    byName["e.jpg"] = ImageOf(moved / "sub" / "e.jpg");
    byName["e.jpg"]->SetFolderPath("/old/e.jpg"); // only in a subfolder: not searched

    std::vector<std::string> queued;
    for (const auto& file : ImagesInUse::FilesToReSync(platform::FolderItem(moved), byName))
        queued.push_back(file.Name());
    EXPECT_EQ(queued, (std::vector<std::string>{"d.jpg", "c.jpg", "b.jpg"}));
}

TEST_F(MenuCommands, ReSyncHandsTheQueuedFilesToTheImportWindowOrSaysNothingWasFound) {
    const fs::path folder = home.Root() / "Moved";
    WriteFile(folder / "a.jpg", "a");
    WriteFile(folder / "b.jpg", "b");
    auto moved = ImageOf(folder / "a.jpg");
    moved->SetFolderPath("/old/a.jpg");
    Projects().ImageRecords().SetImages({moved, ImageOf(folder / "b.jpg")});

    std::vector<std::string> imported;
    GlobalDefs::EnumImportBehaviorType behavior{};
    bool forced = true;
    SetImportWindowForTesting([&](const ImportRequest& request) {
        for (const auto& file : request.files)
            imported.push_back(file.Name());
        behavior = request.behavior;
        forced = request.forceUpdate;
    });
    dialogs->QueueFile(folder.string());
    EXPECT_TRUE(imagesCommands._ImagesReSyncImages_Action());
    EXPECT_EQ(imported, std::vector<std::string>{"a.jpg"});
    EXPECT_EQ(behavior, GlobalDefs::EnumImportBehaviorType::UpdateOnly);
    EXPECT_FALSE(forced);

    imported.clear();
    Projects().ImageRecords().SetImages({ImageOf(folder / "a.jpg")});
    dialogs->QueueFile(folder.string());
    EXPECT_TRUE(imagesCommands._ImagesReSyncImages_Action());
    EXPECT_TRUE(imported.empty());
    EXPECT_EQ(dialogs->ShownDialogs().back().message, ImagesMenuCommands::kNoImagesFound);

    // Cancelling the folder chooser ends the command without a word.
    const auto shownBefore = dialogs->ShownDialogs().size();
    EXPECT_TRUE(imagesCommands._ImagesReSyncImages_Action());
    EXPECT_EQ(dialogs->ShownDialogs().size(), shownBefore + 1); // only the chooser
    SetImportWindowForTesting(nullptr);
    Projects().ImageRecords().SetImages({});
}

TEST_F(MenuCommands, AFoldersImportListsItsFilesInTheOrderTheyAreImported) {
    const fs::path folder = home.Root() / "shoot";
    for (const char* name : {"IMG_0002.jpg", "IMG_0001.jpg", "IMG_0003.jpg"})
        WriteFile(folder / name, "x");
    const auto request =
        ImportOfFolder(platform::FolderItem(folder), GlobalDefs::EnumImportBehaviorType::AddNew);
    std::vector<std::string> names;
    for (const auto& file : request.files)
        names.push_back(file.Name());
    EXPECT_EQ(names, (std::vector<std::string>{"IMG_0001.jpg", "IMG_0002.jpg", "IMG_0003.jpg"}));
}

TEST_F(MenuCommands, RebuildHandsOverOnlyImagesWhoseFilesExistWithAForcedUpdate) {
    WriteFile(home.Root() / "p" / "here.jpg", "x");
    auto gone = ImageOf(home.Root() / "p" / "gone.jpg");
    Projects().ImageRecords().SetImages({ImageOf(home.Root() / "p" / "here.jpg"), gone});
    std::vector<std::string> imported;
    bool forced = false;
    SetImportWindowForTesting([&](const ImportRequest& request) {
        for (const auto& file : request.files)
            imported.push_back(file.Name());
        forced = request.forceUpdate;
    });
    EXPECT_TRUE(imagesCommands._ImagesRebuildProxyImages_Action());
    EXPECT_EQ(imported, std::vector<std::string>{"here.jpg"});
    EXPECT_TRUE(forced);

    imported.clear();
    Projects().ImageRecords().SetImages({gone});
    EXPECT_TRUE(imagesCommands._ImagesRebuildProxyImages_Action());
    EXPECT_TRUE(imported.empty()); // no window, and no message
    EXPECT_TRUE(dialogs->ShownDialogs().empty());
    SetImportWindowForTesting(nullptr);
    Projects().ImageRecords().SetImages({});
}

TEST_F(MenuCommands, TheExportsEndWithoutAWordWhenNoSubProjectIsCurrent) {
    OpenProject();
    dialogs->QueueFile((home.Root() / "out").string());
    EXPECT_TRUE(imagesCommands._ImagesExportImagesInAlbum_Action());
    EXPECT_TRUE(imagesCommands._ImagesExportListOfImagesInAlbum_Action());
    EXPECT_TRUE(dialogs->ShownDialogs().empty());
}

TEST_F(MenuCommands, OrderingWithoutTheRightSubProjectAsksToCreateOne) {
    OpenProject();
    EXPECT_TRUE(myOrdersCommands._OrvixDirectOrderAlbum_Action());
    OpenSubProject(GlobalDefs::EnumSubProjects::Album); // an album without a print size
    EXPECT_TRUE(myOrdersCommands._OrvixDirectOrderAlbum_Action());
    EXPECT_TRUE(myOrdersCommands._OrvixDirectOrderGallery_Action());
    const auto shown = dialogs->ShownDialogs();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].message, MyOrdersMenuCommands::kCreateOrActivateDirectOrder);
    EXPECT_EQ(shown[1].message, MyOrdersMenuCommands::kCreateOrActivateDirectOrder);
    EXPECT_EQ(shown[2].message, MyOrdersMenuCommands::kCreateOrActivateDirectGalleryOrder);
}

// The watch of the order folders starts with the first opening and is kept; each opening closes
// the window opened before, so one upload manager is open at a time.
TEST_F(MenuCommands, TheUploadManagerOpensOnceAtATimeAndStartsTheOrderWatchOnce) {
    platform::EnsureGuiApplication();
    myOrdersCommands._ViewUploadManager_Action();
    const auto watch = app.OrderWatcher();
    const auto first = app.DirectUploadsWindow();
    ASSERT_TRUE(watch && first);
    EXPECT_TRUE(watch->Watching());
    EXPECT_TRUE(first->IsVisible());
    EXPECT_EQ(first->Title(), OrvixDirectUploadWindow::kWindowTitle);
    EXPECT_EQ(first->OrdersView()->OrderService(), app.OrderService());

    myOrdersCommands._ViewUploadManager_Action();
    EXPECT_EQ(app.OrderWatcher(), watch);
    ASSERT_NE(app.DirectUploadsWindow(), first);
    EXPECT_TRUE(first->IsClosed());
    EXPECT_FALSE(first->IsVisible());
    EXPECT_TRUE(app.DirectUploadsWindow()->IsVisible());
    EXPECT_EQ(app.DirectUploadsWindow()->Bounds().Width, OrvixDirectUploadWindow::kSize.Width);
    app.DirectUploadsWindow()->Close();
}

} // namespace

namespace {

// A sub-project whose pages show the given images.
class SubProjectShowing : public ProjectItem {
public:
    SubProjectShowing(std::vector<std::string> paths, std::vector<std::string> names)
        : ProjectItem(PersistenceManager::Instance(), GlobalDefs::EnumSubProjects::Album, "Spring"),
          mPaths(std::move(paths)), mNames(std::move(names)) {}
    std::map<std::string, bool> GetImageStats(const std::string& field) const override {
        std::map<std::string, bool> used;
        for (const auto& key : field == "FolderPath" ? mPaths : mNames)
            used[key] = true;
        return used;
    }

private:
    std::vector<std::string> mPaths;
    std::vector<std::string> mNames;
};

TEST_F(MenuCommands, ExportImagesInUseReportsEveryCopyThatWasNotMade) {
    OpenProject();
    const fs::path shoot = home.Root() / "shoot";
    WriteFile(shoot / "Ring.jpg", "ring");
    WriteFile(shoot / "Veil.jpg", "veil");
    const fs::path target = home.Root() / "Exported";
    fs::create_directories(target);
    Projects().SetCurrentSubproject(std::make_shared<SubProjectShowing>(
        std::vector<std::string>{(shoot / "Ring.jpg").string(), (shoot / "Veil.jpg").string()},
        std::vector<std::string>{}));
    dialogs->QueueFile(target.string());
    EXPECT_TRUE(imagesCommands._ImagesExportImagesInAlbum_Action());
    EXPECT_EQ(dialogs->ShownDialogs().back().message, "All images in use copied to Exported.");

    fs::remove(shoot / "Veil.jpg");
    dialogs->QueueFile(target.string());
    EXPECT_TRUE(imagesCommands._ImagesExportImagesInAlbum_Action());
    EXPECT_EQ(
        dialogs->ShownDialogs().back().message,
        "1 out of 2 images in use copied to Exported.\n       \nPlease ReSync and Update image paths to "
        "correct this.");
    EXPECT_EQ(ReadFile(target / "Ring (2).jpg"), "ring");

    Projects().SetCurrentSubproject(
        std::make_shared<SubProjectShowing>(std::vector<std::string>{}, std::vector<std::string>{}));
    dialogs->QueueFile(target.string());
    EXPECT_TRUE(imagesCommands._ImagesExportImagesInAlbum_Action());
    EXPECT_EQ(dialogs->ShownDialogs().back().message, ImagesMenuCommands::kNoImagesCanceling);
}

// Export Images In Use is long work of the record, off the main thread behind its window: named
// while it copies, Escape stopping it after the file in hand with the words of how far it came,
// the program's end stopping it the same way and the next start telling the files not copied.
TEST_F(MenuCommands, ExportImagesInUseIsLongWorkThatEscapeAndTheProgramsEndStopAfterTheFileInHand) {
    OpenProject();
    const fs::path shoot = home.Root() / "shoot";
    WriteFile(shoot / "a Ring.jpg", "ring");
    WriteFile(shoot / "c Veil.jpg", "veil");
    // A card too slow to read: the copy waits at this photograph until it is fed.
    const fs::path slow = shoot / "b Slow.jpg";
    const fs::path target = home.Root() / "Exported";
    Projects().SetCurrentSubproject(std::make_shared<SubProjectShowing>(
        std::vector<std::string>{(shoot / "a Ring.jpg").string(), slow.string(),
                                 (shoot / "c Veil.jpg").string()},
        std::vector<std::string>{}));
    enum class Stopping { ByEscape, ByTheProgramsEnd };
    for (const auto stopping : {Stopping::ByEscape, Stopping::ByTheProgramsEnd}) {
        SCOPED_TRACE(stopping == Stopping::ByEscape ? "Escape" : "the program's end");
        fs::remove_all(target);
        fs::create_directories(target);
        fs::remove(slow);
        ASSERT_EQ(::mkfifo(slow.c_str(), 0600), 0);
        std::vector<std::string> running;
        std::atomic<bool> fed{false};
        platform::Timer look;
        look.SetPeriod(50);
        look.SetAction([&] {
            if (fed || !Projects().Work().AnyRunning())
                return;
            // The copy has come to the slow photograph: a reader waits at it.
            const int pipe = ::open(slow.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (pipe < 0)
                return;
            running = Projects().Work().Running();
            if (stopping == Stopping::ByEscape)
                testsupport::SyntheticInput(App::kImagesExportImagesInAlbum)
                    .PressKey(testsupport::SpecialKey::Escape);
            else
                Projects().Work().StopAll();
            fed = true;
            [[maybe_unused]] const auto wrote = ::write(pipe, "slow", 4);
            ::close(pipe);
        });
        look.SetMode(platform::Timer::Mode::Multiple);
        dialogs->QueueFile(target.string());
        EXPECT_TRUE(imagesCommands._ImagesExportImagesInAlbum_Action());
        look.SetMode(platform::Timer::Mode::Off);
        ASSERT_TRUE(fed) << "the copy never came to the slow photograph";
        EXPECT_EQ(running,
                  std::vector<std::string>{"the copy of 3 images in use into \"" + target.string() + "\""});
        EXPECT_TRUE(fs::exists(target / "b Slow.jpg")) << "the photograph in hand is finished";
        EXPECT_FALSE(fs::exists(target / "c Veil.jpg"));
        EXPECT_FALSE(Projects().Work().AnyRunning());
        auto left = Projects().Work().ReadLeftUndone();
        if (stopping == Stopping::ByEscape) {
            EXPECT_EQ(dialogs->ShownDialogs().back().message,
                      "The copy of the images in use was stopped after 2 of 3 files.");
            EXPECT_TRUE(left.Notes().empty());
        } else {
            const auto told = App::LeftUndoneLines(left.Told());
            ASSERT_EQ(told.size(), 1u);
            EXPECT_NE(
                told[0].find("\nA copy of files into \"" + target.string() +
                             "\" was stopped when the program ended, after 2 of its 3 files. These were not "
                             "copied: " +
                             (shoot / "c Veil.jpg").string() + "."),
                std::string::npos)
                << told[0];
        }
    }
}

TEST_F(MenuCommands, ExportListWritesOneQuotedNameALineAfterTheSaveDialog) {
    OpenProject();
    Projects().CurrentProject()->Name = "Smith";
    const fs::path list = home.Root() / "list.csv";
    Projects().SetCurrentSubproject(std::make_shared<SubProjectShowing>(
        std::vector<std::string>{}, std::vector<std::string>{"A.jpg", "Smith, John.jpg"}));
    dialogs->QueueFile(list.string());
    EXPECT_TRUE(imagesCommands._ImagesExportListOfImagesInAlbum_Action());
    EXPECT_EQ(ReadFile(list), "A.jpg,\n\"Smith, John.jpg\",\n");
    EXPECT_EQ(dialogs->ShownDialogs().back().explanation, "Smith - Spring.csv"); // the name offered

    // Without images the dialog comes first, then the message, and no file is made.
    const fs::path none = home.Root() / "none.csv";
    Projects().SetCurrentSubproject(
        std::make_shared<SubProjectShowing>(std::vector<std::string>{}, std::vector<std::string>{}));
    dialogs->QueueFile(none.string());
    EXPECT_TRUE(imagesCommands._ImagesExportListOfImagesInAlbum_Action());
    EXPECT_EQ(dialogs->ShownDialogs().back().message, ImagesMenuCommands::kNoImagesCanceling);
    EXPECT_FALSE(fs::exists(none));
}

TEST_F(MenuCommands, CheckForUpdatesTellsTheUserItCouldNotCheckWithoutAFeed) {
    // No feed is configured in the test home: the check the user asked for says so.
    EXPECT_TRUE(helpCommands._HelpCheckforUpdates_Action());
    const auto shown = dialogs->ShownDialogs();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().message, SimpleUpdater::kUnableToCheck);
}

} // namespace
