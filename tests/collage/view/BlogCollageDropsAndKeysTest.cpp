// Photographs dropped on the blog collage view and on its canvas, within the limit of fifteen a
// collage, and the collage's keyboard.
#include "BlogCollageViewFixture.h"

#include "canvas/controls/DropZoneControl.h"
#include "canvas/controls/ImageFrameControl.h"
#include "images/browser/FilmStrip.h"
#include "images/grid/ImageGridControl.h"
#include "model/catalogue/ImageMetaController.h"
#include "model/page/PageWrite.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/SurfaceHost.h"
#include "support/FreshAppDatabase.h"
#include "support/GridClicks.h"
#include "support/WidgetTestSupport.h"
#include "ui/minimenu/MiniMenu.h"
#include "ui/minimenu/SliderFieldMenuItems.h"
#include "ui/minimenu/SubMenuPanel.h"

#include <gtest/gtest.h>

using namespace viewfixtures;
using Modifier = GlobalDefs::EnumKeyboardModifier;

namespace {

class BlogCollageDropsTest : public BlogCollageViewTest {};

TEST_F(BlogCollageDropsTest, PhotographsDroppedOnAnEmptyCollageStartItAndTellTheProject) {
    OpenView(1);
    const auto photos = ShownPhotos(4);
    EXPECT_TRUE(DropOnView(photos));
    const auto zone = collage->Pages[0]->DZ();
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->LineStyle(), GlobalDefs::EnumLineStyles::Rows);
    EXPECT_EQ(zone->LeftPercent(), 0);
    EXPECT_EQ(zone->WidthPercent(), 1);
    EXPECT_EQ(ImagesOf(*zone), photos);
    EXPECT_TRUE(view->Canvas()->Visible());
    EXPECT_TRUE(view->DropZoneControls());
    EXPECT_EQ(payload->DropResult(), DragPayload::Result::Copied);
    EXPECT_EQ(Fired(EventIds::kImageRefsChanged), 1);
    EXPECT_EQ(History::SnapshotCount(), 1u);

    // Another program's drag is not taken.
    platform::DragItem text;
    text.SetText("Some text");
    EXPECT_FALSE(view->Event_DropObject({text, platform::DragAction::Copy, nullptr}));
}

// The keyboard's drop: photographs chosen in the film strip, by clicks or by the keys, go into the
// collage on Return pressed in the strip, every one chosen and in the strip's order, through the
// window's own keys; no Return pressed elsewhere puts any in.
TEST_F(BlogCollageDropsTest, ReturnInTheFilmStripPutsEveryChosenPhotographInTheCollageInTheStripsOrder) {
    OpenView(1);
    const auto photos = ShownPhotos(4);
    view->ImageWell()->SetImages(photos);
    auto& grid = *view->ImageWell()->Grid();
    const std::string kReturn(1, platform::KeyCodes::kReturn);
    const auto placed = [this] {
        const auto zone = collage->Pages[0]->DZ();
        auto images = zone ? ImagesOf(*zone) : Images{};
        if (zone)
            collage->Pages[0]->RemoveChild(collage->Pages[0]->Children().front(), {});
        return images;
    };

    ASSERT_TRUE(testsupport::ClickPhotograph(grid, photos[0]));
    grid.SetHasFocus(false);
    root->Event_KeyDown({kReturn, {}});
    EXPECT_EQ(collage->Pages[0]->DZ(), nullptr) << "Return away from the film strip filled the collage";

    ASSERT_TRUE(testsupport::ClickPhotograph(grid, photos[3]));
    ASSERT_TRUE(testsupport::ClickPhotograph(grid, photos[1], {.Shift = true}));
    EXPECT_TRUE(root->Event_KeyDown({kReturn, {}}));
    EXPECT_EQ(placed(), (Images{photos[1], photos[2], photos[3]}));
    EXPECT_TRUE(view->Canvas()->Visible());
    EXPECT_EQ(Fired(EventIds::kImageRefsChanged), 1);

    ASSERT_TRUE(testsupport::ClickPhotograph(grid, photos[2]));
    EXPECT_TRUE(root->Event_KeyDown({"a", {.Command = true}}));
    EXPECT_TRUE(root->Event_KeyDown({kReturn, {}}));
    EXPECT_EQ(placed(), photos);
}

TEST_F(BlogCollageDropsTest, ADropPastTheLimitAsksForTheFirstThatFitAndACancelLeavesNoZone) {
    OpenView(1);
    dialogs->QueueAnswer(1); // Cancel
    EXPECT_TRUE(DropOnView(ShownPhotos(16)));
    ASSERT_EQ(dialogs->ShownDialogs().size(), 1u);
    EXPECT_NE(dialogs->ShownDialogs()[0].message.find("the first 15 images"), std::string::npos);
    EXPECT_EQ(collage->Pages[0]->DZ(), nullptr) << "the cancelled drop made no zone";
    EXPECT_TRUE(collage->Pages[0]->Children().empty());
    EXPECT_FALSE(view->Canvas()->Visible());
    EXPECT_EQ(payload->DropResult(), DragPayload::Result::NotTaken);
    EXPECT_EQ(Fired(EventIds::kImageRefsChanged), 0);
    EXPECT_EQ(History::SnapshotCount(), 0u);

    const auto photos = ShownPhotos(16);
    dialogs->QueueAnswer(0); // Add Images
    EXPECT_TRUE(DropOnView(photos));
    const auto zone = collage->Pages[0]->DZ();
    ASSERT_TRUE(zone);
    EXPECT_EQ(ImagesOf(*zone), Images(photos.begin(), photos.begin() + 15));
}

TEST_F(BlogCollageDropsTest, AFullCollageRefusesADropWithoutAnUndoStepAndAnswersNotTaken) {
    OpenView(1, 1, 15);
    Later();
    const auto before = History::SnapshotCount();
    EXPECT_TRUE(DropOnView(ShownPhotos(2)));
    ASSERT_EQ(dialogs->ShownDialogs().size(), 1u);
    EXPECT_EQ(dialogs->ShownDialogs()[0].message, CollageCanvas::kCollageImageMaxAcheived);
    EXPECT_EQ(collage->Pages[0]->DZ()->ImageFrames().size(), 15u);
    EXPECT_EQ(History::SnapshotCount(), before);
    EXPECT_EQ(payload->DropResult(), DragPayload::Result::NotTaken);
    EXPECT_EQ(Fired(EventIds::kImageRefsChanged), 0);
}

TEST_F(BlogCollageDropsTest, TheCanvasAddsWithinTheLimitAskingOnlyWhenItIsPassed) {
    struct Case {
        int frames;
        int dropped;
        int answer; // -1: no question expected
        std::size_t after;
        bool result;
    };
    for (const auto& c : {Case{0, 15, -1, 15, true}, Case{0, 16, 0, 15, true}, Case{10, 8, 0, 15, true},
                          Case{10, 8, 1, 10, false}, Case{14, 1, -1, 15, true}, Case{14, 2, 0, 15, true},
                          Case{16, 3, -1, 16, false}, Case{3, 0, -1, 3, true}}) {
        const auto canvas = std::make_shared<CollageCanvas>();
        const auto page = std::make_shared<CollagePage>(PersistenceManager::Instance(), Guid{});
        canvas->SetPage(page);
        const auto zone = FillPage(*page, Photos(c.frames));
        const auto shown = dialogs->ShownDialogs().size();
        if (c.answer >= 0)
            dialogs->QueueAnswer(c.answer);
        const auto photos = Photos(c.dropped);
        EXPECT_EQ(canvas->AddImagesToDZ(zone, photos).Made, c.result) << c.frames << " + " << c.dropped;
        EXPECT_EQ(zone->ImageFrames().size(), c.after) << c.frames << " + " << c.dropped;
        const bool asked = dialogs->ShownDialogs().size() > shown;
        EXPECT_EQ(asked, c.answer >= 0 || c.frames >= 15) << c.frames << " + " << c.dropped;
        if (c.after > static_cast<std::size_t>(c.frames)) {
            EXPECT_EQ(zone->ImageFrames()[static_cast<std::size_t>(c.frames)]->GetImage(), photos.front());
        }
    }
    EXPECT_NE(dialogs->ShownDialogs()[1].message.find("the first 5 images"), std::string::npos);
    CollagePage full(PersistenceManager::Instance(), Guid{});
    const auto canvas = std::make_shared<CollageCanvas>();
    EXPECT_TRUE(canvas->ValidateCanInsertIntoDZ(FillPage(full, Photos(14))));
    EXPECT_FALSE(canvas->ValidateCanInsertIntoDZ(FillPage(full, Photos(15))));
}

class BlogCollageKeysTest : public BlogCollageViewTest {
protected:
    // The first frame of the collage shown, selected on the canvas.
    std::shared_ptr<ImageFrame> SelectFirstFrame() {
        const auto frame = collage->Pages[0]->DZ()->ImageFrames().front();
        view->Canvas()->SetSelectedImage(frame);
        return frame;
    }
};

TEST_F(BlogCollageKeysTest, CommandZUndoesCommandShiftZAndCommandYRedoAndAPlainYIsNotTaken) {
    OpenView(1, 1);
    const auto frames = [this] { return collage->Pages[0]->DZ()->ImageFrames().size(); };
    History::Record();
    const auto zone = collage->Pages[0]->DZ();
    zone->SetImageFrames({zone->ImageFrames().begin(), zone->ImageFrames().end() - 1}, {});
    Later();
    EXPECT_TRUE(Key("z", {Modifier::Command}));
    EXPECT_EQ(frames(), 4u);
    EXPECT_TRUE(Key("Z", {Modifier::Shift, Modifier::Command}));
    EXPECT_EQ(frames(), 3u);
    EXPECT_TRUE(Key("z", {Modifier::Control}));
    EXPECT_EQ(frames(), 4u);
    EXPECT_TRUE(Key("y", {Modifier::Command}));
    EXPECT_EQ(frames(), 3u);
    EXPECT_FALSE(Key("y"));
}

TEST_F(BlogCollageKeysTest, DigitsSetZoomAndOpacityOfTheSelectedFrameOneStepARun) {
    OpenView(1, 1);
    EXPECT_TRUE(Key("3")) << "taken with nothing to do";
    EXPECT_TRUE(Key("3", {Modifier::Command})) << "no frame selected";
    const auto frame = SelectFirstFrame();
    Later();
    const auto before = History::SnapshotCount();
    EXPECT_TRUE(Key("3", {Modifier::Command}));
    Later();
    EXPECT_TRUE(Key("4", {Modifier::Command}));
    EXPECT_DOUBLE_EQ(frame->Scale(), 1.4);
    EXPECT_EQ(History::SnapshotCount(), before + 1) << "one value of one frame: one step";
    Later();
    EXPECT_TRUE(Key("\u00A1", {Modifier::Alt}));
    EXPECT_DOUBLE_EQ(frame->Opacity(), 0.1);
    EXPECT_EQ(History::SnapshotCount(), before + 2);
    EXPECT_TRUE(Key("0", {Modifier::Alt, Modifier::Command}));
    EXPECT_DOUBLE_EQ(frame->Scale(), 1.0) << "Command wins over Alt";
    EXPECT_DOUBLE_EQ(frame->Opacity(), 0.1);
}

TEST_F(BlogCollageKeysTest, ShapeKeysChangeTheFramesOnlyWhenTheShapeIsNew) {
    OpenView(1, 1);
    const auto zone = collage->Pages[0]->DZ();
    EXPECT_TRUE(Key("z"));
    EXPECT_EQ(zone->AspectRatio(), GlobalDefs::EnumAspectRatio::ThreeTwo);
    Later();
    const auto steps = History::SnapshotCount();
    EXPECT_TRUE(Key("z")) << "already 3:2: taken all the same";
    EXPECT_EQ(History::SnapshotCount(), steps);
    EXPECT_TRUE(Key("x"));
    EXPECT_FALSE(Key("x")) << "already 1:1";
    EXPECT_TRUE(Key("c"));
    EXPECT_FALSE(Key("C"));
    EXPECT_EQ(zone->AspectRatio(), GlobalDefs::EnumAspectRatio::Original);
}

TEST_F(BlogCollageKeysTest, ArrowsStepThroughCollagesChangeTheSpacingWithinItsBoundsOrNudgeThePhotograph) {
    OpenView(3, 1);
    const auto zone = collage->Pages[0]->DZ();
    // Without a look: a look's styling gives the zone the look's spacing at every update.
    collage->Pages[0]->SetLook(nullptr);
    zone->SetImageBuffer(0.399, {});
    EXPECT_TRUE(Key(std::string(1, char(30))));
    EXPECT_DOUBLE_EQ(zone->ImageBuffer(), 0.4);
    EXPECT_TRUE(Key(std::string(1, char(30))));
    EXPECT_DOUBLE_EQ(zone->ImageBuffer(), 0.4);
    zone->SetImageBuffer(0.001, {});
    EXPECT_TRUE(Key(std::string(1, char(31))));
    EXPECT_DOUBLE_EQ(zone->ImageBuffer(), 0);

    // Alt with a frame nudges its photograph; without one the arrow steps.
    const auto frame = SelectFirstFrame();
    EXPECT_TRUE(Key(std::string(1, char(28)), {Modifier::Alt}));
    EXPECT_EQ(view->PageNumber()->Text(), "1");
    EXPECT_EQ(view->Canvas()->Items().Placing(frame)->ShiftCenterX(), 0)
        << "folded into the crop centre at once";
    EXPECT_TRUE(Key(std::string(1, char(28))));
    EXPECT_EQ(view->PageNumber()->Text(), "3");
    ASSERT_FALSE(view->Canvas()->Visible()) << "the third collage is empty";
    EXPECT_FALSE(Key(std::string(1, char(31)))) << "no spacing to change on an empty collage";
    EXPECT_TRUE(Key(std::string(1, char(29))));
    EXPECT_EQ(view->PageNumber()->Text(), "1");
}

TEST_F(BlogCollageKeysTest, TiltNeedsTheFrameControlsAndStaysWithinNinetyDegrees) {
    OpenView(1, 1);
    EXPECT_FALSE(Key(",", {Modifier::Command})) << "no frame selected";
    const auto frame = SelectFirstFrame();
    view->Canvas()->SetImageControls(std::make_shared<ImageFrameControl>(frame));
    EXPECT_FALSE(Key(",")) << "no Command, Control or Shift";
    frame->SetTilt(-89.9, {});
    EXPECT_TRUE(Key(",", {Modifier::Shift}));
    EXPECT_DOUBLE_EQ(frame->Tilt(), -90);
    EXPECT_TRUE(Key("<", {Modifier::Shift}));
    EXPECT_DOUBLE_EQ(frame->Tilt(), -90);
    EXPECT_TRUE(Key(".", {Modifier::Command}));
    EXPECT_NEAR(frame->Tilt(), -89.8, 1e-9);
}

TEST_F(BlogCollageKeysTest, DeleteTakesTheSelectedFrameAndNTogglesTheFileNamesEvenWithoutACollage) {
    // The preferences live in the application database of the test's home, which the view's
    // session names from the start.
    testsupport::FreshAppDatabase database;
    SettingsManager::ResetForTesting();
    auto& settings = SettingsManager::Instance();
    view = MakeView();
    OpenView(1, 1);
    EXPECT_FALSE(Key(std::string(1, char(127)))) << "nothing selected";
    SelectFirstFrame();
    EXPECT_TRUE(Key(std::string(1, char(8))));
    EXPECT_EQ(collage->Pages[0]->DZ()->ImageFrames().size(), 3u);

    const auto shown = [&] {
        const auto stored = settings.GetPreference("ViewFileNames");
        return !stored.IsNil() && stored.ToBoolean();
    };
    const bool before = shown();
    EXPECT_TRUE(Key("n"));
    EXPECT_NE(shown(), before);
    EXPECT_TRUE(Key("N"));
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(Fired(EventIds::kFileNamesToggled), 2);
    EXPECT_FALSE(Key("q"));
    view->Close();
    view = nullptr;
}

// The arrows as a photographer presses them, through the window, on a collage as the program
// makes it (with its look, which styles the zone at every paint): up and down change the spacing
// that shows, after a photograph of the film strip was pressed and the collage clicked.
TEST_F(BlogCollageKeysTest, UpAndDownChangeTheSpacingThatShows) {
    OpenView(1, 1);
    const auto zone = collage->Pages[0]->DZ();
    ASSERT_TRUE(collage->Pages[0]->Look());
    const auto click = [&](platform::Point at) {
        root->Event_MouseDown(at, false);
        root->Event_MouseUp(at);
    };
    const auto canvas = view->Canvas();
    click({20, 880});
    click({canvas->AbsoluteLeft() + canvas->Width() / 2, canvas->AbsoluteTop() + canvas->Height() / 2});
    root->FlatUI()->PrepareToPaint();
    const double before = zone->ImageBuffer();
    for (int press = 0; press < 3; ++press)
        EXPECT_TRUE(root->Event_KeyDown({std::string(1, char(30)), {}}));
    root->FlatUI()->PrepareToPaint();
    EXPECT_NEAR(zone->ImageBuffer(), before + 3 * 0.002, 1e-9);
    EXPECT_TRUE(root->Event_KeyDown({std::string(1, char(31)), {}}));
    root->FlatUI()->PrepareToPaint();
    EXPECT_NEAR(zone->ImageBuffer(), before + 2 * 0.002, 1e-9);
}

// The collage's Style panel worked as a photographer works it, with presses and keys through the
// window: a spacing typed into its box is kept when the panel closes, whether a click on the
// collage, on the film strip or Escape closes it, as Tab would keep it; and the panel opens again
// at the next press of its button.
TEST_F(BlogCollageKeysTest, ASpacingTypedIntoTheStylePanelIsKeptHoweverThePanelCloses) {
    OpenView(1, 1);
    const auto zone = collage->Pages[0]->DZ();
    const auto controls = ObjectsOfType<DropZoneControl>(*root->FlatUI());
    ASSERT_EQ(controls.size(), 1u);
    const auto& control = controls.front();
    const auto styleButton = control->Menu()->Children().back();
    const auto centre = [](const FlatUIObject& o) {
        return platform::Point{o.AbsoluteLeft() + o.Width() / 2, o.AbsoluteTop() + o.Height() / 2};
    };
    const auto click = [&](platform::Point at) {
        root->Event_MouseDown(at, false);
        root->Event_MouseUp(at);
    };
    struct Case {
        const char* how;
        std::string typed;
        std::function<void()> close;
    };
    const Case cases[] = {
        {"a click on the collage", "25", [&] { click(centre(*view->Canvas())); }},
        {"a click on the film strip", "12",
         [&] {
             click({20, 880});
         }},
        {"Escape", "40",
         [&] {
             EXPECT_TRUE(root->Event_KeyDown({"\x1b", {}}));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        click(centre(*styleButton));
        const auto panel = control->DropDown();
        ASSERT_TRUE(panel) << "the Style panel opened at one press";
        const auto spacing = ObjectsOfType<SpacingMenuItem>(*panel);
        ASSERT_EQ(spacing.size(), 1u);
        const auto& field = spacing.front()->TextField();
        click(centre(*field));
        field->SelectAll();
        for (const char key : c.typed)
            root->Event_KeyDown({std::string(1, key), {}});
        c.close();
        EXPECT_TRUE(panel->Closed());
        EXPECT_FALSE(control->DropDown());
        EXPECT_DOUBLE_EQ(zone->ImageBuffer(), std::stod(c.typed) / 1000);
    }
}
} // namespace
