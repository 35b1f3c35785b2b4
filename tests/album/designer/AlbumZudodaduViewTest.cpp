// The album designer view: what it builds when it opens, the switch between the planner and a
// page on the canvas (with the history's target and its background save), and the placement of
// the canvas (re-centred only when its place moved; sizes of zero never divide).
#include "../AlbumFixture.h"

#include "album/canvas/AlbumCanvas.h"
#include "album/chrome/AlbumBuilderFilmstrip.h"
#include "album/chrome/AlbumTopBar.h"
#include "album/designer/AlbumZudodaduView.h"
#include "album/designer/CoverMaterialBox.h"
#include "album/model/AlbumCover.h"
#include "album/planner/AlbumLayoutArray.h"
#include "album/planner/AlbumPlannerView.h"
#include "canvas/controls/ImageFrameControl.h"
#include "core/events/EventManager.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/CanvasText.h"
#include "model/page/PageWrite.h"
#include "model/project/History.h"
#include "model/project/ProjectEvents.h"
#include "model/project/ProjectManager.h"
#include "modules/chrome/GuideKey.h"
#include "modules/framework/GenericPlannerPage.h"
#include "modules/framework/ModuleServices.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/Clock.h"
#include "platform/GuiSession.h"
#include "platform/Picture.h"
#include "support/FakeClock.h"
#include "support/RecordingGraphicsContext.h"
#include "support/ScriptedDialogs.h"
#include "support/SingletonSession.h"
#include "support/StoredState.h"
#include "ui/minimenu/MiniMenu.h"
#include "ui/minimenu/MiniMenuButton.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/styled/CircleButton.h"
#include "ui/widgets/FlatUILabel.h"

#include <gtest/gtest.h>

using namespace albumfixtures;

namespace {

class CentringView : public AlbumZudodaduView {
public:
    using AlbumZudodaduView::AlbumZudodaduView;
    using AlbumZudodaduView::DrawCanvas;
    using AlbumZudodaduView::Event_ViewActivated;
    void CenterCanvas() override {
        ++centred;
        AlbumZudodaduView::CenterCanvas();
    }
    int centred = 0;
};

class AlbumZudodaduViewTest : public AlbumTest {
protected:
    AlbumZudodaduViewTest() {
        platform::EnsureGuiApplication();
        platform::SetClock(clock);
        parent->Reposition({0, 0, 1400, 900});
    }
    ~AlbumZudodaduViewTest() override { platform::SetClock(nullptr); }

    // An album of `spreads` spreads of 12 x 6 inches at 30 pixels per inch, open in the view.
    std::shared_ptr<Album> OpenView(int spreads, const std::shared_ptr<PrintSize>& size = Size(12, 6, 30)) {
        album = OpenAlbum(size);
        for (int i = 0; i < spreads; ++i)
            AddSpread(*album);
        parent->AddChild(view);
        view->Event_ViewActivated();
        return album;
    }

    // The view prepared and painted, as the window does.
    void Paint() {
        testsupport::RecordingGraphicsContext g;
        view->PrepareToPaint();
        const auto placed = view->Canvas()->Bounds();
        view->DrawCanvas(g);
        EXPECT_EQ(view->Canvas()->Bounds(), placed) << "the paint itself moved the canvas";
    }

    EventManager bus;
    testsupport::ScopedDialogs dialogs;
    std::shared_ptr<testsupport::FakeClock> clock = std::make_shared<testsupport::FakeClock>();
    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
    std::shared_ptr<CentringView> view = std::make_shared<CentringView>(testsupport::SingletonSession());
    std::shared_ptr<Album> album;
};

TEST_F(AlbumZudodaduViewTest, OpeningBuildsTheChromeAroundThePlannerWithThePickerInFront) {
    OpenView(3);
    const auto& children = view->Children();
    ASSERT_FALSE(children.empty());
    EXPECT_EQ(children.back(), view->LayoutArray()) << "the layout picker covers everything";
    EXPECT_EQ(children.at(children.size() - 2), view->TopBar());
    EXPECT_TRUE(std::dynamic_pointer_cast<AlbumTopBar>(view->TopBar()));
    EXPECT_TRUE(std::dynamic_pointer_cast<AlbumCanvas>(view->Canvas()));
    EXPECT_TRUE(std::dynamic_pointer_cast<AlbumBuilderFilmstrip>(view->ImageWell()));
    // The cover box lies directly behind the canvas.
    const auto canvasAt = std::find(children.begin(), children.end(), view->Canvas());
    ASSERT_NE(canvasAt, children.begin());
    EXPECT_EQ(*(canvasAt - 1), view->CanvasOuterBounds());

    const int barBottom = view->TopBar()->Bottom();
    EXPECT_EQ(view->ToggleViewButton()->Bounds().Width, 70);
    EXPECT_EQ(view->ToggleViewButton()->Right(), 1400 - 25);
    EXPECT_EQ(view->ToggleViewButton()->Top(), barBottom + 7);
    EXPECT_EQ(view->AddSpreadButton()->Width(), 120);
    EXPECT_EQ(view->AddSpreadButton()->Right(), view->ToggleViewButton()->Left() - 15);
    EXPECT_EQ(view->Planner()->Top(), barBottom - 3);
    EXPECT_EQ(view->Planner()->Bottom(), view->ImageWell()->Top() + 2);
    EXPECT_EQ(view->TopExtraCanvasSpacing(), 40);

    // A taller film strip: the planner still reaches 2 pixels under its top.
    view->ImageWell()->Reposition({0, 900 - 300, 1400, 300});
    EXPECT_EQ(view->Planner()->Bottom(), view->ImageWell()->Top() + 2);

    // Growing wider keeps the buttons at their distance from the right edge.
    parent->SetWidth(1600);
    EXPECT_EQ(view->ToggleViewButton()->Right(), 1600 - 25);
    EXPECT_EQ(view->Planner()->Width(), 1600);
}

TEST_F(AlbumZudodaduViewTest, ActivationShowsThePlannerAndDoubleClickOpensTheSpreadOnTheCanvas) {
    OpenView(10);
    EXPECT_TRUE(view->InPlannerMode());
    EXPECT_FALSE(view->Canvas()->Visible());
    EXPECT_FALSE(view->AddSpreadButton()->Visible());
    ASSERT_EQ(view->Planner()->Pages().size(), 11u) << "ten spreads and the empty tile";
    EXPECT_EQ(History::Target(), album);

    // The double-clicked tile's page, whichever page the canvas showed before.
    view->PlannerPageDoubleclicked(3);
    EXPECT_FALSE(view->InPlannerMode());
    EXPECT_EQ(view->Canvas()->Page(), album->Pages[3]);
    for (const auto& shown : std::vector<std::shared_ptr<FlatUIObject>>{
             view->Canvas(), view->CanvasControls(), view->PageNumber(), view->NextButton(),
             view->PreviousButton(), view->AddSpreadButton()})
        EXPECT_TRUE(shown->Visible());
    EXPECT_TRUE(view->Key()->Visible()) << "guides on and a spread shown";
    EXPECT_EQ(view->Key()->Top(), view->Canvas()->Bottom() + 6);
    EXPECT_EQ(view->PageNumber()->Text(), "Pages 7-8");
    EXPECT_EQ(view->PageNumber()->Top(), view->Canvas()->Top() - 16);

    // The guides off (button or menu command): the legend goes.
    bus.FireEvent(std::make_shared<EventObject>(std::string(AlbumZudodaduView::kToggleGuidesEvent)));
    EXPECT_FALSE(view->Canvas()->ShowGuides());
    EXPECT_FALSE(view->Key()->Visible());
    view->Actions().ToggleGuides();
    EXPECT_TRUE(view->Key()->Visible());
    EXPECT_EQ(History::Target(), album->Pages[3]);

    // The previous page, from the first back to the last.
    view->Canvas()->SetPage(album->Pages[0]);
    view->PreviousPage();
    EXPECT_EQ(view->Canvas()->Page(), album->Pages.back());
    EXPECT_EQ(History::Target(), album->Pages.back());

    // Back to the planner: the album is the target again; the next activation ends there too.
    view->TogglePlanner(false);
    EXPECT_TRUE(view->InPlannerMode());
    EXPECT_FALSE(view->Key()->Visible());
    EXPECT_EQ(History::Target(), album);
    view->TogglePlanner(false);
    view->Event_ViewActivated();
    EXPECT_TRUE(view->InPlannerMode());
}

TEST_F(AlbumZudodaduViewTest, SwitchingModesSavesAnEditedTargetInTheBackgroundThroughTheHistory) {
    OpenView(2);
    view->TogglePlanner(false);
    const auto page = album->Pages[0];
    ASSERT_EQ(History::Target(), page);

    // Nothing recorded: switching starts no save.
    const auto before = History::BackgroundSaveThread::InstanceCount();
    view->TogglePlanner(true);
    EXPECT_EQ(History::BackgroundSaveThread::InstanceCount(), before);

    view->TogglePlanner(false);
    History::Record();
    view->TogglePlanner(true);
    EXPECT_EQ(History::BackgroundSaveThread::InstanceCount(), before + 1) << "the edited page is saved";
    EXPECT_EQ(History::Target(), album);
    EXPECT_EQ(History::SnapshotCount(), 0u);
}

TEST_F(AlbumZudodaduViewTest, ActivationWithAnEmptyAlbumLeavesTheCanvasEmptyOnThePlanner) {
    OpenView(0);
    EXPECT_EQ(view->Canvas()->Page(), nullptr);
    view->TogglePlanner(false);
    EXPECT_TRUE(view->InPlannerMode()) << "no page to design";
}

TEST_F(AlbumZudodaduViewTest, TheCanvasIsCentredAgainOnlyWhenItsPlaceMoved) {
    OpenView(2);
    view->TogglePlanner(false);
    const auto placed = view->Canvas()->Bounds();
    // The band between top bar (+40) and film strip is not centred in the view: painting keeps
    // the canvas where it is without placing it again.
    view->centred = 0;
    Paint();
    Paint();
    EXPECT_EQ(view->centred, 0);
    EXPECT_EQ(view->Canvas()->Bounds(), placed);

    // Moved away, or the view resized: the next paint places it again, once.
    view->Canvas()->SetLeft(3);
    Paint();
    Paint();
    EXPECT_EQ(view->centred, 1);
    EXPECT_EQ(view->Canvas()->Bounds(), placed);
    parent->SetWidth(1200);
    Paint();
    Paint();
    EXPECT_EQ(view->centred, 2);
    EXPECT_EQ(view->Canvas()->Left(), (1200 - view->Canvas()->Width()) / 2);

    // Hidden (planner mode): never.
    view->TogglePlanner(true);
    parent->SetWidth(1300);
    view->centred = 0;
    Paint();
    EXPECT_EQ(view->centred, 0);
}

TEST_F(AlbumZudodaduViewTest, TheArrowButtonsKeepBetweenTheCanvasAndTheEdges) {
    OpenView(2);
    view->TogglePlanner(false);
    const auto& canvas = *view->Canvas();
    const auto& previous = *view->PreviousButton();
    const auto& next = *view->NextButton();
    EXPECT_EQ(previous.Left(), std::max(20, std::min(50, canvas.Left() - previous.Width() - 20)));
    EXPECT_EQ(next.Left(),
              std::min(1400 - next.Width() - 20, std::max(1400 - next.Width() - 50, canvas.Right() + 20)));
    EXPECT_EQ(previous.Top(), (view->ImageWell()->Top() + view->TopBar()->Height() - previous.Height()) / 2);
    EXPECT_EQ(next.Top(), previous.Top());
}

TEST_F(AlbumZudodaduViewTest, SizesOfZeroNeverDivide) {
    // An album without print size, a view with no room, and an ordering-service cover of no size:
    // the canvas is left where it is and nothing becomes infinite.
    auto flat = Size(0, 0, 30);
    OpenView(2, flat);
    view->Canvas()->SetPage(album->Pages[0]);
    view->Canvas()->SetVisible(true);
    const auto before = view->Canvas()->Bounds();
    view->CenterCanvas();
    EXPECT_EQ(view->Canvas()->Bounds(), before);

    auto size = Size(12, 6, 30);
    size->Direct = true;
    album->SetPrintSize(size);
    auto cover = std::make_shared<AlbumCover>(PersistenceManager::Instance(), album->Id());
    album->InsertPage(0, cover);
    view->Canvas()->SetPage(cover);
    view->CenterCanvas();
    EXPECT_GE(view->Canvas()->Width(), 0);
    EXPECT_GE(view->Canvas()->Height(), 0);

    view->Canvas()->SetPage(album->Pages[1]);
    parent->Reposition({0, 0, 80, 100});
    const auto cramped = view->Canvas()->Bounds();
    view->CenterCanvas();
    EXPECT_EQ(view->Canvas()->Bounds(), cramped);
}

} // namespace

namespace {

// A cover of fixed outer and page sizes.
class FixedCover : public AlbumCover {
public:
    FixedCover(const Guid& albumId, int outerWidth, int outerHeight, int width, int height, bool windowed)
        : AlbumCover(PersistenceManager::Instance(), albumId), mOuterWidth(outerWidth),
          mOuterHeight(outerHeight), mWidth(width), mHeight(height), mWindowed(windowed) {}
    int GetWidth() const override { return mWidth; }
    int GetHeight() const override { return mHeight; }
    bool IsWindowed() const override { return mWindowed; }
    int OuterWidth() const override { return mOuterWidth; }
    int OuterHeight() const override { return mOuterHeight; }

private:
    int mOuterWidth, mOuterHeight, mWidth, mHeight;
    bool mWindowed;
};

TEST_F(AlbumZudodaduViewTest, AnOrderingServiceCoverSitsInItsBoxTheCentredOrAtItsRightEdge) {
    auto size = Size(20, 10, 300); // 6000 x 3000 pixels
    size->Direct = true;
    OpenView(1, size);
    parent->Reposition({0, 0, 1200, 800});
    ASSERT_EQ(view->TopBar()->Height(), 60);
    view->ImageWell()->SetHeight(150);
    view->Canvas()->SetVisible(true);
    struct Case {
        bool windowed;
        int outerWidth, outerHeight, width, height;
        platform::Rect box, canvas;
    };
    for (const auto& c : {Case{true, 3000, 2000, 2800, 1800, {154, 57, 892, 595}, {183, 87, 833, 535}},
                          Case{false, 0, 3000, 2900, 3000, {302, 57, 595, 595}, {322, 57, 575, 595}}}) {
        SCOPED_TRACE(c.windowed);
        const auto cover = std::make_shared<FixedCover>(album->Id(), c.outerWidth, c.outerHeight, c.width,
                                                        c.height, c.windowed);
        album->InsertPage(0, cover);
        view->Canvas()->SetPage(cover);
        view->CenterCanvas();
        EXPECT_TRUE(view->CanvasOuterBounds()->Visible());
        EXPECT_EQ(view->CanvasOuterBounds()->Bounds(), c.box);
        EXPECT_EQ(view->Canvas()->Bounds(), c.canvas);
        EXPECT_FALSE(view->Key()->Visible());
        EXPECT_EQ(view->PageNumber()->Top(), c.box.Top - 16);
        album->Pages.erase(album->Pages.begin());
    }

    // Not an ordering-service size: placed like any page, without the box.
    size->Direct = false;
    const auto cover = std::make_shared<FixedCover>(album->Id(), 3000, 2000, 2800, 1800, true);
    album->InsertPage(0, cover);
    view->Canvas()->SetPage(cover);
    view->CenterCanvas();
    EXPECT_FALSE(view->CanvasOuterBounds()->Visible());
    EXPECT_FALSE(view->Key()->Visible());
}

TEST_F(AlbumZudodaduViewTest, TheCoverMaterialIsTiledOncePerSizeOfItsBox) {
    const auto shared = std::make_shared<CoverMaterialBox>();
    auto& box = *shared;
    const auto paint = [&] {
        testsupport::RecordingGraphicsContext g;
        g.width = g.height = 1000;
        const Math::AABB all(0, 0, 1000, 1000);
        box.Paint(PaintEvent{g, std::span<const Math::AABB>(&all, 1), 0, {0, 0}, {0, 0}});
        return g.clips.empty() ? std::vector<testsupport::DrawCall>{}
                               : g.clips.front()->CallsNamed("DrawPicture");
    };
    box.Reposition({0, 0, 0, 40});
    EXPECT_TRUE(paint().empty());
    EXPECT_EQ(box.CachedMaterial(), nullptr);

    box.Reposition({0, 0, 300, 200});
    const auto drawn = paint();
    ASSERT_EQ(drawn.size(), 1u);
    const auto material = box.CachedMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(drawn[0].source, material.get());
    EXPECT_EQ(drawn[0].args, (std::vector<int>{0, 0, 300, 200, 0, 0, 300, 200}));
    EXPECT_EQ(material->Pixel(0, 0), CoverMaterialBox::kOutline) << "outlined";
    paint();
    EXPECT_EQ(box.CachedMaterial(), material) << "a repaint draws the kept picture";

    box.SetWidth(301);
    paint();
    EXPECT_NE(box.CachedMaterial(), material);
    EXPECT_EQ(box.CachedMaterial()->Width(), 301);
}

TEST_F(AlbumZudodaduViewTest, TheCanvasMenuKeepsClearOfTheAddSpreadButton) {
    OpenView(2, Size(20, 10, 30)); // a spread reaching up to the buttons' height
    view->PlannerPageDoubleclicked(1);
    const auto& menu = view->CanvasControls();
    const auto& button = view->AddSpreadButton();
    ASSERT_LT(button->Left(), view->Canvas()->Right()) << "the canvas reaches under the button";
    ASSERT_LT(menu->Top(), button->Bottom()) << "the menu lies in the buttons' band";
    EXPECT_LE(menu->Right(), button->Left() - AlbumZudodaduView::kAddSpreadGap);
}

// The canvas menu's share button, where the program can share: it hands over the spread on the
// canvas, at most 2400 pixels on its longer side, rendered when the share asks for it.
TEST_F(AlbumZudodaduViewTest, TheCanvasMenuSharesTheSpreadWhereTheProgramCanShare) {
    const auto shareButton = [](const AlbumZudodaduView& shown) -> std::shared_ptr<MiniMenuButton> {
        for (const auto& child : shown.CanvasControls()->Children())
            if (child->ToolTip() == AlbumZudodaduView::kShareToolTip)
                return std::dynamic_pointer_cast<MiniMenuButton>(child);
        return nullptr;
    };
    std::function<std::shared_ptr<platform::Picture>()> render;
    ModuleServices sharing;
    sharing.Share = [&](std::function<std::shared_ptr<platform::Picture>()> given) {
        render = std::move(given);
    };
    view = std::make_shared<CentringView>(testsupport::SingletonSession(), sharing);
    OpenView(3, Size(30, 20, 100));
    view->PlannerPageDoubleclicked(2);
    const auto shown = view->Canvas()->Page();
    ASSERT_TRUE(shown);
    const auto button = shareButton(*view);
    ASSERT_TRUE(button);
    EXPECT_TRUE(view->CanvasControls()->Visible());
    button->Action().Raise(*button);
    ASSERT_TRUE(render);
    const auto picture = render();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 2400);
    EXPECT_EQ(picture->Height(), 1600);
    EXPECT_EQ(view->Canvas()->Page().get(), shown.get()) << "the canvas keeps its spread";
    EXPECT_FALSE(view->Canvas()->ExportMode());

    // A view gone before the share renders hands over nothing.
    parent->RemoveChild(view);
    view->Close();
    view.reset();
    EXPECT_FALSE(render());

    // Without sharing in the program the menu has no share button.
    view = std::make_shared<CentringView>(testsupport::SingletonSession());
    parent->AddChild(view);
    view->Event_ViewActivated();
    view->PlannerPageDoubleclicked(1);
    EXPECT_FALSE(shareButton(*view));
}

TEST_F(AlbumZudodaduViewTest, ADoubleClickOnAPhotographOpensTheBrowserTheViewWasHandedOnIt) {
    std::vector<std::pair<size_t, std::shared_ptr<Image>>> opened;
    ModuleServices services;
    services.OpenImageBrowser = [&](const std::vector<std::shared_ptr<Image>>& images,
                                    const std::shared_ptr<Image>& start) {
        opened.emplace_back(images.size(), start);
    };
    ImageFrameControl::RegisterMaker();
    view = std::make_shared<CentringView>(testsupport::SingletonSession(), services);
    OpenView(2);
    view->PlannerPageDoubleclicked(1);
    const auto& canvas = view->Canvas();
    const auto photo = Landscape();
    const auto zone = AddZone(*canvas->Page(), {photo});
    canvas->PrepareToPaint();
    const MouseEvent centre{{canvas->Width() / 2, canvas->Height() / 2}};
    ASSERT_TRUE(canvas->Items().Placing(zone)->Contains(centre.X(), centre.Y()));
    // A double click: press, release, then the second click.
    canvas->ActiveTool().MouseDown(centre);
    canvas->ActiveTool().MouseUp(centre);
    canvas->ActiveTool().DoubleClick(centre);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front().first, ProjectManager::Instance().Images().size());
    EXPECT_EQ(opened.front().second, photo);

    // A view handed no browser gives its canvas none: a double click opens nothing.
    auto bare = std::make_shared<CentringView>(testsupport::SingletonSession());
    parent->AddChild(bare);
    ASSERT_TRUE(bare->Canvas());
    EXPECT_FALSE(bare->Canvas()->OpenImageBrowser());
}

TEST_F(AlbumZudodaduViewTest, TheCanvasIgnoresTheDoubleClickThatOpenedThePage) {
    OpenView(2);
    view->PlannerPageDoubleclicked(1);
    EXPECT_TRUE(view->Canvas()->FrameInputSuppressed());
}

} // namespace

namespace {

TEST_F(AlbumZudodaduViewTest, BusEventsReachTheViewUntilItCloses) {
    OpenView(2);
    int placementsChanged = 0;
    const auto token = std::make_shared<int>(0);
    bus.AddEventListener(EventListener(
                             EventIds::kImageRefsChanged,
                             [&](const std::shared_ptr<EventObject>&) { ++placementsChanged; }, token),
                         false);

    // Undo from the menu steps the album's history back and tells the project its images moved.
    view->TogglePlanner(false);
    History::Record();
    clock->AdvanceMilliseconds(1000);
    bus.FireEvent(std::make_shared<EventObject>(std::string(AlbumZudodaduView::kUndoEvent)));
    EXPECT_EQ(History::CurrentIndex(), 0);
    bus.FireEvent(std::make_shared<EventObject>(std::string(AlbumZudodaduView::kRedoEvent)));
    EXPECT_EQ(History::CurrentIndex(), -1);
    EXPECT_EQ(placementsChanged, 2);

    // A new size of another module changes nothing; of the album: back to the planner, nothing
    // left to undo.
    History::Record();
    bus.FireEvent(std::make_shared<CanvasSizeChangedEvent>(GlobalDefs::EnumModuleView::BlogCollage));
    EXPECT_FALSE(view->InPlannerMode());
    EXPECT_GT(History::SnapshotCount(), 0u);
    bus.FireEvent(std::make_shared<CanvasSizeChangedEvent>(GlobalDefs::EnumModuleView::AlbumZudodadu));
    EXPECT_TRUE(view->InPlannerMode());
    EXPECT_FALSE(History::CanUndo());

    // Closed: the size and guides events no longer reach it.
    view->TogglePlanner(false);
    parent->RemoveChild(view);
    bus.FireEvent(std::make_shared<CanvasSizeChangedEvent>(GlobalDefs::EnumModuleView::AlbumZudodadu));
    EXPECT_FALSE(view->Planner()->Visible());
    const bool guides = view->Canvas()->ShowGuides();
    bus.FireEvent(std::make_shared<EventObject>(std::string(AlbumZudodaduView::kToggleGuidesEvent)));
    EXPECT_EQ(view->Canvas()->ShowGuides(), guides);
}

} // namespace

namespace {

// Keys typed while a text item is selected are meant for the text: a digit or a letter lays no
// spread out anew (the digits' layouts), whichever key the designer gives it otherwise.
// The planner's tiles and the designer's canvas only read the album's pages: a spread whose zone
// has chosen no lines yet and is snapped to guides its stored edges lie off, beside a text never
// measured, keeps every stored value and every count of change as it was through the planner's
// paint and the designer's, which each lay the zone out and render the text for themselves.
TEST_F(AlbumZudodaduViewTest, ThePlannerAndTheDesignerShowTheSpreadsWritingNothing) {
    OpenView(3);
    const auto page = album->Pages[1];
    const auto zone = AddZone(*page, {Landscape(), Portrait(), Landscape()}, 0.05, 0.1, 0.4, 0.8);
    zone->SetLeftSnap(GlobalDefs::EnumGuideType::SafeLeft, {});
    const auto text = std::make_shared<CanvasText>(page->Engine(), page->Id());
    page->AddChild(text, {});
    text->SetCentre(0.75, 0.2, {});
    text->SetWidthPercent(0.2, {});
    text->SetText("Smith", {});
    const auto before = testsupport::StoredState(*album);
    ASSERT_EQ(zone->LineCount(), 0) << "no lines chosen yet";

    Paint();
    EXPECT_EQ(testsupport::StoredState(*album), before) << "the planner";
    view->PlannerPageDoubleclicked(1);
    Paint();
    EXPECT_EQ(testsupport::StoredState(*album), before) << "the designer";
    const auto shown = view->Canvas()->Items().Placing(zone);
    ASSERT_TRUE(shown);
    EXPECT_GT(shown->LineCount(), 0) << "laid out on the designer's canvas";
}

TEST_F(AlbumZudodaduViewTest, KeysTypedWithATextItemSelectedLayNothingOut) {
    OpenView(3);
    view->PlannerPageDoubleclicked(1);
    const auto page = album->Pages[1];
    AddZone(*page, {Landscape(), Portrait()}, 0.05, 0.1, 0.4, 0.8);
    const auto text = std::make_shared<CanvasText>(PersistenceManager::Instance(), page->Id());
    page->AddChild(text, {});
    text->SetCentre(0.75, 0.2, {});
    text->SetWidthPercent(0.2, {});
    text->SetText("Smith", {});
    const auto zones = [&] {
        std::vector<std::shared_ptr<ICanvasItem>> items;
        for (const auto& child : page->Children())
            if (child->CanvasItemType() == GlobalDefs::EnumCanvasItemType::DropZone)
                items.push_back(child);
        return items;
    };
    const auto before = zones();
    view->Canvas()->SetSelectedChild(text);
    for (const std::string key : {"5", "x", "7", " ", "g"})
        EXPECT_TRUE(view->KeyDown(KeyEvent{key, {}})) << key;
    EXPECT_EQ(zones(), before) << "a key typed for the text laid the spread out";
    EXPECT_EQ(view->Canvas()->SelectedChild(), text);

    // With the text no longer selected the digit is the designer's layout again.
    view->Canvas()->SetSelectedChild(nullptr);
    EXPECT_TRUE(view->KeyDown(KeyEvent{"5", {}}));
    EXPECT_NE(zones(), before);
}

} // namespace
