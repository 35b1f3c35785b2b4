// The photographer adds a sub-project of each kind, collages and rooms to them, designs a spread
// of an album designed automatically, and edits each as it comes; the program is killed
// (SIGKILL) once the background saves the adds set off have run: the file holds every page, room
// and look added with what was put on it before the next add, however the program ended.
#include "ChildProcess.h"

#include "album/autodesign/AutoDesignRun.h"
#include "album/designer/AlbumZudodaduView.h"
#include "album/model/Album.h"
#include "album/model/AlbumPage.h"
#include "app/App.h"
#include "app/EULAWindow.h"
#include "app/ImageRecordFiles.h"
#include "app/Version.h"
#include "app/mainwindow/MainFrame.h"
#include "brander/model/Brander.h"
#include "brander/planner/IBPlannerView.h"
#include "brander/view/ImageBranderView.h"
#include "canvas/design/OrvixCanvas.h"
#include "collage/model/Collage.h"
#include "collage/view/BlogCollageView.h"
#include "gallery/data/GalleryData.h"
#include "gallery/data/WallData.h"
#include "gallery/ui/GalleryWallActions.h"
#include "gallery/ui/MainView.h"
#include "gallery/wall/WallView.h"
#include "model/page/PageEdits.h"
#include "model/project/History.h"
#include "model/project/Image.h"
#include "model/project/ModuleManager.h"
#include "model/project/ProjectManager.h"
#include "persistence/databases/DatabaseKeys.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/PrintSize.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/DragItem.h"
#include "platform/FolderItem.h"
#include "support/ColumnValues.h"
#include "support/FreshSingletons.h"
#include "support/ScriptedDialogs.h"
#include "support/StorageWiring.h"
#include "support/TempHome.h"
#include "support/TestApplication.h"
#include "support/media/JpegFiles.h"
#include "ui/core/DragPayload.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace reliability;

namespace {

using Kind = GlobalDefs::EnumSubProjects;
using Module = GlobalDefs::EnumModuleView;

// The program's window over a project of six photographs from two bodies whose file names clash.
class KilledAfterAdds : public testing::Test {
protected:
    KilledAfterAdds() {
        app.Register();
        app.Event_Open();
        SettingsManager::Instance().SetPreference(EULAWindow::kAcceptedPreference, true);
        MainFrame::Instance();
        Projects().AddProject("Wedding", file);
        for (int i = 0; i < 6; ++i) {
            const auto path = home.Documents() / (i % 2 ? "NikonZ6" : "CanonR5") /
                              ("IMG_000" + std::to_string(i / 2 + 1) + ".JPG");
            std::filesystem::create_directories(path.parent_path());
            testsupport::FixtureJpeg photo;
            photo.width = i == 2 ? 400 : 600;
            photo.height = i == 2 ? 600 : 400;
            testsupport::WriteFixtureJpeg(path, photo);
            auto image =
                ImageHelper::MakeImageFromFile(Projects().Storage().Records, platform::FolderItem(path));
            image->Save(SaveFlags::None);
            Projects().ImageRecords().AddImage(image);
            images.push_back(image);
        }
        Projects().SaveProject("Saving");
    }
    ~KilledAfterAdds() override {
        MainFrame::ReleaseInstance();
        DatabaseManager::ResetForTesting();
    }

    static ProjectManager& Projects() { return ProjectManager::Instance(); }
    template <typename View> static std::shared_ptr<View> Shown(Module module) {
        ModuleManager::Instance().IsolateModule(module);
        return std::dynamic_pointer_cast<View>(MainFrame::Instance()->GetModuleView(module));
    }
    // A new album of 12 x 6 inch spreads at 30 pixels per inch, named `name`, shown in the designer.
    static std::shared_ptr<AlbumZudodaduView> ShowANewAlbum(const std::string& name) {
        auto size = std::make_shared<PrintSize>(Projects().Storage().Records);
        size->SetDpi(30);
        size->SetWidth(12);
        size->SetHeight(6);
        const auto album =
            std::dynamic_pointer_cast<Album>(Projects().SubProjectList().Make(Kind::Album, Guid(), name));
        album->SetPrintSize(size);
        Projects().AddSubProject(album);
        return Shown<AlbumZudodaduView>(Module::AlbumZudodadu);
    }
    std::vector<std::shared_ptr<Image>> Photos(std::size_t from, std::size_t count) const {
        return {images.begin() + static_cast<std::ptrdiff_t>(from),
                images.begin() + static_cast<std::ptrdiff_t>(from + count)};
    }
    // The photographs dragged from the film strip and dropped on the object.
    static bool Drop(FlatUIObject& on, const std::vector<std::shared_ptr<Image>>& photos) {
        platform::DragItem item;
        item.SetText(DragPayload::MarkerText(DragPayload::Kind::Images));
        DragPayload payload(DragPayload::Kind::Images, photos);
        on.DragOver({{10, 10}, item, platform::DragAction::Copy, &payload});
        item.SetDropPosition({on.AbsoluteLeft() + 10, on.AbsoluteTop() + 10});
        return on.DropObject({item, platform::DragAction::Copy, &payload}, {-1, -1});
    }
    // A row's first column, read from the file by the test's own connection.
    std::vector<std::string> Rows(const std::string& sql,
                                  const std::vector<platform::SqlValue>& values = {}) const {
        return testsupport::ColumnValues(file.NativePath(), DatabaseKeys::Derived(DatabaseKeys::ProjectKey()),
                                         sql, values);
    }
    std::string FramesOnPage(const std::string& pageId) const {
        const auto rows = Rows("SELECT COUNT(*) FROM ImageFrame WHERE DropzoneId IN (SELECT Id FROM DropZone "
                               "WHERE PageId = ?)",
                               {platform::SqlValue(pageId)});
        return rows.empty() ? "no row" : rows.front();
    }

    testsupport::TempHome home;
    testsupport::FreshSingletons singletons;
    testsupport::TestApplication application{App::kAppName, AppVersion::kLongVersion};
    testsupport::ScopedDialogs dialogs;
    App app{testsupport::Connections()};
    const platform::FolderItem file{home.Documents() / "Wedding.osd"};
    std::vector<std::shared_ptr<Image>> images;
};

} // namespace

// Each add runs in a program of its own, killed once the background saves it set off have run
// and before anything else saves the sub-project, which the file then holds as it was.
TEST_F(KilledAfterAdds, EveryPageRoomAndLookAddedIsInTheFileOnceTheBackgroundSavesHaveRun) {
    struct Case {
        const char* name;
        // In the program: the adds and edits; the Ids the checks need, told to the test.
        std::function<std::vector<std::string>()> add;
        // In the test, on the file the killed program left.
        std::function<void(const std::vector<std::string>&)> check;
    };
    const std::vector<Case> cases{
        {"two collages added to a set, each with photographs, the second with a text on its look",
         [this]() -> std::vector<std::string> {
             Projects().AddSubProject(Kind::BlogCollage, "Beach");
             const auto view = Shown<BlogCollageView>(Module::BlogCollage);
             const auto set = std::dynamic_pointer_cast<Collage>(Projects().CurrentCollage());
             if (!view || !set || !Drop(*view, Photos(0, 2)))
                 return {};
             const auto first = view->Canvas()->Page()->Id().GuidString();
             view->AddCollage();
             if (!Drop(*view, Photos(2, 2)))
                 return {};
             view->TextBtnPressed();
             const auto second = view->Canvas()->Page()->Id().GuidString();
             view->AddCollage();
             return {set->Id().GuidString(), first, second};
         },
         [this](const std::vector<std::string>& ids) {
             const auto pages =
                 Rows("SELECT Id FROM Page WHERE ProjectItem = ?", {platform::SqlValue(ids[0])});
             EXPECT_NE(std::find(pages.begin(), pages.end(), ids[1]), pages.end()) << "the first collage";
             EXPECT_NE(std::find(pages.begin(), pages.end(), ids[2]), pages.end()) << "the added collage";
             EXPECT_EQ(FramesOnPage(ids[1]), "2");
             EXPECT_EQ(FramesOnPage(ids[2]), "2");
             EXPECT_EQ(
                 Rows("SELECT RawText FROM BranderText WHERE LookId = (SELECT LookId FROM Page WHERE Id = ?)",
                      {platform::SqlValue(ids[2])}),
                 std::vector<std::string>{BlogCollageView::kText})
                 << "the added collage's look with its text";
         }},
        {"two rooms added to a gallery, each with canvases",
         [this]() -> std::vector<std::string> {
             Projects().AddSubProject(Kind::Gallery, "Living room");
             const auto view = Shown<GD::UI::MainView>(Module::GalleryZudodadu);
             const auto gallery =
                 std::dynamic_pointer_cast<GD::Data::GalleryData>(Projects().CurrentGallery());
             if (!view || !gallery || !Drop(*view->WallViewControl(), Photos(0, 2)))
                 return {};
             const auto first = view->CurrentWall()->Id().GuidString();
             view->Actions().AddRoom();
             if (!Drop(*view->WallViewControl(), Photos(2, 3)))
                 return {};
             const auto second = view->CurrentWall()->Id().GuidString();
             view->Actions().AddRoom();
             return {gallery->Id().GuidString(), first, second};
         },
         [this](const std::vector<std::string>& ids) {
             for (const auto& [room, canvases] : {std::pair{ids[1], "2"}, std::pair{ids[2], "3"}}) {
                 SCOPED_TRACE(room);
                 EXPECT_EQ(
                     Rows("SELECT ParentGalleryId FROM GalleryWall WHERE Id = ?", {platform::SqlValue(room)}),
                     std::vector<std::string>{ids[0]});
                 EXPECT_EQ(
                     Rows("SELECT COUNT(*) FROM GalleryFrame WHERE WallId = ?", {platform::SqlValue(room)}),
                     std::vector<std::string>{canvases});
             }
         }},
        {"a second gallery added after photographs were hung in the first",
         [this]() -> std::vector<std::string> {
             Projects().AddSubProject(Kind::Gallery, "Living room");
             auto view = Shown<GD::UI::MainView>(Module::GalleryZudodadu);
             const auto first = std::dynamic_pointer_cast<GD::Data::GalleryData>(Projects().CurrentGallery());
             if (!view || !first || !Drop(*view->WallViewControl(), Photos(0, 2)))
                 return {};
             const auto room = view->CurrentWall()->Id().GuidString();
             Projects().AddSubProject(Kind::Gallery, "Hall");
             view = Shown<GD::UI::MainView>(Module::GalleryZudodadu);
             const auto second = Projects().CurrentGallery();
             if (!view || !second || second == first)
                 return {};
             return {first->Id().GuidString(), room};
         },
         [this](const std::vector<std::string>& ids) {
             EXPECT_EQ(
                 Rows("SELECT ParentGalleryId FROM GalleryWall WHERE Id = ?", {platform::SqlValue(ids[1])}),
                 std::vector<std::string>{ids[0]});
             EXPECT_EQ(
                 Rows("SELECT COUNT(*) FROM GalleryFrame WHERE WallId = ?", {platform::SqlValue(ids[1])}),
                 std::vector<std::string>{"2"})
                 << "the first gallery's canvases";
         }},
        {"a spread added in the album planner, then a collage shown",
         []() -> std::vector<std::string> {
             Projects().AddSubProject(Kind::BlogCollage, "Beach");
             const auto view = ShowANewAlbum("Reception");
             const auto album = std::dynamic_pointer_cast<Album>(Projects().CurrentAlbum());
             if (!view || !album)
                 return {};
             view->TogglePlanner(true);
             const auto before = album->Pages;
             view->Actions().AddSpread();
             std::shared_ptr<AlbumPage> added;
             for (const auto& spread : album->Pages)
                 if (std::find(before.begin(), before.end(), spread) == before.end())
                     added = spread;
             if (!added || album->Pages.size() != before.size() + 1)
                 return {};
             // The collage shown: the album left is saved in the background.
             Shown<BlogCollageView>(Module::BlogCollage);
             return {album->Id().GuidString(), added->Id().GuidString()};
         },
         [this](const std::vector<std::string>& ids) {
             EXPECT_EQ(Rows("SELECT ProjectItem FROM Page WHERE Id = ?", {platform::SqlValue(ids[1])}),
                       std::vector<std::string>{ids[0]})
                 << "the added spread";
         }},
        {"photographs added to a brander, a look with a text applied to the first, the collage made before "
         "shown next",
         [this]() -> std::vector<std::string> {
             Projects().AddSubProject(Kind::BlogCollage, "Beach");
             Projects().AddSubProject(Kind::ImageBrander, "Proofs");
             const auto view = Shown<ImageBranderView>(Module::ImageBrander);
             const auto brander = std::dynamic_pointer_cast<Brander>(Projects().CurrentBrander());
             if (!view || !brander || !Drop(*view->Planner(), Photos(0, 3)) || brander->Pages.size() != 3)
                 return {};
             view->PlannerPageDoubleclicked(0);
             if (view->InPlannerMode())
                 return {};
             view->AddText("Proof");
             view->Apply(ImageBranderView::ApplyTarget::ThisImage);
             std::vector<std::string> ids{brander->Id().GuidString()};
             for (const auto& page : brander->Pages)
                 ids.push_back(page->Id().GuidString());
             // The collage shown: the brander left is saved in the background.
             Shown<BlogCollageView>(Module::BlogCollage);
             return ids;
         },
         [this](const std::vector<std::string>& ids) {
             for (std::size_t i = 1; i < ids.size(); ++i) {
                 SCOPED_TRACE(ids[i]);
                 EXPECT_EQ(Rows("SELECT ProjectItem FROM Page WHERE Id = ?", {platform::SqlValue(ids[i])}),
                           std::vector<std::string>{ids[0]});
                 EXPECT_EQ(Rows("SELECT RawText FROM BranderText WHERE LookId = (SELECT LookId FROM Page "
                                "WHERE Id = ?)",
                                {platform::SqlValue(ids[i])}),
                           i == 1 ? std::vector<std::string>{"Proof"} : std::vector<std::string>{})
                     << "the look applied to the first, with its text; none on the others";
             }
         }},
        {"a spread of an album designed automatically, coloured, then the planner shown again",
         []() -> std::vector<std::string> {
             const auto view = ShowANewAlbum("Ceremony");
             const auto current = std::dynamic_pointer_cast<Album>(Projects().CurrentAlbum());
             if (!view || !current)
                 return {};
             AutoDesignRun::Design(
                 Projects(), *current,
                 {2, 6, AutoDesignRun::Style::Album, AutoDesignRun::AspectRatios::Mixed, nullptr},
                 [] { return true; });
             view->AutoDesignComplete();
             view->PlannerPageDoubleclicked(1);
             const auto spread = view->Canvas()->Page();
             if (!spread || view->InPlannerMode())
                 return {};
             PageEdits::SetBackgroundColour(*spread, Color(0x00336699));
             view->TogglePlanner(true);
             return {current->Id().GuidString(), spread->Id().GuidString()};
         },
         [this](const std::vector<std::string>& ids) {
             EXPECT_EQ(Rows("SELECT ProjectItem FROM Page WHERE Id = ?", {platform::SqlValue(ids[1])}),
                       std::vector<std::string>{ids[0]});
             EXPECT_EQ(Rows("SELECT BackgroundColor FROM Page WHERE Id = ?", {platform::SqlValue(ids[1])}),
                       std::vector<std::string>{"&h00336699"})
                 << "the spread's colour";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::Connections()->CloseAllDatabaseConnections();
        ChildProcess child([&c](int toParent) {
            const auto ids = c.add();
            // Every save the adds set off has run, and nothing else saved.
            History::SuspendBackgroundSave();
            std::string line;
            for (const auto& id : ids)
                line += (line.empty() ? "" : " ") + id;
            ChildProcess::Tell(toParent, line);
            std::this_thread::sleep_for(std::chrono::minutes(2));
            return 0;
        });
        std::istringstream told(child.NextLine());
        std::vector<std::string> ids;
        for (std::string id; told >> id;)
            ids.push_back(id);
        child.Kill();
        ASSERT_FALSE(ids.empty()) << "the program did not make the adds";
        c.check(ids);
    }
}
