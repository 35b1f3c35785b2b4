// The album module in the main window on a real X server: an album of ten spreads shows its
// planner grid, and a double-click on a spread's tile opens that spread on the canvas; there a
// click on a photograph selects its zone and its frame, and a drag pans the photograph.
#include "album/designer/AlbumZudodaduView.h"
#include "album/model/Album.h"
#include "album/model/AlbumPage.h"
#include "album/planner/AlbumPlannerView.h"
#include "app/mainwindow/MainFrame.h"
#include "canvas/controls/ImageFrameControl.h"
#include "canvas/design/OrvixCanvas.h"
#include "imaging/drawing/FlatGLSurface.h"
#include "model/dropzones/DropZone.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"
#include "model/page/PlacedFrame.h"
#include "model/project/ModuleManager.h"
#include "model/project/ProjectManager.h"
#include "modules/framework/GenericPlannerPage.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/PrintSize.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/FolderItem.h"
#include "platform/MenuBar.h"
#include "platform/Picture.h"
#include "support/AppFixture.h"
#include "support/CameraPhotos.h"
#include "support/SyntheticInput.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/minimenu/MiniMenu.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace {

// With ORVIX_KEEP_ALBUM_DESIGNER_FRAMES set to a folder, the window's picture is saved there.
void KeepFrame(MainFrame& frame, const std::string& name) {
    const char* folder = std::getenv("ORVIX_KEEP_ALBUM_DESIGNER_FRAMES");
    if (!folder || !frame.GLSurface())
        return;
    testsupport::ProcessDesktopEvents();
    if (const auto shown = frame.GLSurface()->Control().Grab())
        shown->Save(platform::FolderItem((std::filesystem::path(folder) / (name + ".png")).string()),
                    platform::Picture::FileFormat::PNG);
}

class AlbumDesignerWindowGL : public testsupport::AppWindowTest {
protected:
    // A project "Smith" with an album "Spring" of `spreads` spreads of 12 x 6 inches at 30 pixels
    // per inch (small renderings), saved in it; the album module shown on its planner.
    std::shared_ptr<Album> MakeAlbum(int spreads, const std::function<void(Album&)>& fill = {}) {
        const auto frame = MainFrame::Instance();
        testsupport::ProcessDesktopEventsUntil(
            [&] { return frame->FlatUI()->FlatUI()->Width() == frame->ContentSize().Width; });
        auto& projects = ProjectManager::Instance();
        std::filesystem::create_directories(home.Documents());
        projects.AddProject("Smith", platform::FolderItem(home.Documents() / "Smith.osd"));
        const auto item =
            projects.SubProjectList().Make(GlobalDefs::EnumSubProjects::Album, Guid(), "Spring");
        const auto album = std::dynamic_pointer_cast<Album>(item);
        if (!album)
            return nullptr;
        auto size = std::make_shared<PrintSize>(PersistenceManager::Instance());
        size->SetDpi(30);
        size->SetWidth(12);
        size->SetHeight(6);
        album->SetPrintSize(size);
        for (int i = 0; i < spreads; ++i)
            album->InsertPage(album->Pages.size(),
                              std::make_shared<AlbumPage>(PersistenceManager::Instance(), album->Id()));
        album->SetPageIndexProperties();
        if (fill)
            fill(*album);
        projects.AddSubProject(item);
        ModuleManager::Instance().IsolateModule(GlobalDefs::EnumModuleView::AlbumZudodadu);
        testsupport::ProcessDesktopEvents();
        return album;
    }

    std::shared_ptr<AlbumZudodaduView> Designer() const {
        return std::dynamic_pointer_cast<AlbumZudodaduView>(
            MainFrame::Instance()->GetModuleView(GlobalDefs::EnumModuleView::AlbumZudodadu));
    }

    // A point of the window's content at the middle of the widget.
    static platform::Point Middle(const FlatUIObject& object) {
        const auto frame = MainFrame::Instance();
        const int menuHeight = frame->OwnMenuBar() ? frame->OwnMenuBar()->AttachedHeight() : 0;
        return {object.AbsoluteLeft() + object.Width() / 2,
                menuHeight + object.AbsoluteTop() + object.Height() / 2};
    }

    // The spread's tile double-clicked in the planner, until the canvas shows it.
    void OpenSpread(AlbumZudodaduView& view, std::size_t index) {
        testsupport::SyntheticInput input(MainFrame::Instance()->Title());
        input.DoubleClick(Middle(*view.Planner()->Pages().at(index)));
        testsupport::ProcessDesktopEventsUntil([&] { return view.Canvas()->Visible(); });
    }

    // A point of the window's content at the fractions of the canvas's page.
    static platform::Point OnPage(const OrvixCanvas& canvas, double x, double y) {
        const auto frame = MainFrame::Instance();
        const int menuHeight = frame->OwnMenuBar() ? frame->OwnMenuBar()->AttachedHeight() : 0;
        const auto& area = canvas.WorkArea();
        return {canvas.AbsoluteLeft() + area.Left + static_cast<int>(x * area.Width),
                menuHeight + canvas.AbsoluteTop() + area.Top + static_cast<int>(y * area.Height)};
    }

    // Lets the program run for the time given, delivering what the desktop sends meanwhile.
    static void RunFor(std::chrono::milliseconds time) {
        const auto end = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < end) {
            testsupport::ProcessDesktopEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
};

TEST_F(AlbumDesignerWindowGL, AnAlbumOfTenSpreadsShowsItsPlannerAndADoubleClickOpensASpread) {
    const auto frame = MainFrame::Instance();
    ASSERT_TRUE(frame->IsVisible());
    ASSERT_TRUE(MakeAlbum(10));

    const auto view = Designer();
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->Visible());
    EXPECT_TRUE(view->InPlannerMode());
    ASSERT_EQ(view->Planner()->Pages().size(), 11u) << "ten spreads and the empty tile";
    EXPECT_FALSE(view->Canvas()->Visible());

    KeepFrame(*frame, "planner");
    ASSERT_TRUE(view->Planner()->Pages().at(1)->Visible());
    OpenSpread(*view, 1);

    EXPECT_FALSE(view->InPlannerMode());
    EXPECT_TRUE(view->Canvas()->Visible());
    // The project manager holds the album as loaded back from the project.
    const auto current = std::dynamic_pointer_cast<Album>(ProjectManager::Instance().CurrentAlbum());
    ASSERT_TRUE(current);
    ASSERT_EQ(current->Pages.size(), 10u);
    EXPECT_EQ(view->Canvas()->Page(), current->Pages[1]);
    EXPECT_GT(view->Canvas()->Width(), 0);
    KeepFrame(*frame, "designer");
}

// A landscape photograph in a square frame on the right page of the second spread: a click on it
// at once selects the zone and the frame with its controls, as the designer placed them, and a
// drag from the photograph pans it sideways inside its frame, which stays where it was. The frame
// is square whatever the screen's size, so the photograph always overflows it sideways.
TEST_F(AlbumDesignerWindowGL, AClickOnAPhotographSelectsItsZoneAndFrameAndADragPansIt) {
    const auto album = MakeAlbum(3, [&](Album& made) {
        const auto photo =
            testsupport::CameraPhoto(home.Documents() / "shoot", "bodyA", "IMG_0001.JPG", 0x3366cc, 600, 400);
        auto zone = DropZone::Create(made.Pages[1]->Engine(), 0.6, 0.1, 0.3, 0.8, made.Pages[1]->Id());
        zone->SetAspectRatio(GlobalDefs::EnumAspectRatio::Square, {});
        zone->AddImage(photo, {});
        made.Pages[1]->AddChild(zone, {});
    });
    ASSERT_TRUE(album);
    const auto view = Designer();
    ASSERT_TRUE(view);
    OpenSpread(*view, 1);
    const auto canvas = view->Canvas();
    ASSERT_TRUE(canvas->Visible());
    const auto page = canvas->Page();
    ASSERT_TRUE(page);
    ASSERT_EQ(page->Children().size(), 1u);
    const auto zone = std::dynamic_pointer_cast<DropZone>(page->Children().front());
    ASSERT_TRUE(zone);
    ASSERT_EQ(zone->ImageFrames().size(), 1u);
    const auto frame = zone->ImageFrames().front();
    ASSERT_TRUE(frame->GetImage());

    RunFor(std::chrono::milliseconds(500));
    testsupport::SyntheticInput input(MainFrame::Instance()->Title());
    const auto photo = OnPage(*canvas, 0.75, 0.5);
    input.Click(photo);
    RunFor(std::chrono::milliseconds(100));
    EXPECT_EQ(canvas->SelectedChild(), zone);
    EXPECT_TRUE(canvas->ChildControls());
    EXPECT_EQ(canvas->SelectedImage(), frame);
    const auto& control = canvas->ImageControls();
    ASSERT_TRUE(control);
    EXPECT_EQ(control->HandledIFrame(), frame);
    EXPECT_TRUE(control->Visible());
    EXPECT_GT(control->Width(), 0);
    EXPECT_GT(control->Height(), 0);
    ASSERT_TRUE(control->Menu());
    EXPECT_TRUE(control->Menu()->Visible());
    KeepFrame(*MainFrame::Instance(), "selected");

    // The frame as the designer shows it: square, narrower than the photograph in it.
    const auto shown = canvas->Items().Placing(frame);
    ASSERT_TRUE(shown);
    ASSERT_NEAR(shown->Width(), shown->Height(), 1);
    const double centreX = frame->CenterX();
    input.Press(photo);
    for (int step = 1; step <= 8; ++step) {
        input.Move({photo.X - 60 * step / 8, photo.Y + 45 * step / 8}, true);
        RunFor(std::chrono::milliseconds(40));
    }
    input.Release({photo.X - 60, photo.Y + 45});
    RunFor(std::chrono::milliseconds(100));
    KeepFrame(*MainFrame::Instance(), "panned");
    // The photograph moved left within its frame, which shows more of its right; the zone stayed
    // on the page.
    EXPECT_GT(frame->CenterX(), centreX + 0.01);
    EXPECT_EQ(page->Children().size(), 1u);
    EXPECT_EQ(zone->ImageFrames().size(), 1u);
    EXPECT_EQ(zone->ImageFrames().front(), frame);
    EXPECT_DOUBLE_EQ(zone->LeftPercent(), 0.6);
}

} // namespace

// Alt and an arrow move the photograph within its frame once a click has selected it, as on any
// photograph the designer shows.
TEST_F(AlbumDesignerWindowGL, AltAndAnArrowMoveThePhotographAClickSelected) {
    const auto album = MakeAlbum(3, [&](Album& made) {
        const auto photo =
            testsupport::CameraPhoto(home.Documents() / "shoot", "bodyA", "IMG_0001.JPG", 0x3366cc, 600, 400);
        auto zone = DropZone::Create(made.Pages[1]->Engine(), 0.6, 0.1, 0.3, 0.8, made.Pages[1]->Id());
        zone->AddImage(photo, {});
        made.Pages[1]->AddChild(zone, {});
    });
    ASSERT_TRUE(album);
    const auto view = Designer();
    OpenSpread(*view, 1);
    const auto canvas = view->Canvas();
    const auto zone = std::dynamic_pointer_cast<DropZone>(canvas->Page()->Children().front());
    ASSERT_TRUE(zone);
    const auto frame = zone->ImageFrames().front();
    RunFor(std::chrono::milliseconds(500));
    testsupport::SyntheticInput input(MainFrame::Instance()->Title());
    input.Click(OnPage(*canvas, 0.75, 0.5));
    RunFor(std::chrono::milliseconds(100));
    ASSERT_EQ(canvas->SelectedImage(), frame);
    const double centreX = frame->CenterX();
    for (int press = 0; press < 4; ++press)
        EXPECT_TRUE(input.PressKey(testsupport::SpecialKey::Right, {.alt = true})) << "press " << press + 1;
    RunFor(std::chrono::milliseconds(100));
    EXPECT_NE(frame->CenterX(), centreX) << "the photograph did not move within its frame";
}
