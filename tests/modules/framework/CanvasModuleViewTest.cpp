// The module view with a design canvas: its canvas and controls, fitting and centring the canvas
// between the top bar and the image well, the controls above it, its shadow, and re-centring from
// painting only when the canvas has drifted.
#include "modules/framework/CanvasModuleView.h"
#include "canvas/design/OrvixCanvas.h"
#include "core/events/EventManager.h"
#include "images/browser/FilmStrip.h"
#include "images/browser/ImagesSummaryBar.h"
#include "model/catalogue/ImageMetaController.h"
#include "model/page/CanvasContent.h"
#include "model/project/ProjectManager.h"
#include "modules/chrome/ZudodaduTopBar.h"
#include "platform/GuiSession.h"
#include "support/RecordingGraphicsContext.h"
#include "support/SingletonSession.h"
#include "support/TempHome.h"
#include "ui/minimenu/MiniMenu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The album designer's view, counting its centrings and what its base hands on.
class CountingView : public CanvasModuleView {
public:
    CountingView()
        : CanvasModuleView(testsupport::SingletonSession(), GlobalDefs::EnumModuleView::AlbumZudodadu,
                           "A75E65F0-7D64-11E3-BAA7-0800200C9A66", {}, {}) {}

    void CenterCanvas() override {
        ++centred;
        CanvasModuleView::CenterCanvas();
    }
    using CanvasModuleView::Event_Paint;

    int centred = 0;
    bool openedWithCanvas = false;
    int painted = 0;

protected:
    void Event_CanvasOpenSecondary() override { openedWithCanvas = Canvas() && CanvasControls(); }
    void Event_CanvasPaint(IGraphicsContext&, const std::vector<Math::AABB>&) override { ++painted; }
};

class CanvasModuleViewTest : public testing::Test {
protected:
    CanvasModuleViewTest() {
        platform::EnsureGuiApplication();
        host->SetWidth(1000);
        host->SetHeight(800);
    }

    // The view opened in its 1000 x 800 host, with a top bar 50 high and a well 150 high.
    std::shared_ptr<CountingView> OpenView() {
        auto view = std::make_shared<CountingView>();
        host->AddChild(view);
        view->TopBar()->SetHeight(50);
        const auto controller = std::make_shared<ImageMetaController>();
        auto well = std::make_shared<FilmStrip>(
            ProjectManager::Instance(), controller,
            std::make_shared<ImagesSummaryBar>(ProjectManager::Instance(), controller));
        well->SetHeight(150);
        view->SetImageWell(well);
        return view;
    }
    // Shows the page on the view's canvas, with one button in its controls.
    void ShowPage(CountingView& view) {
        view.Canvas()->SetPage(page);
        view.Canvas()->SetVisible(true);
        view.CanvasControls()->AddTextButton(
            "Guides", [](MiniMenuButton&) {}, "");
        view.CanvasControls()->ArrangeChildren();
        view.CanvasControls()->SetVisible(true);
    }
    int Paint(CountingView& view) {
        testsupport::RecordingGraphicsContext g;
        view.Event_Paint(g, {Math::AABB(0, 0, 1000, 800)});
        return static_cast<int>(g.calls.size());
    }

    testsupport::TempHome home;
    EventManager bus;
    std::shared_ptr<FlatUIObject> host = std::make_shared<FlatUIObject>();
    std::shared_ptr<CanvasContent> page = [] {
        auto content = std::make_shared<CanvasContent>();
        content->Width = 3000;
        content->Height = 2000;
        return content;
    }();
};

TEST_F(CanvasModuleViewTest, OpeningMakesTheHiddenCanvasAndItsHiddenControlsBeforeTheSubclassHears) {
    const auto view = std::make_shared<CountingView>();
    EXPECT_EQ(view->Canvas(), nullptr);
    host->AddChild(view);
    ASSERT_NE(view->Canvas(), nullptr);
    EXPECT_TRUE(view->openedWithCanvas);
    EXPECT_TRUE(view->Canvas()->ShowGuides());
    EXPECT_FALSE(view->Canvas()->Visible());
    const auto& controls = view->CanvasControls();
    EXPECT_FALSE(controls->Visible());
    EXPECT_TRUE(controls->Horizontal());
    EXPECT_EQ(controls->Height(), 22);
    EXPECT_EQ(controls->Spacing(), 5);
    EXPECT_EQ(view->Canvas()->Parent(), view);
    EXPECT_EQ(controls->Parent(), view);
}

struct FitCase {
    const char* name;
    int extraSpacing;
    int inset;
    int pageWidth;
    int pageHeight;
    int canvasWidth;
    int canvasHeight;
    int canvasTop;
};

class CanvasFitTest : public CanvasModuleViewTest, public testing::WithParamInterface<FitCase> {};

TEST_P(CanvasFitTest, TheCanvasFitsTheBandBetweenTopBarAndWellAndIsCentredInIt) {
    const auto& fit = GetParam();
    page->Width = fit.pageWidth;
    page->Height = fit.pageHeight;
    const auto view = OpenView();
    view->SetTopExtraCanvasSpacing(fit.extraSpacing);
    view->SetCanvasInset(fit.inset);
    ShowPage(*view);
    view->CenterCanvas();
    const auto& canvas = view->Canvas();
    EXPECT_EQ(canvas->Width(), fit.canvasWidth);
    EXPECT_EQ(canvas->Height(), fit.canvasHeight);
    EXPECT_EQ(canvas->Top(), fit.canvasTop);
    EXPECT_EQ(canvas->Left(), (1000 - fit.canvasWidth) / 2);
    // The controls' right edge on the canvas's, 6 pixels above it.
    EXPECT_EQ(view->CanvasControls()->Right(), canvas->Right());
    EXPECT_EQ(view->CanvasControls()->Bottom(), canvas->Top() - 6);
}

INSTANTIATE_TEST_SUITE_P(Cases, CanvasFitTest,
                         testing::Values(
                             // The box is 900 x 505; the band runs from 47 to 652.
                             FitCase{"DefaultInset", 0, 100, 3000, 2000, 758, 505, 97},
                             // The box is 900 x 385 below 40 extra pixels; the band runs from 87 to 652.
                             FitCase{"InsetAndSpacing", 40, 180, 3000, 1000, 900, 300, 219}),
                         [](const auto& info) { return info.param.name; });

TEST_F(CanvasModuleViewTest, ACanvasWithoutAPageIsNotMoved) {
    const auto view = OpenView();
    view->Canvas()->SetVisible(true);
    const auto canvasBefore = view->Canvas()->Bounds();
    const auto controlsBefore = view->CanvasControls()->Bounds();
    view->CenterCanvas();
    EXPECT_EQ(view->Canvas()->Bounds(), canvasBefore);
    EXPECT_EQ(view->CanvasControls()->Bounds(), controlsBefore);
}

TEST_F(CanvasModuleViewTest, AHiddenCanvasGetsNoShadowAndIsNotCentredByPainting) {
    const auto view = OpenView();
    view->Canvas()->SetPage(page);
    EXPECT_EQ(Paint(*view), 0);
    EXPECT_EQ(view->centred, 0);
    EXPECT_EQ(view->painted, 1);
}

TEST_F(CanvasModuleViewTest, PaintingCentresOnlyACanvasThatHasDriftedFromItsPlace) {
    const auto view = OpenView(); // the band from 47 to 652 is not symmetric about the middle
    ShowPage(*view);
    view->CenterCanvas();
    const auto placed = view->Canvas()->Bounds();
    EXPECT_GT(Paint(*view), 0); // the shadow
    Paint(*view);
    EXPECT_EQ(view->centred, 1);

    view->Canvas()->SetTop(placed.Top + 5);
    Paint(*view);
    EXPECT_EQ(view->centred, 2);
    EXPECT_EQ(view->Canvas()->Bounds(), placed);

    // A resize moves the canvas off its place; the next paint brings it and its controls back.
    host->SetWidth(1200);
    Paint(*view);
    EXPECT_EQ(view->centred, 3);
    EXPECT_EQ(view->Canvas()->Left(), (1200 - view->Canvas()->Width()) / 2);
    EXPECT_EQ(view->CanvasControls()->Right(), view->Canvas()->Right());
    EXPECT_EQ(view->CanvasControls()->Bottom(), view->Canvas()->Top() - 6);
}

TEST_F(CanvasModuleViewTest, TheTopLeftMenuIsAnEmptyMenuAnchoredAtTheViewsCorner) {
    const auto view = OpenView();
    const auto menu = view->AddTopLeftMenu();
    EXPECT_EQ(menu->Parent(), view);
    EXPECT_EQ(menu->Left(), 0);
    EXPECT_EQ(menu->Top(), 0);
    EXPECT_EQ(menu->Height(), 15);
    EXPECT_EQ(menu->Spacing(), 4);
    EXPECT_EQ(menu->Locks(), Anchors::Left | Anchors::Top);
}

} // namespace
