// The look tool of the brander canvas: a press on the look's logo, a text or the colour bar puts
// that element's control on the canvas, and repaints no more than the control and the guides of
// the element edited before and after it; the canvas's look is drawn by the canvas alone.
#include "BranderFixture.h"

#include "imaging/helpers/LargePictureObject.h"
#include "looks/canvas/BranderLookTool.h"
#include "looks/controls/BranderColorBarControl.h"
#include "looks/controls/BranderLogoControl.h"
#include "looks/controls/BranderTextControl.h"
#include "looks/drawing/LookDrawing.h"
#include "persistence/engine/PersistenceManager.h"
#include "support/CanvasWindow.h"
#include "support/FakeSurfaceHost.h"
#include "support/RecordingGraphicsContext.h"
#include "support/RectText.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/minimenu/MiniMenu.h"
#include "ui/minimenu/MiniMenuButton.h"

#include <functional>

namespace {

using namespace branderfixtures;
using L = BranderLook;

bool Within(const platform::Rect& inner, const platform::Rect& outer) {
    return outer.Left <= inner.Left && inner.Right() <= outer.Right() && outer.Top <= inner.Top &&
           inner.Bottom() <= outer.Bottom();
}

platform::Point Middle(const platform::Rect& r) {
    return {r.Left + r.Width / 2, r.Top + r.Height / 2};
}

// The controls' drags, as their box hands them on.
class DraggedLogo : public BranderLogoControl {
public:
    using BranderLogoControl::BranderLogoControl;
    using BranderLogoControl::Event_CornerDragged;
    using BranderLogoControl::Event_SideDragged;
};
class DraggedText : public BranderTextControl {
public:
    using BranderTextControl::BranderTextControl;
    using BranderTextControl::Event_CornerDragged;
    using BranderTextControl::Event_SideDragged;
};
class DraggedBar : public BranderColorBarControl {
public:
    using BranderColorBarControl::BranderColorBarControl;
    using BranderColorBarControl::Event_SideDragged;
};

// A brander canvas of 600 x 400 filling a window over a fake host, showing a photograph with a
// look: a logo centred in the image (a cross of guides while edited), one text centred at the
// top (a vertical guide) and a bar along the bottom.
struct LookWindow {
    explicit LookWindow(const std::shared_ptr<Brander>& brander) {
        look->SetLogo(platform::Picture::Create(300, 100));
        look->ShowLogo = true;
        look->LogoAnchorType = L::WorkArea;
        look->SetLogoCorner(L::Center);
        auto text = std::make_shared<BranderText>(PersistenceManager::Instance());
        text->SetRawText("Smith wedding");
        text->SetLineHeightPercent(0.08);
        text->AnchorType = L::WorkArea;
        text->Corner = L::TopCenter;
        text->YPercent = 0.02;
        look->Texts.push_back(text);
        look->ShowBar = true;
        look->BarColor = Color(0x00D02090);

        page = std::make_shared<BranderPage>(PersistenceManager::Instance(), brander->Id(),
                                             Photo("IMG_0042.JPG", 600, 400));
        canvas->SetPage(page);
        canvas->SetLook(look);
        canvas->ScaleToExact(600, 400);
        root->Event_Paint({}, 1); // the look is laid out as the window prepares its paint
    }

    // What the window is asked to repaint while the action runs.
    std::vector<platform::Rect> Repainted(const std::function<void()>& action) {
        host->invalidated.clear();
        host->wholeInvalidations = 0;
        action();
        EXPECT_EQ(host->wholeInvalidations, 0);
        return host->invalidated;
    }

    testsupport::CanvasWindow<BranderCanvas> window{600, 400};
    testsupport::FakeSurfaceHost* host = window.host;
    std::shared_ptr<FlatUIRoot::FlatUIRoot> root = window.root;
    std::shared_ptr<BranderCanvas> canvas = window.canvas;
    std::shared_ptr<BranderLook> look = std::make_shared<BranderLook>(PersistenceManager::Instance());
    std::shared_ptr<BranderPage> page;
};

class LookToolTest : public BranderTest {
protected:
    // The look tool's press at the canvas point on the window; answers whether it picked an
    // element. The same element's control is put on the twin window's canvas directly, and the
    // pick may repaint only what that repaints (the control coming and going, with its menu)
    // and the guides of the element edited before and after it.
    bool Pick(platform::Point at) {
        const auto bare = twin.Repainted(
            [&] { twin.canvas->SetChildControls(BranderLookTool::GetControlAtXY(twin.look, at.X, at.Y)); });
        auto allowed = LookDrawing::GuideAreas(*shown.look, *shown.canvas);
        bool picked = false;
        const auto repainted =
            shown.Repainted([&] { picked = shown.canvas->Looking().MouseDown(MouseEvent{at}); });
        const auto after = LookDrawing::GuideAreas(*shown.look, *shown.canvas);
        allowed.insert(allowed.end(), after.begin(), after.end());
        allowed.insert(allowed.end(), bare.begin(), bare.end());
        for (const auto& area : repainted)
            EXPECT_TRUE(std::any_of(allowed.begin(), allowed.end(),
                                    [&](const platform::Rect& r) { return Within(area, r); }))
                << testsupport::RectText(area) << " is more than the pick's rectangles";
        return picked;
    }

    // The control's drag or command on the shown window: it may repaint only what the look covered before
    // and covers after it, and the control where it was and where it is. The control's menu,
    // which lies over the window and arranges itself as it follows, is closed first.
    template <typename Control>
    void ExpectDragRepaintsOnly(Control& control, const std::function<void()>& drag) {
        if (const auto& menu = control.Menu())
            menu->Close();
        std::vector<platform::Rect> allowed = LookDrawing::LookAreas(*shown.look, *shown.canvas);
        allowed.push_back(control.Bounds());
        const auto repainted = shown.Repainted(drag);
        const auto after = LookDrawing::LookAreas(*shown.look, *shown.canvas);
        allowed.insert(allowed.end(), after.begin(), after.end());
        allowed.push_back(control.Bounds());
        EXPECT_FALSE(repainted.empty());
        for (const auto& area : repainted)
            EXPECT_TRUE(std::any_of(allowed.begin(), allowed.end(),
                                    [&](const platform::Rect& r) { return Within(area, r); }))
                << testsupport::RectText(area) << " is more than the drag's rectangles";
    }

    LookWindow shown{brander};
    LookWindow twin{brander};
};

TEST_F(LookToolTest, PickingALookElementRepaintsNoMoreThanItsControlAndTheGuidesOfTheElementsEdited) {
    const auto& look = shown.look;
    const auto& canvas = shown.canvas;
    ASSERT_TRUE(look->LogoArea);
    ASSERT_TRUE(look->BarArea);
    ASSERT_TRUE(look->Texts[0]->TextArea());
    const auto text = look->Texts[0];

    ASSERT_TRUE(Pick(Middle(*text->TextArea())));
    const auto textControl = std::dynamic_pointer_cast<BranderTextControl>(canvas->ChildControls());
    ASSERT_TRUE(textControl);
    EXPECT_EQ(textControl->HandledText(), text);
    EXPECT_EQ(LookDrawing::GuideAreas(*look, *canvas).size(), 1u) << "a text centred at the top: one line";

    ASSERT_TRUE(Pick(Middle(*look->LogoArea)));
    EXPECT_TRUE(std::dynamic_pointer_cast<BranderLogoControl>(canvas->ChildControls()));
    EXPECT_EQ(LookDrawing::GuideAreas(*look, *canvas).size(), 2u) << "a centred logo: a cross";

    ASSERT_TRUE(Pick(Middle(*look->BarArea)));
    EXPECT_TRUE(std::dynamic_pointer_cast<BranderColorBarControl>(canvas->ChildControls()));
    EXPECT_TRUE(LookDrawing::GuideAreas(*look, *canvas).empty());

    ASSERT_TRUE(Pick(Middle(*look->LogoArea)));
    EXPECT_FALSE(Pick({5, 5})) << "nothing of the look there";
    EXPECT_EQ(canvas->ChildControls(), nullptr);
}

TEST_F(LookToolTest, EditingALookElementRepaintsWhereTheLookWasAndIsAndLaysItOutAgain) {
    const auto& look = shown.look;
    const auto& canvas = shown.canvas;

    const auto logo = std::make_shared<DraggedLogo>(look);
    canvas->SetChildControls(logo);
    const auto logoWas = *look->LogoArea;
    ExpectDragRepaintsOnly(*logo, [&] { logo->Event_SideDragged("", {-40, 30}); });
    EXPECT_EQ(look->LogoArea->Left, logoWas.Left - 40);
    EXPECT_EQ(look->LogoArea->Top, logoWas.Top + 30);
    ExpectDragRepaintsOnly(*logo, [&] {
        logo->Event_CornerDragged(logoWas.Left, logoWas.Top, logoWas.Width / 2, logoWas.Height / 2);
    });
    EXPECT_LT(look->LogoArea->Width, logoWas.Width);
    // The menu's commands too: a fainter logo, a bolder text.
    ExpectDragRepaintsOnly(*logo, [&] { logo->OpacityChanged(40); });
    EXPECT_NEAR(look->LogoOpacity, 0.4, 1e-9);

    const auto text = std::make_shared<DraggedText>(look, look->Texts[0]);
    canvas->SetChildControls(text);
    const auto textWas = *look->Texts[0]->TextArea();
    ExpectDragRepaintsOnly(*text, [&] { text->Event_SideDragged("", {0, 50}); });
    EXPECT_NEAR(look->Texts[0]->TextArea()->Top, textWas.Top + 50, 1) << "through look units";
    const auto button = std::make_shared<MiniMenuButton>(20, 20);
    ExpectDragRepaintsOnly(*text, [&] { text->Bold(*button); });
    EXPECT_TRUE(look->Texts[0]->Bold());

    // The bar moves up; nothing anchored to it here, but the look is laid out whole again.
    const auto bar = std::make_shared<DraggedBar>(look);
    canvas->SetChildControls(bar);
    const auto barWas = *look->BarArea;
    ExpectDragRepaintsOnly(*bar, [&] { bar->Event_SideDragged("", {0, -60}); });
    EXPECT_EQ(look->BarArea->Top, barWas.Top - 60);
    EXPECT_EQ(shown.page->Thumbnail(), nullptr) << "the planner's thumbnail of the page is made again";
}

TEST_F(LookToolTest, APressOnTheCanvasPicksTheElementAndTheGuidesAreDrawnUnderIt) {
    const auto& look = shown.look;
    const auto& canvas = shown.canvas;
    const auto& root = shown.root;
    root->Event_MouseDown(Middle(*look->LogoArea), false);
    root->Event_MouseUp(Middle(*look->LogoArea));
    ASSERT_TRUE(std::dynamic_pointer_cast<BranderLogoControl>(canvas->ChildControls()));

    testsupport::RecordingGraphicsContext g;
    g.width = 600;
    g.height = 400;
    canvas->Draw(g, nullptr);
    const auto lines = g.CallsNamed("DrawLine");
    ASSERT_EQ(lines.size(), 2u);
    const auto logo = *look->LogoArea;
    EXPECT_EQ(lines[0].args,
              (std::vector<int>{logo.Left + logo.Width / 2, 0, logo.Left + logo.Width / 2, 400}));
    const auto areas = LookDrawing::GuideAreas(*look, *canvas);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& a = lines[i].args;
        EXPECT_TRUE(Within({std::min(a[0], a[2]), std::min(a[1], a[3]), std::abs(a[2] - a[0]) + 1,
                            std::abs(a[3] - a[1]) + 1},
                           areas[i]))
            << "the guide lies inside the area a pick repaints";
    }
    // The logo's picture is drawn after its guides, over them.
    std::size_t lastLine = 0;
    std::size_t logoDraw = 0;
    for (std::size_t i = 0; i < g.calls.size(); ++i) {
        if (g.calls[i].name == "DrawLine")
            lastLine = i;
        if (g.calls[i].name == "DrawPicture" && g.calls[i].args.size() >= 4 &&
            g.calls[i].args[0] == logo.Left && g.calls[i].args[1] == logo.Top)
            logoDraw = i;
    }
    EXPECT_GT(logoDraw, lastLine);

    // The full-resolution export renders through a canvas of its own, which shows the look too.
    const auto exported = canvas->GetFullResolutionExport();
    ASSERT_TRUE(exported);
    const auto bar = Middle(*look->BarArea);
    EXPECT_EQ(exported->GetHostPicture()->Pixel(bar.X, bar.Y) & 0xFFFFFF, 0xD02090u);
}

} // namespace
