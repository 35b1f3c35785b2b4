// The actual-size view shows a copy of the wall at the calibrated resolution, centred on the
// room's preferred area, rendered in tiles of 2000 pixels; it asks for a calibration when it has
// none; it pans without uncovering an edge; and its window and the view close each other.
#include "../planner/PlannerTestSupport.h"

#include "gallery/actualsize/ActualSizeRenderThread.h"
#include "gallery/actualsize/ActualSizeView.h"
#include "gallery/actualsize/CalibrationPopup.h"
#include "gallery/actualsize/ClientViewWindow.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/MainThread.h"
#include "ui/core/FlatUIRoot.h"

#include <chrono>

namespace actual_size_view_test {

using namespace galleryfixtures;
using GD::UI::ActualSizeRenderThread;
using GD::UI::ActualSizeView;
using GD::UI::CalibrationPopup;
using plannertestsupport::MemoryCatalogue;

class ActualSizeViewTest : public GalleryTest {
protected:
    ActualSizeViewTest() {
        // The preferred area's centre lies at (69, 24) inches: a piece hangs from there.
        const auto piece = Hang(wall, Size(8, 10), 69, 24);
        auto photo =
            std::make_shared<Image>(PersistenceManager::Instance(), platform::Picture::Create(300, 400, 32),
                                    "IMG_0001.jpg", (home.Root() / "Shoot").string(), std::nullopt);
        Manager().ImageRecords().AddImage(photo);
        Show(*piece->Content(), {photo});
        parent->SetWidth(1000);
        parent->SetHeight(800);
    }
    ~ActualSizeViewTest() override { ClientViewWindow::ClientViewWindow::CloseAll(); }

    void Calibrate(double dpi) { catalogue.preferences[ActualSizeView::kDpiPreference] = dpi; }
    // Lets the render thread finish and the view take its tiles.
    void RenderAll() {
        view->RenderThread()->WaitUntilIdle();
        view->Tick(15);
    }

    MemoryCatalogue catalogue;
    std::shared_ptr<WallData> wall = WallIn(Room(120, 80));
    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
    std::shared_ptr<ActualSizeView> view = std::make_shared<ActualSizeView>(catalogue);
};

TEST_F(ActualSizeViewTest, TheWallIsSizedAtTheCalibrationAndCentredOnItsPreferredArea) {
    Calibrate(100);
    view->Show(wall);
    EXPECT_NE(view->Wall(), wall);
    EXPECT_EQ(view->WallPixels(), (platform::Size{12000, 8000}));
    EXPECT_EQ(view->RenderThread(), nullptr);
    parent->AddChild(view);
    EXPECT_EQ(view->Width(), 1000);
    // (69, 24) inches lie in the middle of the view.
    EXPECT_EQ(view->WallOffset(), (platform::Point{-6400, -2000}));
    RenderAll();
    ASSERT_FALSE(view->Cache().empty());
    for (const auto& [index, picture] : view->Cache())
        EXPECT_TRUE(GD::UI::TileVisible(index, view->WallPixels(), view->WallOffset(), {1000, 800}));
    // The piece is drawn 800 pixels wide from the wall picture's (6900, 2400), in tile (3, 1).
    const auto& tile = view->Cache().at({3, 1});
    EXPECT_NE(tile->Pixel(900 + 400, 400 + 500), ActualSizeRenderThread::kBackground);
    EXPECT_EQ(tile->Pixel(900 - 100, 400 + 500), ActualSizeRenderThread::kBackground);
    EXPECT_EQ(tile->Pixel(900 + 900, 400 + 500), ActualSizeRenderThread::kBackground);

    Calibrate(110.5);
    view->Show(view->Wall());
    EXPECT_EQ(view->WallPixels(), (platform::Size{13260, 8840}));
    EXPECT_TRUE(view->Cache().empty());
}

TEST_F(ActualSizeViewTest, DraggingPansWithoutUncoveringAnEdge) {
    Calibrate(100);
    view->Show(wall);
    parent->AddChild(view);
    view->MouseDown(MouseEvent{{500, 400}});
    view->MouseDrag(MouseEvent{{900, 1000}});
    EXPECT_EQ(view->WallOffset(), (platform::Point{-6000, -1400}));
    view->MouseDrag(MouseEvent{{90000, 90000}});
    EXPECT_EQ(view->WallOffset(), (platform::Point{0, 0}));
    view->MouseDrag(MouseEvent{{-90000, -90000}});
    EXPECT_EQ(view->WallOffset(), (platform::Point{1000 - 12000, 800 - 8000}));
    view->MouseUp(MouseEvent{{0, 0}});
    RenderAll();
    EXPECT_TRUE(view->Cache().contains({5, 3}));
    EXPECT_FALSE(view->Cache().contains({0, 0}));

    // A wall narrower than the view stays centred across it.
    Calibrate(5);
    view->Show(view->Wall());
    EXPECT_EQ(view->WallOffset(), (platform::Point{200, 200}));
    view->MouseDown(MouseEvent{{500, 400}});
    view->MouseDrag(MouseEvent{{700, 500}});
    EXPECT_EQ(view->WallOffset(), (platform::Point{200, 200}));
}

TEST_F(ActualSizeViewTest, WithoutACalibrationThePopupAsksForOneAndTheViewLetsGoOfIt) {
    parent->AddChild(view);
    view->Show(wall);
    ASSERT_TRUE(view->Calibrator());
    EXPECT_EQ(view->WallPixels(), (platform::Size{0, 0}));
    const auto first = view->Calibrator();
    view->OnCalibrateButton();
    EXPECT_EQ(view->Calibrator(), first);

    // Done without a sensible length stores nothing, and the view can calibrate again.
    first->InchesSet("0");
    first->OnDoneButton();
    EXPECT_EQ(view->Calibrator(), nullptr);
    view->OnCalibrateButton();
    ASSERT_TRUE(view->Calibrator());
    view->Calibrator()->InchesSet("4");
    view->Calibrator()->OnDoneButton();
    EXPECT_EQ(view->Calibrator(), nullptr);
    EXPECT_EQ(view->Dpi(), 100);
    EXPECT_EQ(view->WallPixels(), (platform::Size{12000, 8000}));
}

TEST_F(ActualSizeViewTest, TheWindowShowsTheWallAtTheCalibratedResolution) {
    Calibrate(100);
    view->Show(wall);
    const auto window = ClientViewWindow::ClientViewWindow::Create(view, view->CloseHandlers());
    window->Show();
    EXPECT_EQ(window->Title(), "Actual Size View");
    EXPECT_EQ(window->ContentSize(), (platform::Size{600, 400}));
    EXPECT_EQ(view->Width(), 600);
    // (69, 24) inches in the middle of the view: the piece's corner at (300, 200).
    EXPECT_EQ(view->WallOffset(), (platform::Point{-6600, -2200}));
    // The tiles arrive with the window's ticks.
    ASSERT_TRUE(platform::RunEventsUntil(
        [&] {
            return view->Cache().contains({3, 1});
        },
        std::chrono::seconds(20)));
    const auto shown = window->FlatUI()->Event_Paint({{0, 0, 600, 400}}, 1);
    ASSERT_TRUE(shown);
    const double scale = shown->Scale();
    EXPECT_NE(shown->Pixel(static_cast<int>(400 * scale), static_cast<int>(300 * scale)),
              ActualSizeRenderThread::kBackground);
    EXPECT_EQ(shown->Pixel(static_cast<int>(100 * scale), static_cast<int>(100 * scale)),
              ActualSizeRenderThread::kBackground);

    // The view follows the window, and places the wall again.
    window->Resize(800, 600);
    ASSERT_TRUE(platform::RunEventsUntil([&] { return view->Width() == 800; }, std::chrono::seconds(10)));
    EXPECT_EQ(view->Height(), 600);
    EXPECT_EQ(view->WallOffset(), (platform::Point{-6500, -2100}));
}

TEST_F(ActualSizeViewTest, AViewOpenedWithoutACalibrationRendersOnceCalibrated) {
    const auto window = ActualSizeView::OpenInWindow(catalogue, wall);
    const auto shown = std::dynamic_pointer_cast<ActualSizeView>(window->Panel());
    ASSERT_TRUE(shown->Calibrator());
    shown->Calibrator()->InchesSet("4");
    shown->Calibrator()->OnDoneButton();
    EXPECT_EQ(shown->WallPixels(), (platform::Size{12000, 8000}));
    EXPECT_TRUE(platform::RunEventsUntil([&] { return !shown->Cache().empty(); }, std::chrono::seconds(20)));
}

TEST_F(ActualSizeViewTest, TheViewAndItsWindowCloseEachOtherOnce) {
    Calibrate(100);
    view->Show(wall);
    auto window = ClientViewWindow::ClientViewWindow::Create(view, view->CloseHandlers());
    window->Show();
    // The menu stands inside the view's top-right corner.
    ASSERT_FALSE(view->Children().empty());
    EXPECT_EQ(view->Children().front()->Right(), view->Width() - 10);
    view->OnCloseButton();
    EXPECT_TRUE(window->IsClosed());
    EXPECT_TRUE(view->Closed());
    EXPECT_EQ(view->RenderThread(), nullptr);
    EXPECT_TRUE(view->Cache().empty());

    // The actual-size button's way: a new view in a new window, maximised.
    const auto second = ActualSizeView::OpenInWindow(catalogue, wall);
    const auto other = std::dynamic_pointer_cast<ActualSizeView>(second->Panel());
    ASSERT_TRUE(other);
    EXPECT_TRUE(second->IsVisible());
    // Maximised: larger than the window's own size, with the view over all of it.
    EXPECT_GT(second->ContentSize().Width, ClientViewWindow::ClientViewWindow::kDesignedSize.Width);
    EXPECT_TRUE(platform::RunEventsUntil([&] { return other->Width() == second->ContentSize().Width; },
                                         std::chrono::seconds(10)));
    EXPECT_NE(other->Wall(), view->Wall());
    int closes = 0;
    other->CloseHandlers().Add([&](FlatUIObject&) { ++closes; });
    second->Close();
    EXPECT_TRUE(other->Closed());
    EXPECT_EQ(other->RenderThread(), nullptr);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(ClientViewWindow::ClientViewWindow::OpenWindows().empty());
}

} // namespace actual_size_view_test
