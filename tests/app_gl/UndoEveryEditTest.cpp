// Every edit a photographer makes in the design modules, in the main window on a real X server:
// one Ctrl+Z takes back exactly that edit (the window shows what it showed before, to the pixel,
// and the project file saved then holds what it held before) and one Ctrl+Y brings exactly it
// back.
#include "album/autodesign/AutoDesignRun.h"
#include "album/designer/AlbumSpreadOperations.h"
#include "album/designer/AlbumZudodaduView.h"
#include "album/model/Album.h"
#include "album/model/AlbumPage.h"
#include "album/planner/AlbumLayoutArray.h"
#include "album/planner/AlbumPageThumbnail.h"
#include "album/planner/AlbumPlannerView.h"
#include "app/mainwindow/MainFrame.h"
#include "brander/canvas/BranderCanvas.h"
#include "brander/planner/IBPlannerView.h"
#include "brander/view/ImageBranderView.h"
#include "canvas/design/OrvixCanvas.h"
#include "canvas/design/PageItemManager.h"
#include "collage/model/Collage.h"
#include "collage/view/BlogCollageView.h"
#include "core/log/AppLog.h"
#include "core/threads/SimpleLock.h"
#include "gallery/planner/PlannerPage.h"
#include "gallery/ui/GalleryWallActions.h"
#include "gallery/ui/MainView.h"
#include "gallery/wall/WallView.h"
#include "imaging/drawing/FlatGLSurface.h"
#include "looks/edits/LookEdits.h"
#include "looks/styles/StylePreview.h"
#include "looks/styles/StylesBrowserPanel.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageEdits.h"
#include "model/page/PageWrite.h"
#include "model/page/PlacedFrame.h"
#include "model/page/PlacedItem.h"
#include "model/project/History.h"
#include "model/project/ModuleManager.h"
#include "model/project/ProjectManager.h"
#include "modules/framework/GenericPlannerPage.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/BranderRecords.h"
#include "persistence/settings/PrintSize.h"
#include "platform/DragItem.h"
#include "platform/FolderItem.h"
#include "platform/MenuBar.h"
#include "platform/Picture.h"
#include "support/AppFixture.h"
#include "support/ColumnValues.h"
#include "support/PhotoMarks.h"
#include "support/SyntheticInput.h"
#include "support/media/JpegFiles.h"
#include "ui/core/DragPayload.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/minimenu/MiniMenuButton.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/widgets/FlatUIDynamicLabel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

namespace {

using namespace std::chrono_literals;

// What the window shows: its picture painted afresh.
struct Screen {
    std::shared_ptr<platform::Picture> picture;

    // How many pixels differ from the other's.
    std::size_t Differing(const Screen& other) const {
        if (!picture || !other.picture || picture->Width() != other.picture->Width() ||
            picture->Height() != other.picture->Height())
            return std::size_t(-1);
        std::size_t differing = 0;
        for (int y = 0; y < picture->Height(); ++y)
            for (int x = 0; x < picture->Width(); ++x)
                differing += picture->Pixel(x, y) != other.picture->Pixel(x, y);
        return differing;
    }
};

class UndoEveryEdit : public testsupport::AppWindowTest {
protected:
    UndoEveryEdit() {
        const auto frame = MainFrame::Instance();
        testsupport::ProcessDesktopEventsUntil(
            [&] { return frame->FlatUI()->FlatUI()->Width() == frame->ContentSize().Width; });
        std::filesystem::create_directories(home.Documents());
        ProjectManager::Instance().AddProject("Smith", platform::FolderItem(ProjectFile()));
        Import(8);
    }

    // `count` photographs more of two cameras whose file names clash, some upright, each marked in
    // a colour of its own, written to the shoot's folders and imported as the photographer imports
    // them (a proxy is read only when a draw needs one).
    void Import(int count) {
        std::vector<platform::FolderItem> files;
        for (int i = 0; i < count; ++i, ++mShot) {
            const auto folder = home.Documents() / "shoot" / (mShot % 2 ? "bodyB" : "bodyA");
            std::filesystem::create_directories(folder);
            testsupport::FixtureJpeg photo;
            const bool upright = mShot % 3 == 2;
            photo.width = upright ? 800 : 1200;
            photo.height = upright ? 1200 : 800;
            photo.pixel = testsupport::MarkedPixels(0x204060u + 0x1C2410u * static_cast<unsigned>(mShot),
                                                    photo.width, photo.height);
            const auto file = folder / ("IMG_" + std::to_string(1001 + mShot / 2) + ".JPG");
            testsupport::WriteFixtureJpeg(file, photo);
            files.emplace_back(file);
        }
        auto& images = ProjectManager::Instance().ImageRecords();
        const auto wanted = images.Images().size() + files.size();
        images.AddFiles(files, false);
        ASSERT_TRUE(testsupport::ProcessDesktopEventsUntil([&] { return images.Images().size() == wanted; },
                                                           std::chrono::seconds(30)));
        RunFor(500ms);
        // As the photographs are after the project is opened again: no proxy held yet.
        images.FlushProxies();
        photos.assign(images.Images().begin(), images.Images().end());
    }

    std::filesystem::path ProjectFile() const { return home.Documents() / "Smith.osd"; }

    // Lets the program run for the time given, delivering what the desktop sends meanwhile.
    static void RunFor(std::chrono::milliseconds time) {
        const auto end = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < end) {
            testsupport::ProcessDesktopEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // The window once it has settled: painted afresh until two pictures in a row are the same.
    static Screen Shown() {
        const auto frame = MainFrame::Instance();
        Screen last;
        for (int attempt = 0; attempt < 40; ++attempt) {
            RunFor(60ms);
            Screen now{frame->GLSurface()->Control().Grab()};
            if (last.picture && now.Differing(last) == 0)
                return now;
            last = now;
        }
        return last;
    }

    // The design the project file holds after a save: every row of the tables of pages, their
    // items and looks, and of the sub-projects, walls and canvases, in a fixed order.
    std::string Saved() {
        ProjectManager::Instance().SaveProject("Saving");
        auto& databases = DatabaseManager::Instance();
        const auto db = databases.ProjectDb();
        SimpleLock::Hold hold(databases.ProjDbLock());
        if (!db || !db->Connect())
            return "no project file";
        std::string rows;
        for (const auto& table : testsupport::ColumnValues(
                 *db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
            std::string quoted;
            for (const auto& column : ColumnsOf(testsupport::FirstValue(
                     *db, "SELECT sql FROM sqlite_master WHERE name = ?", {platform::SqlValue(table)})))
                if (!kNotTheDesign.contains(column))
                    quoted +=
                        (quoted.empty() ? "" : " || ',' || ") + std::string("quote(\"") + column + "\")";
            if (quoted.empty() || kNotTheDesignTables.contains(table))
                continue;
            for (const auto& row :
                 testsupport::ColumnValues(*db, "SELECT " + quoted + " FROM \"" + table + "\" ORDER BY 1"))
                rows += table + ": " + row + "\n";
        }
        db->Close();
        return rows;
    }
    // The columns a table's CREATE statement names, in order.
    static std::vector<std::string> ColumnsOf(const std::string& create) {
        std::vector<std::string> columns;
        const auto open = create.find('(');
        const auto close = create.rfind(')');
        if (open == std::string::npos || close == std::string::npos)
            return columns;
        int depth = 0;
        std::string part;
        const auto take = [&] {
            // A name may be quoted in any of the ways SQLite takes ('Id' included).
            const auto start = part.find_first_not_of(" \t\n\"'[`");
            if (start != std::string::npos) {
                const auto end = part.find_first_of(" \t\n\"']`", start);
                const auto name = part.substr(start, end - start);
                static const std::set<std::string> kConstraints{"PRIMARY", "UNIQUE", "CHECK", "FOREIGN",
                                                                "CONSTRAINT"};
                if (!kConstraints.contains(name))
                    columns.push_back(name);
            }
            part.clear();
        };
        for (auto i = open + 1; i < close; ++i) {
            const char c = create[i];
            if (c == '(')
                ++depth;
            else if (c == ')')
                --depth;
            if (c == ',' && depth == 0)
                take();
            else
                part += c;
        }
        take();
        return columns;
    }
    // Columns that change with every save, or with what is drawn, whatever the design.
    inline static const std::set<std::string> kNotTheDesign{"Thumbnail", "Thumb", "ModDate", "LastSaved",
                                                            "LastUsed"};
    inline static const std::set<std::string> kNotTheDesignTables{"Project"};

    static std::shared_ptr<AlbumZudodaduView> AlbumDesigner() {
        return std::dynamic_pointer_cast<AlbumZudodaduView>(
            MainFrame::Instance()->GetModuleView(GlobalDefs::EnumModuleView::AlbumZudodadu));
    }

    // An album "Spring" of spreads of 12 x 6 inches at 30 pixels per inch, the first spread
    // holding a zone of four photographs on each page, shown on the designer's canvas.
    std::shared_ptr<AlbumPage> ShowASpread() {
        auto& projects = ProjectManager::Instance();
        const auto item =
            projects.SubProjectList().Make(GlobalDefs::EnumSubProjects::Album, Guid(), "Spring");
        const auto album = std::dynamic_pointer_cast<Album>(item);
        auto size = std::make_shared<PrintSize>(PersistenceManager::Instance());
        size->SetDpi(30);
        size->SetWidth(12);
        size->SetHeight(6);
        album->SetPrintSize(size);
        for (int i = 0; i < 3; ++i)
            album->InsertPage(album->Pages.size(),
                              std::make_shared<AlbumPage>(PersistenceManager::Instance(), album->Id()));
        album->SetPageIndexProperties();
        const auto& spread = album->Pages.front();
        for (const double left : {0.05, 0.55}) {
            auto zone = DropZone::Create(spread->Engine(), left, 0.1, 0.4, 0.8, spread->Id());
            for (int i = 0; i < 4; ++i)
                zone->AddImage(photos[static_cast<std::size_t>(i + (left > 0.5 ? 4 : 0))], {});
            spread->AddChild(zone, {});
        }
        projects.AddSubProject(item);
        ModuleManager::Instance().IsolateModule(GlobalDefs::EnumModuleView::AlbumZudodadu);
        const auto view = AlbumDesigner();
        testsupport::ProcessDesktopEvents();
        view->PlannerPageDoubleclicked(0);
        testsupport::ProcessDesktopEventsUntil([&] { return view->Canvas()->Visible(); });
        return std::dynamic_pointer_cast<AlbumPage>(view->Canvas()->Page());
    }

    // --- Input as the desktop delivers it ------------------------------------------------------

    static testsupport::SyntheticInput Input() {
        return testsupport::SyntheticInput(MainFrame::Instance()->Title());
    }
    static void Key(char key, testsupport::HeldKeys held = {}) {
        Input().Type(key, held);
        RunFor(50ms);
    }
    static void Press(testsupport::SpecialKey key, testsupport::HeldKeys held = {}) {
        Input().PressKey(key, held);
        RunFor(50ms);
    }
    // Two presses of the key a moment apart, as a photographer steps a value twice.
    static void PressTwice(testsupport::SpecialKey key, testsupport::HeldKeys held = {}) {
        Press(key, held);
        RunFor(200ms);
        Press(key, held);
    }
    // The height of the window's own menu bar, above the flat interface.
    static int MenuHeight() {
        const auto frame = MainFrame::Instance();
        return frame->OwnMenuBar() ? frame->OwnMenuBar()->AttachedHeight() : 0;
    }
    // A point of the window's content at the middle of the object.
    static platform::Point Middle(const FlatUIObject& object) {
        return {object.AbsoluteLeft() + object.Width() / 2,
                MenuHeight() + object.AbsoluteTop() + object.Height() / 2};
    }
    // A point of the window's content at the fractions of the canvas's page.
    static platform::Point OnPage(const OrvixCanvas& canvas, double x, double y) {
        const auto& area = canvas.WorkArea();
        return {canvas.AbsoluteLeft() + area.Left + static_cast<int>(x * area.Width),
                MenuHeight() + canvas.AbsoluteTop() + area.Top + static_cast<int>(y * area.Height)};
    }
    // A point of an item (a zone, a frame, a text) as the canvas places it, at the fractions of
    // its box, in the window's content.
    template <typename Item>
    static platform::Point OnItem(OrvixCanvas& canvas, const std::shared_ptr<Item>& item, double x = 0.5,
                                  double y = 0.5) {
        const auto placed = item ? canvas.Items().Placing(item) : nullptr;
        if (!placed) {
            ADD_FAILURE() << "the canvas does not place the item";
            return OnPage(canvas, 0.5, 0.5);
        }
        auto at = placed->GetPosition();
        const auto size = placed->GetSize();
        // A frame is placed in its zone.
        if constexpr (std::is_same_v<Item, ImageFrame>)
            if (const auto zone = canvas.Items().PlacingZoneOf(item)) {
                at.X += zone->GetPosition().X;
                at.Y += zone->GetPosition().Y;
            }
        return {canvas.AbsoluteLeft() + at.X + static_cast<int>(x * size.X),
                MenuHeight() + canvas.AbsoluteTop() + at.Y + static_cast<int>(y * size.Y)};
    }
    static void Click(platform::Point at) {
        Input().Click(at);
        RunFor(100ms);
    }
    // A drag of the left button from one point to another, in steps, as a hand makes it; a drag
    // of the desktop's it starts is dropped where it ends.
    static void Drag(platform::Point from, platform::Point to, int steps = 8) {
        Input().Drag(from, to, steps, [] { RunFor(40ms); });
        RunFor(150ms);
    }
    // Photographs dragged from the film strip and dropped at the point of the window's content.
    static bool DropPhotos(platform::Point at, const std::vector<std::shared_ptr<Image>>& dropped) {
        const auto& root = MainFrame::Instance()->FlatUI()->FlatUI();
        const platform::Point inRoot{at.X, at.Y - MenuHeight()};
        platform::DragItem item;
        item.SetText(DragPayload::MarkerText(DragPayload::Kind::Images));
        DragPayload payload(DragPayload::Kind::Images, dropped);
        root->DragOver({inRoot, item, platform::DragAction::Copy, &payload});
        item.SetDropPosition(inRoot);
        const bool taken = root->DropObject({item, platform::DragAction::Copy, &payload}, {-1, -1});
        RunFor(200ms);
        return taken;
    }
    // The first shown object of the type under the object, depth first.
    template <typename T> static std::shared_ptr<T> Find(const FlatUIObject& under) {
        for (const auto& child : under.Children()) {
            if (!child || !child->Visible())
                continue;
            if (auto typed = std::dynamic_pointer_cast<T>(child))
                return typed;
            if (auto found = Find<T>(*child))
                return found;
        }
        return nullptr;
    }
    std::vector<std::shared_ptr<Image>> Photos(std::size_t from, std::size_t count) const {
        return {photos.begin() + static_cast<std::ptrdiff_t>(from),
                photos.begin() + static_cast<std::ptrdiff_t>(from + count)};
    }

    // The edit made once the window shows what it edits, after what the photographer does first
    // (`prepare`, a click selecting what the edit changes); then one Ctrl+Z and one Ctrl+Y, looked
    // at on the screen, then in the file saved after each (a save of its own between the edit and
    // the undo would hide what the screen's draws keep from one to the next). Every screen is
    // looked at with nothing selected (`unselect`): a step holds the design, not the selection,
    // which an undo lets go. No step logs an error.
    void ExpectOneStep(const std::function<void()>& edit, const std::function<void()>& prepare,
                       const std::function<void()>& unselect) {
        const auto errorsBefore = LoggedErrors().size();
        mPrepare = prepare;
        mUnselect = unselect;
        ExpectUndoneAndRedone(edit);
        const auto errors = LoggedErrors();
        for (auto i = errorsBefore; i < errors.size(); ++i)
            ADD_FAILURE() << "the program logged an error: " << errors[i];
    }
    // The error lines of the program's log.
    static std::vector<std::string> LoggedErrors() {
        std::vector<std::string> errors;
        for (auto& line : AppLog::Lines())
            if (line.find("] ERROR: ") != std::string::npos)
                errors.push_back(std::move(line));
        return errors;
    }
    // The window once settled with nothing selected.
    Screen ShownUnselected() const {
        if (mUnselect)
            mUnselect();
        return Shown();
    }
    // The window, with nothing selected, once it has settled on a picture `reached` accepts; on a
    // loaded machine a photograph the edit moved may come from its worker a while after the window
    // first settles. The last settled picture when none is accepted within the bound.
    Screen ShownUnselectedOnce(const std::function<bool(const Screen&)>& reached) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        auto shown = ShownUnselected();
        while (!reached(shown) && std::chrono::steady_clock::now() < deadline)
            shown = Shown();
        return shown;
    }
    // The window once it has held the same picture for a second: what an edit draws may come in
    // parts (its photographs from their workers), with pauses between them on a loaded machine, and
    // the picture the undo and redo are held to is the whole of it.
    static Screen HeldStill(Screen shown) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (;;) {
            RunFor(std::chrono::milliseconds(1000));
            auto again = Shown();
            if (again.Differing(shown) == 0 || std::chrono::steady_clock::now() > deadline)
                return again;
            shown = std::move(again);
        }
    }
    void ExpectUndoneAndRedone(const std::function<void()>& edit) {
        const auto savedBefore = Saved();
        const auto before = ShownUnselected();
        if (mPrepare)
            mPrepare();
        edit();
        const auto after =
            HeldStill(ShownUnselectedOnce([&](const Screen& shown) { return shown.Differing(before) > 0; }));

        if (after.Differing(before) == 0) {
            ADD_FAILURE() << "the edit shows nothing";
            return;
        }
        Key('z', {.ctrl = true});
        const auto undone =
            ShownUnselectedOnce([&](const Screen& shown) { return shown.Differing(before) == 0; });
        EXPECT_EQ(undone.Differing(before), 0u) << "one Ctrl+Z did not put the window back";
        Key('y', {.ctrl = true});
        const auto redone =
            ShownUnselectedOnce([&](const Screen& shown) { return shown.Differing(after) == 0; });
        EXPECT_EQ(redone.Differing(after), 0u) << "one Ctrl+Y did not bring the edit back to the window";
        Keep({{"before", before}, {"after", after}, {"undone", undone}, {"redone", redone}});

        const auto savedAfter = Saved();
        if (savedAfter == savedBefore) {
            ADD_FAILURE() << "the edit changed nothing in the file";
            return;
        }
        Key('z', {.ctrl = true});
        EXPECT_EQ(Saved(), savedBefore) << "one Ctrl+Z did not put the file back";
        Key('y', {.ctrl = true});
        EXPECT_EQ(Saved(), savedAfter) << "one Ctrl+Y did not bring the edit back to the file";
        const auto last =
            ShownUnselectedOnce([&](const Screen& shown) { return shown.Differing(after) == 0; });
        EXPECT_EQ(last.Differing(after), 0u) << "the window after the save differs from the edit's";
    }

    // With ORVIX_KEEP_UNDO_FRAMES set to a folder, the screens are saved there.
    static void Keep(const std::vector<std::pair<std::string, Screen>>& screens) {
        const char* folder = std::getenv("ORVIX_KEEP_UNDO_FRAMES");
        if (!folder)
            return;
        for (const auto& [name, screen] : screens)
            if (screen.picture)
                screen.picture->Save(
                    platform::FolderItem(
                        (std::filesystem::path(folder) / (sEditName + "-" + name + ".png")).string()),
                    platform::Picture::FileFormat::PNG);
    }

    std::vector<std::shared_ptr<Image>> photos;
    // The edit under test, naming the screens kept.
    inline static std::string sEditName;

private:
    int mShot = 0;
    std::function<void()> mPrepare;
    std::function<void()> mUnselect;
};

// One edit a photographer makes, as the desktop delivers it once the module shows what it edits.
struct Edit {
    std::string name;
    std::function<void()> make;
    // What the photographer does before, which is no edit (a click selecting what the edit
    // changes).
    std::function<void()> prepare = {};
};
// A module with what it is shown on, and the edits made there one after the other, each on what
// the ones before left.
struct Module {
    std::string name;
    std::function<bool()> show;
    // Lets go of what the edits selected.
    std::function<void()> unselect;
    std::vector<Edit> edits;
};

TEST_F(UndoEveryEdit, OneCtrlZTakesBackExactlyEachEditOfEveryModuleAndOneCtrlYBringsItBack) {
    std::shared_ptr<AlbumZudodaduView> album;
    std::shared_ptr<BlogCollageView> collage;
    std::shared_ptr<GD::UI::MainView> gallery;
    std::shared_ptr<ImageBranderView> brander;
    std::shared_ptr<OrvixCanvas> canvas;
    // A point of the wall shown, at the fractions of its view.
    const auto OnWall = [&](double x, double y) -> platform::Point {
        const auto& wall = *gallery->WallViewControl();
        return {wall.AbsoluteLeft() + static_cast<int>(x * wall.Width()),
                MenuHeight() + wall.AbsoluteTop() + static_cast<int>(y * wall.Height())};
    };
    // The zone of the spread shown (left or right), and its frame.
    const auto zone = [&](std::size_t index) {
        const auto page = canvas->Page();
        std::vector<std::shared_ptr<DropZone>> zones;
        for (const auto& child : page->Children())
            if (auto dz = std::dynamic_pointer_cast<DropZone>(child))
                zones.push_back(dz);
        return index < zones.size() ? zones[index] : nullptr;
    };
    const auto frameOf = [&](std::size_t z, std::size_t f) -> std::shared_ptr<ImageFrame> {
        const auto dz = zone(z);
        return dz && f < dz->ImageFrames().size() ? dz->ImageFrames()[f] : nullptr;
    };
    // A click on the frame's photograph selects its zone and it.
    const auto select = [&](std::size_t z, std::size_t f) {
        if (const auto frame = frameOf(z, f))
            Click(OnItem(*canvas, frame));
        EXPECT_EQ(canvas->SelectedImage(), frameOf(z, f)) << "the click did not select the photograph";
    };
    // The layout picker opened and a layout picked that differs from the spread's.
    const auto pickLayout = [&](std::size_t from) {
        AlbumSpreadOperations::ToggleLayoutPicker(*album->LayoutArray(), canvas);
        RunFor(300ms);
        const auto& thumbnails = album->LayoutArray()->Thumbnails();
        album->LayoutArray()->PreviewClicked(*thumbnails.at(from % thumbnails.size()));
    };

    // The first page's look designed in the brander's designer and applied to that page, back
    // in the planner.
    const auto designLook = [&](const std::function<void()>& design) {
        brander->PlannerPageDoubleclicked(0);
        RunFor(500ms);
        if (brander->InPlannerMode() || !brander->EditingLook()) {
            ADD_FAILURE() << "the designer did not open on the page";
            return;
        }
        design();
        RunFor(200ms);
        brander->Apply(ImageBranderView::ApplyTarget::ThisImage);
        RunFor(300ms);
    };

    const std::vector<Module> modules{
        {"album designer",
         [&] {
             ShowASpread();
             album = AlbumDesigner();
             canvas = album ? album->Canvas() : nullptr;
             RunFor(300ms);
             return canvas && canvas->Visible() && zone(1);
         },
         [&] { canvas->DeselectAll(); },
         {
             {"a layout of the layouts picker", [&] { pickLayout(3); }},
             {"a digit key's layout", [&] { Key('2'); }},
             {"the minus key's layout", [&] { Key('-'); }},
             {"photographs dropped on a zone", [&] { DropPhotos(OnItem(*canvas, zone(0)), Photos(5, 2)); }},
             {"a photograph carried onto another of its zone",
              [&] { Drag(OnItem(*canvas, frameOf(0, 0)), OnItem(*canvas, frameOf(0, 1))); },
              [&] { select(0, 0); }},
             {"a photograph carried into the other zone",
              [&] { Drag(OnItem(*canvas, frameOf(0, 2)), OnItem(*canvas, frameOf(1, 1), 0.9, 0.5)); },
              [&] { select(0, 2); }},
             {"a photograph carried onto the empty page",
              [&] { Drag(OnItem(*canvas, frameOf(1, 0)), OnPage(*canvas, 0.5, 0.95)); },
              [&] { select(1, 0); }},
             {"the zone's photographs dealt again (S)", [&] { Key('s'); }, [&] { select(0, 0); }},
             {"the zone filled (F)", [&] { Key('f'); }, [&] { select(0, 0); }},
             {"the frames made square (X)", [&] { Key('x'); }, [&] { select(0, 0); }},
             {"the spacing stepped twice (a run of one zone)",
              [&] { PressTwice(testsupport::SpecialKey::Down); }, [&] { select(1, 0); }},
             {"the zone nudged twice with Ctrl (a run of one zone)",
              [&] { PressTwice(testsupport::SpecialKey::Left, {.ctrl = true}); }, [&] { select(1, 0); }},
             {"the photograph zoomed (Ctrl+3)", [&] { Key('3', {.ctrl = true}); }, [&] { select(1, 1); }},
             {"the photograph moved in its frame twice with Alt (a run of one frame)",
              [&] { PressTwice(testsupport::SpecialKey::Left, {.alt = true}); }, [&] { select(1, 1); }},
             {"the photograph panned in its frame by a drag",
              [&] { Drag(OnItem(*canvas, frameOf(1, 1)), OnItem(*canvas, frameOf(1, 1), 0.4, 0.45), 4); },
              [&] { select(1, 1); }},
             {"the photograph tilted twice (a run of one frame)",
              [&] {
                  Key('.', {.shift = true});
                  RunFor(200ms);
                  Key('.', {.shift = true});
              },
              [&] { select(1, 2); }},
             {"the zone's opacity (Alt+5)", [&] { Key('5', {.alt = true}); }, [&] { select(1, 0); }},
             {"the zone aligned to the middle (/)", [&] { Key('/'); }, [&] { select(0, 0); }},
             {"the zone duplicated (D)", [&] { Key('d'); }, [&] { select(1, 0); }},
             {"the duplicate put behind its zone (])", [&] { Key(']'); },
              [&] {
                  // The duplicate, empty, lies on top: a click in it selects it.
                  Click(OnItem(*canvas, zone(2)));
                  EXPECT_EQ(canvas->SelectedChild(), zone(2)) << "the click did not select the duplicate";
              }},
             {"a photograph taken off its zone (Delete)", [&] { Press(testsupport::SpecialKey::Delete); },
              [&] { select(0, 1); }},
             {"a layout picked over photographs panned, zoomed and tilted", [&] { pickLayout(5); }},
             {"the spread mirrored (space)", [&] { Key(' '); }, [&] { Click(OnPage(*canvas, 0.5, 0.02)); }},
             {"the background colour",
              [&] {
                  dialogs->QueueColor(platform::Colour(0x336699));
                  album->Actions().BackgroundButton();
              }},
             {"a text area", [&] { album->Actions().TextButtonPressed(); }},
             {"a spread added after this one (Add Spread)", [&] { album->Actions().AddSpread(); }},
         }},
        {"album planner",
         [&] {
             album->TogglePlanner(true);
             RunFor(300ms);
             return album->InPlannerMode();
         },
         [&] {
             album->Planner()->SetSelectedPageIndex(-1);
             album->Planner()->Invalidate();
         },
         {
             {"a spread duplicated (Shift+D)", [&] { Key('d', {.shift = true}); },
              [&] { Click(Middle(*album->Planner()->Pages().at(1))); }},
             {"a spread flipped (space)", [&] { Key(' '); },
              [&] { Click(Middle(*album->Planner()->Pages().at(0))); }},
             {"photographs dropped on a spread",
              [&] { DropPhotos(Middle(*album->Planner()->Pages().at(2)), Photos(0, 3)); }},
             {"a spread deleted",
              [&] {
                  MiniMenuButton button(10, 10);
                  album->Planner()->Pages().at(1)->DeletePage(button);
              }},
         }},
        {"collage",
         [&] {
             ProjectManager::Instance().AddSubProject(GlobalDefs::EnumSubProjects::BlogCollage, "Beach");
             ModuleManager::Instance().IsolateModule(GlobalDefs::EnumModuleView::BlogCollage);
             collage = std::dynamic_pointer_cast<BlogCollageView>(
                 MainFrame::Instance()->GetModuleView(GlobalDefs::EnumModuleView::BlogCollage));
             canvas = collage ? collage->Canvas() : nullptr;
             RunFor(300ms);
             // An empty collage shows its layouts until photographs come.
             return canvas && canvas->Page();
         },
         [&] { canvas->DeselectAll(); },
         {
             {"photographs dropped on the collage", [&] { DropPhotos(Middle(*collage), Photos(0, 3)); }},
             {"more photographs dropped on it", [&] { DropPhotos(OnPage(*canvas, 0.3, 0.3), Photos(3, 2)); }},
             {"a text added", [&] { collage->TextBtnPressed(); }},
             {"the text made bold",
              [&] {
                  const auto look = canvas->Page()->Look();
                  LookEdits::SetTextBold(*look, nullptr, look->Texts.front(), true);
                  canvas->Invalidate();
              }},
             {"the text made italic",
              [&] {
                  const auto look = canvas->Page()->Look();
                  LookEdits::SetTextItalic(*look, nullptr, look->Texts.front(), true);
                  canvas->Invalidate();
              }},
             {"the zone's photographs dealt again (S)", [&] { Key('s'); }, [&] { select(0, 0); }},
             {"a photograph carried onto another of its zone",
              [&] { Drag(OnItem(*canvas, frameOf(0, 0)), OnItem(*canvas, frameOf(0, 1))); },
              [&] { select(0, 0); }},
         }},
        {"collage set of two",
         [&] {
             ProjectManager::Instance().AddSubProject(GlobalDefs::EnumSubProjects::BlogCollage, "Party");
             ModuleManager::Instance().IsolateModule(GlobalDefs::EnumModuleView::BlogCollage);
             RunFor(300ms);
             collage->AddCollage();
             RunFor(300ms);
             return collage->CurrentCollage() && collage->CurrentCollage()->Pages.size() == 2 &&
                    collage->Canvas()->Page() == collage->CurrentCollage()->Pages.back();
         },
         [&] { collage->Canvas()->DeselectAll(); },
         {
             {"photographs dropped on the second collage, the set then chosen again from the collage list",
              [&] {
                  DropPhotos(Middle(*collage), Photos(0, 2));
                  ProjectManager::Instance().LoadSubProject(collage->CurrentCollage());
                  RunFor(300ms);
              }},
         }},
        {"wall",
         [&] {
             ProjectManager::Instance().AddSubProject(GlobalDefs::EnumSubProjects::Gallery, "Living room");
             ModuleManager::Instance().IsolateModule(GlobalDefs::EnumModuleView::GalleryZudodadu);
             gallery = std::dynamic_pointer_cast<GD::UI::MainView>(
                 MainFrame::Instance()->GetModuleView(GlobalDefs::EnumModuleView::GalleryZudodadu));
             RunFor(500ms);
             return gallery && gallery->WallViewControl() && gallery->WallViewControl()->Visible();
         },
         [&] {
             gallery->WallViewControl()->DeselectAll();
             gallery->WallViewControl()->Invalidate();
         },
         {
             {"two photographs dropped on the left of the wall",
              [&] { DropPhotos(OnWall(0.25, 0.5), Photos(0, 2)); }},
             {"one photograph dropped on the right, a step of its own",
              [&] { DropPhotos(OnWall(0.75, 0.5), Photos(2, 1)); }},
             {"a canvas's photograph panned by a drag",
              [&] {
                  Drag(OnWall(0.75, 0.5), {OnWall(0.75, 0.5).X - 12, OnWall(0.75, 0.5).Y - 8}, 4);
              }},
             {"a photograph carried out of its canvas onto the wall",
              [&] { Drag(OnWall(0.75, 0.5), OnWall(0.55, 0.15)); }},
             {"the room renamed on its label",
              [&] {
                  Click(Middle(*gallery->WallViewControl()->NameLabel()));
                  Key('a', {.ctrl = true});
                  for (const char c : std::string("Den"))
                      Key(c);
                  Press(testsupport::SpecialKey::Return);
              }},
             {"a room added (Add Gallery)", [&] { gallery->Actions().AddRoom(); }},
             {"photographs dropped on the added room", [&] { DropPhotos(OnWall(0.5, 0.5), Photos(5, 2)); }},
         }},
        {"gallery planner",
         [&] {
             // The two rooms of the wall's edits, each on a page of its own, and the blank page.
             gallery->SwitchToPlannerView();
             RunFor(500ms);
             return gallery->Planner() && gallery->Planner()->Visible() &&
                    gallery->Planner()->Pages().size() >= 3;
         },
         [&] {
             gallery->Planner()->SetSelectedPageIndex(-1);
             gallery->Planner()->Invalidate();
         },
         {
             {"photographs dropped on a room's page",
              [&] { DropPhotos(Middle(*gallery->Planner()->Pages().at(1)), Photos(3, 2)); }},
             {"photographs dropped on the blank page, a room of their own",
              [&] { DropPhotos(Middle(*gallery->Planner()->Pages().back()), Photos(0, 2)); }},
             {"a room removed (its page's delete)",
              [&] {
                  if (const auto page =
                          std::dynamic_pointer_cast<GD::UI::PlannerPage>(gallery->Planner()->Pages().at(1)))
                      page->DeleteWall();
              }},
         }},
        {"brander planner",
         [&] {
             ProjectManager::Instance().AddSubProject(GlobalDefs::EnumSubProjects::ImageBrander, "Proofs");
             ModuleManager::Instance().IsolateModule(GlobalDefs::EnumModuleView::ImageBrander);
             brander = std::dynamic_pointer_cast<ImageBranderView>(
                 MainFrame::Instance()->GetModuleView(GlobalDefs::EnumModuleView::ImageBrander));
             RunFor(300ms);
             return brander && brander->InPlannerMode();
         },
         [&] {
             brander->Planner()->SetSelectedPageIndex(-1);
             brander->Planner()->Invalidate();
         },
         {
             {"photographs dropped on the planner",
              [&] { DropPhotos(Middle(*brander->Planner()), Photos(0, 3)); }},
             {"more photographs dropped on it",
              [&] { DropPhotos(Middle(*brander->Planner()), Photos(3, 2)); }},
             {"a page removed",
              [&] {
                  MiniMenuButton button(10, 10);
                  brander->Planner()->Pages().at(1)->DeletePage(button);
              }},
             {"a text added to the look (T) and applied", [&] { designLook([&] { Key('t'); }); }},
             {"the look's text made bold and applied",
              [&] {
                  designLook([&] {
                      const auto look = brander->EditingLook();
                      LookEdits::SetTextBold(*look, nullptr, look->Texts.back(), true);
                  });
              }},
             {"the look's colour bar and applied", [&] { designLook([&] { brander->ColorBarButton(); }); }},
             {"a style chosen in the styles panel and applied to the image",
              [&] {
                  designLook([&] {
                      const auto panel = [&] {
                          return std::dynamic_pointer_cast<StylesBrowserPanel>(brander->OpenSidePanel());
                      };
                      if (!panel())
                          brander->LaunchStylesPanel();
                      testsupport::ProcessDesktopEventsUntil(
                          [&] { return panel() && !panel()->Tiles().empty(); }, std::chrono::seconds(5));
                      RunFor(300ms);
                      // The second style the panel shows in full.
                      std::shared_ptr<StylePreview> style;
                      int shown = 0;
                      for (const auto& tile :
                           panel() ? panel()->Tiles() : std::vector<std::shared_ptr<StylePreview>>{})
                          if (tile->Visible() && tile->AbsoluteTop() >= 0 &&
                              tile->AbsoluteTop() + tile->Height() <=
                                  MainFrame::Instance()->ContentSize().Height &&
                              ++shown == 2)
                              style = tile;
                      if (style)
                          Click(Middle(*style));
                      else
                          ADD_FAILURE() << "the styles panel shows no style in full";
                      brander->CloseMenus();
                  });
              }},
         }},
    };
    for (const auto& module : modules) {
        SCOPED_TRACE(module.name);
        if (!module.show()) {
            ADD_FAILURE() << "the module did not show what it edits";
            continue;
        }
        for (const auto& edit : module.edits) {
            SCOPED_TRACE(edit.name);
            sEditName = module.name + " - " + edit.name;
            ExpectOneStep(edit.make, edit.prepare, module.unselect);
        }
    }
}

} // namespace
