// The image brander view: its keys, the switch between the planner and the designer (every
// activation shows the planner; the designer starts with an empty undo history on a fresh copy
// of the page's look), stepping through the images of a filter, the planner's drops and removals,
// applying a designed look to every page and taking it back, a style that cannot be stored, and
// side panels that closed themselves.
#include "BranderFixture.h"

#include "brander/controls/BranderDZControl.h"
#include "brander/model/BranderEdits.h"
#include "brander/model/BranderPage.h"
#include "brander/planner/IBPlannerPage.h"
#include "brander/planner/IBPlannerView.h"
#include "brander/settings/IBPanel.h"
#include "brander/view/ImageBranderView.h"
#include "core/events/EventId.h"
#include "images/browser/FilmStrip.h"
#include "images/grid/ImageGridControl.h"
#include "imaging/helpers/LargePictureObject.h"
#include "looks/drawing/LookGeometry.h"
#include "looks/logos/IBLogoOverlay.h"
#include "model/catalogue/ImageMetaController.h"
#include "model/dropzones/PlacedZone.h"
#include "model/project/History.h"
#include "model/project/Project.h"
#include "model/project/ProjectModelRegistration.h"
#include "model/project/ProjectModelServices.h"
#include "modules/chrome/ZudodaduTopBar.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/DragItem.h"
#include "platform/MainThread.h"
#include "platform/SurfaceHost.h"
#include "support/FakeSurfaceHost.h"
#include "support/FreshAppDatabase.h"
#include "support/GridClicks.h"
#include "support/ProjectFileFixture.h"
#include "support/RecordingGraphicsContext.h"
#include "support/SingletonSession.h"
#include "support/StoredState.h"
#include "ui/core/DragPayload.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/dialogs/FlatUINotification.h"
#include "ui/minimenu/MiniMenu.h"
#include "ui/minimenu/MiniMenuButton.h"
#include "ui/minimenu/SubMenuButton.h"
#include "ui/widgets/FlatUIImageButton.h"
#include "ui/widgets/FlatUILabel.h"

#include <algorithm>
#include <chrono>

namespace {

using namespace branderfixtures;
using Filter = IBImageFilter::Type;
using Modifier = GlobalDefs::EnumKeyboardModifier;

class TestView : public ImageBranderView {
public:
    using ImageBranderView::Event_KeyDown;
    using ImageBranderView::Event_ViewActivated;
    using ImageBranderView::ImageBranderView;
    using ImageBranderView::LaunchExportPanel;
    using ImageBranderView::LaunchSettingsPanel;
};

class ImageBranderViewTest : public BranderTest {
protected:
    ImageBranderViewTest() { parent->Reposition({0, 0, 1400, 900}); }

    void OpenView() {
        parent->AddChild(view);
        view->Event_ViewActivated();
    }
    // The view in a window of its own, whose keys and presses come as the photographer's do: the
    // focused control hears a key first.
    std::shared_ptr<FlatUIRoot::FlatUIRoot> OpenViewInWindow() {
        auto fake = std::make_unique<testsupport::FakeSurfaceHost>();
        fake->bounds = {0, 0, 1400, 900};
        auto root = FlatUIRoot::FlatUIRoot::Create(std::move(fake));
        root->FlatUI()->AddChild(view);
        view->Reposition({0, 0, 1400, 900});
        view->Event_ViewActivated();
        return root;
    }
    void ToDesigner() {
        view->TogglePlanner(false);
        ASSERT_FALSE(view->InPlannerMode());
    }
    bool Key(const std::string& key, std::vector<Modifier> modifiers = {}) {
        return view->Event_KeyDown(KeyEvent{key, std::move(modifiers)});
    }
    std::shared_ptr<CanvasContent> Shown() const { return view->Canvas()->Page(); }
    void Select(std::initializer_list<std::size_t> indices) {
        for (const auto index : indices)
            view->Planner()->Pages().at(index)->SetSelected(true);
    }
    bool Drop(std::vector<std::shared_ptr<Image>> images) {
        DragPayload payload(DragPayload::Kind::Images, std::move(images));
        platform::DragItem item;
        item.SetText(DragPayload::MarkerText(payload.What()));
        const auto& planner = *view->Planner();
        item.SetDropPosition({planner.AbsoluteLeft() + planner.Width() / 2, planner.AbsoluteTop() + 10});
        return view->Planner()->DropObject({item, platform::DragAction::Copy, &payload}, {-1, -1});
    }
    platform::Colour PixelOf(const std::shared_ptr<CanvasContent>& page, int x, int y) {
        const auto canvas = std::make_shared<BranderCanvas>();
        parent->AddChild(canvas);
        canvas->SetPage(page);
        const auto picture = canvas->RenderToImage(600, -1)->GetHostPicture();
        canvas->Close();
        return picture->Pixel(x, y) & 0xFFFFFF;
    }

    testsupport::FreshAppDatabase database{testsupport::FreshAppDatabase::Opening::OnFirstUse};
    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
    std::shared_ptr<TestView> view = std::make_shared<TestView>(testsupport::SingletonSession());
};

TEST_F(ImageBranderViewTest, KeysUndoRedoStepToggleFileNamesAndAddText) {
    DatabaseManager::Instance();
    AddPage("IMG_0001.JPG", 600, 400);
    AddPage("IMG_0002.JPG", 400, 600);
    OpenView();
    int redraws = 0;
    const auto token = std::make_shared<int>(0);
    bus.AddEventListener(
        EventListener(
            EventIds::kFileNamesToggled, [&](const std::shared_ptr<EventObject>&) { ++redraws; }, token),
        false);
    struct Case {
        std::string key;
        std::vector<Modifier> modifiers;
        bool taken;
        const char* logged;
    };
    // In the planner.
    for (const auto& c :
         {Case{"z", {Modifier::Control}, true, "Undo"}, Case{"Z", {Modifier::Command}, true, "Undo"},
          Case{"z", {Modifier::Control, Modifier::Shift}, true, "Redo"},
          Case{"y", {Modifier::Control}, true, "Redo"}, Case{"z", {}, false, nullptr},
          Case{std::string(1, char(28)), {}, false, nullptr},
          Case{std::string(1, char(29)), {}, false, nullptr}, Case{"t", {}, false, nullptr}}) {
        const int before = c.logged ? LinesContaining(std::string("| ") + c.logged) : 0;
        EXPECT_EQ(Key(c.key, c.modifiers), c.taken) << c.key;
        if (c.logged) {
            EXPECT_EQ(LinesContaining(std::string("| ") + c.logged), before + 1) << c.key;
        }
    }
    const bool shown =
        SettingsManager::Instance().GetPreference(ImageBranderView::kViewFileNames).ToBoolean();
    EXPECT_TRUE(Key("n"));
    EXPECT_NE(SettingsManager::Instance().GetPreference(ImageBranderView::kViewFileNames).ToBoolean(), shown);
    EXPECT_EQ(redraws, 1) << "every module view redraws";

    ToDesigner();
    const auto first = Shown();
    EXPECT_TRUE(Key(std::string(1, char(29))));
    EXPECT_NE(Shown(), first);
    EXPECT_TRUE(Key(std::string(1, char(28))));
    EXPECT_EQ(Shown(), first);
    EXPECT_TRUE(Key("T"));
    ASSERT_EQ(view->EditingLook()->Texts.size(), 1u);
    EXPECT_EQ(view->EditingLook()->Texts[0]->RawText(), "Text");
}

TEST_F(ImageBranderViewTest, EveryActivationShowsThePlannerAndAnEmptyBranderStaysThere) {
    OpenView();
    EXPECT_TRUE(view->InPlannerMode());
    EXPECT_FALSE(view->Canvas()->Visible());
    view->TogglePlanner(false);
    EXPECT_TRUE(view->InPlannerMode()) << "no image: no designer";
    AddPage("IMG_0001.JPG", 600, 400);
    view->TogglePlanner(false);
    EXPECT_FALSE(view->InPlannerMode());
    EXPECT_TRUE(view->DropZoneControls());
    EXPECT_TRUE(ProjectManager::Instance().Export().DisallowExport());
    view->Event_ViewActivated();
    EXPECT_TRUE(view->InPlannerMode());
    EXPECT_FALSE(view->DropZoneControls());
    EXPECT_FALSE(Shown()) << "the canvas lets go of its page";
}

// A planner of many pages renders only the pages in view; while a scroll runs through them, and
// once it has come to rest, it keeps the renderings of a screenful about its view, and out of
// sight none: a planner scrolled through hundreds of pages never holds a rendering of each, not
// even for the length of one long pass.
TEST_F(ImageBranderViewTest, APlannerScrolledThroughKeepsTheRenderingsNearItsViewAndNoneOutOfSight) {
    for (int i = 0; i < 60; ++i)
        AddPage("IMG_" + std::to_string(1000 + i) + ".JPG", 600, 400);
    OpenView();
    auto& planner = *view->Planner();
    const auto paint = [&] {
        testsupport::RecordingGraphicsContext g;
        parent->PrepareToPaint();
        parent->Paint({g, {}, 0, {}, {}});
    };
    const auto rendered = [&] {
        return std::count_if(planner.Pages().begin(), planner.Pages().end(), [](const auto& page) {
            return page->Content() && page->Content()->Thumbnail();
        });
    };
    const auto farFromView = [&] {
        return std::count_if(planner.Pages().begin(), planner.Pages().end(), [&](const auto& page) {
            return page->Content() && page->Content()->Thumbnail() &&
                   (page->Bottom() <= -planner.Height() || page->Top() >= 2 * planner.Height());
        });
    };
    paint();
    const auto firstScreenful = rendered();
    ASSERT_GT(firstScreenful, 0);
    EXPECT_LT(firstScreenful, 60) << "pages out of view rendered";
    auto& bar = *planner.Scrollbar();
    ASSERT_GT(bar.Maximum(), 3 * planner.Height()) << "not a long planner";
    int mostRendered = 0;
    for (int value = 0; value <= bar.Maximum(); value += planner.Height() / 2) {
        bar.SetValue(value);
        paint();
        EXPECT_EQ(farFromView(), 0) << "the pass holds the renderings of the pages it went past";
        EXPECT_GT(rendered(), 0) << "scrolling renders what comes into view";
        mostRendered = std::max(mostRendered, static_cast<int>(rendered()));
    }
    EXPECT_LT(mostRendered, 60);
    // At rest, as the planner's clock counts it.
    clock->AdvanceMilliseconds(GenericPlannerView::kScrollRestMilliseconds);
    platform::RunEventsFor(std::chrono::milliseconds(20));
    EXPECT_EQ(farFromView(), 0) << "at rest, the renderings far from the view stay";
    EXPECT_GT(rendered(), 0) << "the pages in view keep theirs";
    parent->SetVisible(false);
    EXPECT_EQ(rendered(), 0) << "out of sight, the planner keeps renderings";
}

TEST_F(ImageBranderViewTest, TheDesignerStartsOnAFreshCopyWithNoHistory) {
    AddPage("IMG_0001.JPG", 600, 400);
    OpenView();
    ToDesigner();
    const auto first = view->EditingLook();
    EXPECT_NE(first, Shown()->Look()) << "a copy, never the page's look";
    EXPECT_EQ(History::Target(), first);
    Later();
    view->ColorBarButton();
    EXPECT_TRUE(first->ShowBar);
    view->CancelButton();
    EXPECT_TRUE(view->InPlannerMode());

    ToDesigner();
    const auto second = view->EditingLook();
    EXPECT_NE(second, first);
    EXPECT_FALSE(second->ShowBar) << "the cancelled edit is gone";
    EXPECT_EQ(History::SnapshotCount(), 0u);
    Later();
    view->Undo();
    EXPECT_EQ(view->EditingLook(), second);
    EXPECT_FALSE(second->ShowBar) << "undo reaches no look of the earlier visit";

    // Revert goes back to the page's look, and undo takes the revert back.
    Later();
    view->ColorBarButton();
    Later();
    view->RevertButton();
    EXPECT_FALSE(view->EditingLook()->ShowBar);
    Later();
    view->Undo();
    EXPECT_TRUE(view->EditingLook()->ShowBar);
}

TEST_F(ImageBranderViewTest, ALookWithLogoBarAndTextGoesToEveryPageAndUndoTakesItBack) {
    DatabaseManager::Instance();
    const auto a = AddPage("IMG_0001.JPG", 600, 400);
    const auto b = AddPage("IMG_0002.JPG", 400, 600);
    const auto c = AddPage("IMG_0001 (2).JPG", 500, 500);
    OpenView();
    ToDesigner();
    const auto look = view->EditingLook();
    Later();
    view->ColorBarButton();
    look->SetBarColorRGB(Color(0xC02020));
    Later();
    view->AddText(ImageBranderView::kText);
    Later();
    view->LogoButton();
    const auto overlay =
        std::find_if(view->Children().begin(), view->Children().end(), [](const auto& child) {
            return std::dynamic_pointer_cast<IBLogoOverlay>(child) != nullptr;
        });
    ASSERT_NE(overlay, view->Children().end());
    const auto picker = std::dynamic_pointer_cast<IBLogoOverlay>(*overlay);
    ASSERT_FALSE(picker->LogoBoxes().empty()) << "the add box at least";
    picker->OnLogoSelected(*picker->LogoBoxes().front(), platform::Picture::Create(300, 100));
    EXPECT_TRUE(picker->Closed());
    EXPECT_TRUE(look->ShowLogo);
    EXPECT_TRUE(look->PersonalLogo);

    const Guid designedId = look->Id();
    Later();
    view->Apply(ImageBranderView::ApplyTarget::All);
    EXPECT_TRUE(view->InPlannerMode());
    for (const auto& page : {a, b, c}) {
        EXPECT_EQ(page->Look(), look) << "one look object for every page";
        EXPECT_EQ(page->LookId(), look->Id());
    }
    EXPECT_NE(look->Id(), designedId) << "applied under a new Id";
    EXPECT_EQ(view->Planner()->DefaultHLook(), look);
    EXPECT_EQ(view->Planner()->DefaultVLook(), look);
    EXPECT_EQ(look->Name, ImageBranderView::kLookNameRecent);
    EXPECT_EQ(SettingsManager::Instance().GetCustomLooks().size(), 1u) << "kept as a recent style";

    // What a page shows: the bar across the bottom in its colour.
    const int s = 400; // two thirds of the 600-pixel thumbnail's longer side
    const int barY = 400 - static_cast<int>(s * look->BarY) - 2;
    EXPECT_EQ(PixelOf(a, 300, barY), 0xC02020u);
    EXPECT_EQ(PixelOf(a, 300, 10), 0xFFFFFFu) << "the white photograph above it";

    Later();
    view->Undo();
    ASSERT_EQ(brander->Pages.size(), 3u);
    for (const auto& page : brander->Pages)
        EXPECT_TRUE(page->LookId().IsEmpty()) << "back to no look";
    EXPECT_EQ(PixelOf(brander->Pages[0], 300, barY), 0xFFFFFFu) << "no bar any more";
    EXPECT_EQ(view->Planner()->Pages().size(), 4u) << "the planner rebuilt, with its empty page";
    EXPECT_EQ(view->Planner()->Pages()[0]->Content(), brander->Pages[0]);
}

// Export pressed while the designer shows a look not yet applied asks first: apply it (to the
// images Apply Changes offers) before the export panel opens, export the looks as applied, or
// stop. A look that is applied, or unchanged, asks nothing.
TEST_F(ImageBranderViewTest, ExportFromTheDesignerAsksWhetherToApplyTheLookOnTheScreenFirst) {
    DatabaseManager::Instance();
    int opened = 0;
    ModuleServices exporting;
    exporting.MakeExportPanel = [&](const ProjectSession&) {
        ++opened;
        return std::make_shared<FlatUIObject>();
    };
    view = std::make_shared<TestView>(testsupport::SingletonSession(), exporting);
    OpenView();
    auto& bar = *view->TopBar();
    const std::vector<std::string> offered = {"Apply to All Images", "Apply to Horizontals",
                                              "Apply to This Image", "Export As Applied", "Cancel"};
    struct Case {
        int answer;
        bool opens;
        bool landscapeBranded; // the page shown
        bool portraitBranded;
    };
    const Case cases[] = {
        {0, true, true, true}, {2, true, true, false}, {3, true, false, false}, {4, false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(offered[static_cast<std::size_t>(c.answer)]);
        view->TogglePlanner(true);
        brander->Pages.clear();
        const auto landscape = AddPage("IMG_0001.JPG", 600, 400);
        const auto portrait = AddPage("IMG_0002.JPG", 400, 600);
        ToDesigner();
        ASSERT_EQ(Shown(), landscape);
        Later();
        view->ColorBarButton();
        const auto look = view->EditingLook();
        const auto asked = dialogs->ShownDialogs().size();
        const int before = opened;
        dialogs->QueueAnswer(c.answer);
        view->LaunchExportPanel(bar, GlobalDefs::EnumSubProjects::ImageBrander);
        const auto shown = dialogs->ShownDialogs();
        ASSERT_EQ(shown.size(), asked + 1);
        EXPECT_EQ(shown.back().message, ImageBranderView::kUnappliedLookTxt);
        EXPECT_EQ(shown.back().buttons, offered);
        EXPECT_EQ(opened - before, c.opens ? 1 : 0);
        EXPECT_EQ(landscape->Look() == look, c.landscapeBranded);
        EXPECT_EQ(portrait->Look() == look, c.portraitBranded);
        EXPECT_EQ(view->InPlannerMode(), c.landscapeBranded) << "an apply goes back to the planner";
        view->CloseMenus();
    }

    // A look applied, shown again unchanged: nothing to ask.
    view->TogglePlanner(true);
    ToDesigner();
    Later();
    view->ColorBarButton();
    view->Apply(ImageBranderView::ApplyTarget::All);
    view->CloseMenus();
    ToDesigner();
    const auto asked = dialogs->ShownDialogs().size();
    view->LaunchExportPanel(bar, GlobalDefs::EnumSubProjects::ImageBrander);
    EXPECT_EQ(dialogs->ShownDialogs().size(), asked);
}

TEST_F(ImageBranderViewTest, AStyleThatCannotBeStoredIsReportedAndTheLookIsAppliedAllTheSame) {
    // No application database: the style cannot be written.
    const auto a = AddPage("IMG_0001.JPG", 600, 400);
    OpenView();
    ToDesigner();
    const auto look = view->EditingLook();
    view->Apply(ImageBranderView::ApplyTarget::ThisImage);
    EXPECT_EQ(a->Look(), look);
    EXPECT_EQ(LinesContaining("Unable to store the applied look as a style"), 1);
    const auto& children = parent->Children();
    EXPECT_TRUE(std::any_of(children.begin(), children.end(), [](const auto& child) {
        return std::dynamic_pointer_cast<FlatUINotification>(child) != nullptr;
    })) << "the user is told";
}

TEST_F(ImageBranderViewTest, ArrowsStepThroughTheFilterAndWrapRound) {
    const auto pageA = AddPage("A.JPG", 400, 600);
    const auto pageB = AddPage("B.JPG", 600, 400);
    const auto pageC = AddPage("C.JPG", 500, 500);
    const auto pageD = AddPage("D.JPG", 900, 600);
    OpenView();
    ToDesigner();
    ASSERT_EQ(Shown(), pageA);
    view->Filter()->SetFilter(Filter::Horizontals);
    view->Filter()->Count();
    EXPECT_EQ(view->Filter()->Counter()->Text(), "*/2") << "A is not horizontal";
    view->NextImage();
    EXPECT_EQ(Shown(), pageB);
    EXPECT_EQ(view->Filter()->Counter()->Text(), "1/2");
    view->NextImage();
    EXPECT_EQ(Shown(), pageD);
    view->NextImage();
    EXPECT_EQ(Shown(), pageB);
    view->PreviousImage();
    EXPECT_EQ(Shown(), pageD);
    view->Filter()->Choose(IBImageFilter::kShowVerticals);
    EXPECT_EQ(view->Filter()->Filter(), Filter::Verticals);
    EXPECT_EQ(Shown(), pageD) << "the shown page stays";
    view->NextImage();
    EXPECT_EQ(Shown(), pageA) << "wraps to the first vertical; square pages are vertical";
    view->NextImage();
    EXPECT_EQ(Shown(), pageC);

    // Entering the designer with several pages selected steps through them alone.
    view->CancelButton();
    Select({1, 3});
    ToDesigner();
    EXPECT_EQ(view->Filter()->Filter(), Filter::Selected);
    EXPECT_EQ(view->Filter()->Counter()->Text().substr(1), "/2");
}

TEST_F(ImageBranderViewTest, DropsAddEachImageOnceAndRemovalsGoByPage) {
    const auto kept = AddPage("IMG_0001.JPG", 600, 400);
    OpenView();
    const auto wide = Photo("IMG_0002.JPG", 600, 400);
    const auto tall = Photo("IMG_0003.JPG", 400, 600);
    EXPECT_TRUE(Drop({wide, wide, kept->Img(), tall}));
    ASSERT_EQ(brander->Pages.size(), 3u) << "the same image twice makes one page";
    EXPECT_EQ(brander->Pages[1]->Img(), wide);
    EXPECT_EQ(brander->Pages[2]->Img(), tall);
    EXPECT_EQ(brander->Pages[1]->Look(), view->Planner()->DefaultHLook());
    EXPECT_EQ(view->Planner()->Pages().size(), 4u);

    platform::DragItem other;
    other.SetText("a file from elsewhere");
    EXPECT_FALSE(view->Planner()->DropObject({other, platform::DragAction::Copy, nullptr}, {-1, -1}));

    // The brander's list changed behind the planner: removals still take the right pages.
    std::swap(brander->Pages[0], brander->Pages[2]);
    Select({0, 1});
    const auto thumbnail = std::dynamic_pointer_cast<IBPlannerPage>(view->Planner()->Pages()[0]);
    view->Planner()->DeleteAllSelected(*thumbnail);
    ASSERT_EQ(brander->Pages.size(), 1u);
    EXPECT_EQ(brander->Pages[0]->Img(), tall);
}

// A photographer chooses photographs in the film strip, by clicks or by the keys, and presses
// Return there: every one chosen becomes a page, in the strip's order, as their drag makes them.
// Return with the focus elsewhere adds none.
TEST_F(ImageBranderViewTest, ReturnInTheFilmStripPutsEveryChosenPhotographOnThePlannerInTheStripsOrder) {
    std::vector<std::shared_ptr<Image>> photos;
    for (const char* name : {"IMG_0002.JPG", "IMG_0003.JPG", "IMG_0004.JPG", "IMG_0005.JPG"})
        photos.push_back(Photo(name, 600, 400));
    // The keys come through a window, as the photographer's do: the strip's grid hears them first.
    const auto root = OpenViewInWindow();
    const auto press = [&](const std::string& key, platform::ModifierKeys held = {}) {
        return root->Event_KeyDown({key, held});
    };
    const std::string kReturn(1, platform::KeyCodes::kReturn);
    auto& grid = *view->ImageWell()->Grid();
    const auto pages = [this] {
        std::vector<std::shared_ptr<Image>> images;
        for (const auto& page : brander->Pages)
            images.push_back(page->Img());
        brander->Pages.clear();
        return images;
    };
    const auto shift = platform::ModifierKeys{.Shift = true};
    const auto command = platform::ModifierKeys{.Command = true};

    ASSERT_TRUE(testsupport::ClickPhotograph(grid, photos[1]));
    grid.SetHasFocus(false);
    press(kReturn);
    EXPECT_TRUE(brander->Pages.empty()) << "Return away from the film strip added pages";

    // A click and a Shift range clicked from its far end.
    ASSERT_TRUE(testsupport::ClickPhotograph(grid, photos[3]));
    ASSERT_TRUE(testsupport::ClickPhotograph(grid, photos[1], shift));
    EXPECT_TRUE(press(kReturn));
    EXPECT_EQ(pages(), (std::vector{photos[1], photos[2], photos[3]}));

    // Command-clicks, in the order they were made.
    ASSERT_TRUE(testsupport::ClickPhotograph(grid, photos[2]));
    ASSERT_TRUE(testsupport::ClickPhotograph(grid, photos[0], command));
    EXPECT_TRUE(press(kReturn));
    EXPECT_EQ(pages(), (std::vector{photos[2], photos[0]}));

    // Command-A after a click.
    ASSERT_TRUE(testsupport::ClickPhotograph(grid, photos[2]));
    EXPECT_TRUE(press("a", command));
    EXPECT_TRUE(press(kReturn));
    EXPECT_EQ(pages(), photos);
}

// The designer's "Apply Changes" drop-down is worked by the keys, opened by the pointer or by a
// key: Down and Up step through its choices, Return applies the one with the focus.
TEST_F(ImageBranderViewTest, TheApplyChangesMenuAnswersTheArrowsAndReturn) {
    const auto wide = AddPage("IMG_0001.JPG", 600, 400);
    const auto tall = AddPage("IMG_0002.JPG", 400, 600);
    const auto root = OpenViewInWindow();
    ToDesigner();
    root->Event_Paint({}, 1);
    std::shared_ptr<MiniMenuButton> apply;
    const std::function<void(const FlatUIObject&)> find = [&](const FlatUIObject& object) {
        for (const auto& child : object.Children()) {
            if (const auto button = std::dynamic_pointer_cast<MiniMenuButton>(child);
                button && button->Text() == ImageBranderView::kApplyChanges && button->VisibleInTree())
                apply = button;
            find(*child);
        }
    };
    find(*view);
    ASSERT_TRUE(apply);
    const auto key = [&](char code) { return root->Event_KeyDown({std::string(1, code), {}}); };
    const auto focusedCaption = [&] {
        const auto row = std::dynamic_pointer_cast<SubMenuButton>(root->FlatUI()->FocusedObject());
        return row ? row->Text() : std::string("(no choice)");
    };

    // Opened by the pointer.
    const platform::Point middle{apply->AbsoluteLeft() + apply->Width() / 2,
                                 apply->AbsoluteTop() + apply->Height() / 2};
    root->TextCanvas_MouseDown(middle, false);
    root->TextCanvas_MouseUp(middle);
    EXPECT_TRUE(key(platform::KeyCodes::kDown));
    EXPECT_EQ(focusedCaption(), ImageBranderView::kApplyToAll);
    key(platform::KeyCodes::kDown);
    key(platform::KeyCodes::kDown);
    key(platform::KeyCodes::kUp);
    EXPECT_EQ(focusedCaption(), ImageBranderView::kApplyToHorizontals);
    ASSERT_TRUE(view->EditingLook());
    view->EditingLook()->ShowBar = true;
    EXPECT_TRUE(key(platform::KeyCodes::kReturn));
    const auto barred = [](BranderPage& page) { return page.Look() && page.Look()->ShowBar; };
    EXPECT_TRUE(barred(*wide));
    EXPECT_FALSE(barred(*tall)) << "applied to the landscapes only";

    // Opened by a key: its first choice has the focus.
    ToDesigner();
    apply->SetHasFocus(true);
    EXPECT_TRUE(key(' '));
    EXPECT_EQ(focusedCaption(), ImageBranderView::kApplyToAll);
    ASSERT_TRUE(view->EditingLook());
    view->EditingLook()->ShowBar = true;
    EXPECT_TRUE(key(platform::KeyCodes::kReturn));
    EXPECT_TRUE(barred(*tall));
}

TEST_F(ImageBranderViewTest, ASidePanelThatClosedItselfNoLongerCountsAsOpen) {
    AddPage("IMG_0001.JPG", 600, 400);
    OpenView();
    auto& bar = *view->TopBar();
    view->LaunchSettingsPanel(bar, GlobalDefs::EnumSubProjects::ImageBrander);
    const auto panel = std::dynamic_pointer_cast<IBPanel>(view->OpenSidePanel());
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->ProjectNameField()->Text(), "Smith wedding");
    panel->CancelClicked(*panel->BtnCancel());
    EXPECT_FALSE(view->OpenSidePanel());
    view->LaunchSettingsPanel(bar, GlobalDefs::EnumSubProjects::ImageBrander);
    const auto again = std::dynamic_pointer_cast<IBPanel>(view->OpenSidePanel());
    ASSERT_TRUE(again) << "one press opens it again";
    EXPECT_NE(again, panel);
    again->ProjectNameChanged(*again->ProjectNameField(), "Jones portraits ");
    view->LaunchSettingsPanel(bar, GlobalDefs::EnumSubProjects::ImageBrander);
    EXPECT_FALSE(view->OpenSidePanel()) << "the second press closes it";
    EXPECT_EQ(brander->Name, "Jones portraits") << "closed by the button: the edited name is kept";
    // A name of blanks alone is not taken: the brander keeps its name.
    view->LaunchSettingsPanel(bar, GlobalDefs::EnumSubProjects::ImageBrander);
    const auto blank = std::dynamic_pointer_cast<IBPanel>(view->OpenSidePanel());
    ASSERT_TRUE(blank);
    blank->ProjectNameChanged(*blank->ProjectNameField(), "   ");
    blank->OkClicked(*blank->BtnOk());
    EXPECT_EQ(brander->Name, "Jones portraits");
    view->LaunchSettingsPanel(bar, GlobalDefs::EnumSubProjects::Album);
    EXPECT_FALSE(view->OpenSidePanel());
}

} // namespace

namespace {

TEST_F(ImageBranderViewTest, TheDesignerOffersSharingWhereTheProgramCanShare) {
    std::shared_ptr<platform::Picture> shared;
    ModuleServices sharing;
    sharing.Share = [&](std::function<std::shared_ptr<platform::Picture>()> render) { shared = render(); };
    view = std::make_shared<TestView>(testsupport::SingletonSession(), sharing);
    AddPage("IMG_0001.JPG", 600, 400);
    OpenView();
    const auto& button = view->ShareButton();
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->Visible()) << "not in the planner";
    ToDesigner();
    EXPECT_TRUE(button->Visible());
    EXPECT_GE(button->Top(), view->TopBar()->Bottom());
    button->Clicked().Raise(*button);
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->Width(), 2400) << "a page larger than 2400 pixels is shared 2400 wide";

    // Without sharing in the program the designer has no share button.
    view->Close();
    view = std::make_shared<TestView>(testsupport::SingletonSession());
    OpenView();
    ToDesigner();
    EXPECT_FALSE(view->ShareButton());
}

// The planner's tiles and the designer's look canvas only read the pages: a page shown under its
// own look, and under the designer's look being edited (not applied), keeps every stored value and
// every count of change of its zone and frame as they were, though each canvas draws the zone in
// the look's styling and lays it out.
TEST_F(ImageBranderViewTest, ThePlannerAndTheDesignerShowThePagesUnderALookWritingNothing) {
    const auto look = std::make_shared<BranderLook>(PersistenceManager::Instance());
    look->DropShadowAmount = 0.6;
    look->DropShadowDistance = 0.04;
    look->KeylineThickness = 0.01;
    look->ImageSpacing = 0.02;
    look->RecolorType = static_cast<std::int32_t>(GlobalDefs::EnumRecolorType::Sepia10);
    look->BackgroundColor = Color(0x203040);
    for (const auto& page : {AddPage("IMG_0001.JPG", 600, 400), AddPage("IMG_0002.JPG", 400, 600)})
        page->SetLook(look);
    const auto stored = [&] {
        std::string all;
        for (const auto& page : brander->Pages)
            all += testsupport::StoredState(*page);
        return all;
    };
    const auto paint = [&] {
        testsupport::RecordingGraphicsContext g;
        parent->PrepareToPaint();
        parent->Paint({g, {}, 0, {}, {}});
    };
    const auto before = stored();

    OpenView();
    paint();
    EXPECT_EQ(stored(), before) << "the planner's tiles";
    ToDesigner();
    paint();
    EXPECT_EQ(stored(), before) << "the designer under the page's look";
    const auto editing = view->EditingLook();
    editing->DropShadowAmount = 0.2;
    editing->ImageSpacing = 0.05;
    editing->BackgroundColor = Color(0x405060);
    view->Canvas()->Invalidate();
    paint();
    EXPECT_EQ(stored(), before) << "the designer under the look being edited";
    const auto shown = view->Canvas()->Items().Placing(std::dynamic_pointer_cast<BranderPage>(Shown())->DZ());
    ASSERT_TRUE(shown);
    EXPECT_DOUBLE_EQ(shown->Style().DropShadowAmount, 0.2) << "drawn in the look's styling";
}

// The view over a brander saved in the project's file, so that choosing it again from its list
// reads it anew.
class StoredBranderViewTest : public ImageBranderViewTest {
protected:
    StoredBranderViewTest() {
        DatabaseManager::Instance();
        RegisterProjectModel();
        RegisterBranderModel(ProjectManager::Instance());
        project = projectfixtures::NewProjectFile(home.Documents() / "Shoots", "Smith wedding");
        ProjectManager::Instance().SetCurrentProject(project);
    }
    ~StoredBranderViewTest() override {
        History::Reset();
        ProjectModelServices::Unregister();
    }

    std::shared_ptr<Project> project;
};

// The brander chosen again from its list while its planner shows it keeps the step just made
// there: a page removed comes back with Ctrl+Z on the brander read anew.
TEST_F(StoredBranderViewTest, TheBranderChosenAgainKeepsThePlannersUndoSteps) {
    auto& manager = ProjectManager::Instance();
    AddPage("IMG_0001.JPG", 600, 400);
    AddPage("IMG_0002.JPG", 400, 600);
    manager.AddSubProject(brander);
    OpenView();
    const auto shown = std::dynamic_pointer_cast<Brander>(manager.CurrentBrander());
    ASSERT_TRUE(shown);
    Later();
    ASSERT_TRUE(BranderEdits::RemovePages(*shown, {shown->Pages.front()}));
    ASSERT_TRUE(History::CanUndo());

    manager.LoadSubProject(manager.SubProjectList()
                               .Map()[static_cast<std::int32_t>(GlobalDefs::EnumSubProjects::ImageBrander)]
                               .front());
    view->Event_ViewActivated();
    const auto again = std::dynamic_pointer_cast<Brander>(manager.CurrentBrander());
    ASSERT_TRUE(again);
    ASSERT_NE(again, shown) << "the brander was not read anew";
    ASSERT_EQ(again->Pages.size(), 1u) << "the removal was saved before it was read";
    ASSERT_TRUE(view->InPlannerMode());
    ASSERT_TRUE(History::CanUndo()) << "the step just made can no longer be undone";
    EXPECT_TRUE(Key("z", {Modifier::Control}));
    EXPECT_EQ(again->Pages.size(), 2u);
}

} // namespace
