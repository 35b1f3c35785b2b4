#include "album/designer/AlbumDesignerKeys.h"

#include "AlbumDesignerFixture.h"
#include "album/designer/AlbumDesignerCommands.h"
#include "canvas/controls/ImageFrameControl.h"
#include "core/events/EventId.h"
#include "model/page/PageWrite.h"
#include "persistence/settings/SettingsManager.h"
#include "support/FreshAppDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace designerfixtures;
using Modifier = GlobalDefs::EnumKeyboardModifier;
using Mods = std::vector<Modifier>;

// The view's commands, recorded by name.
class FakeDesigner : public AlbumDesignerCommands {
public:
    std::shared_ptr<OrvixCanvas> CommandCanvas() const override { return canvas; }
    std::shared_ptr<GenericPlannerView> CommandPlanner() const override { return planner; }
    void TogglePlanner(bool toPlanner) override { calls.push_back(toPlanner ? "Planner" : "Toggle"); }
    void DuplicateDropZone() override { calls.push_back("DuplicateDropZone"); }
    void DuplicateSpread() override { calls.push_back("DuplicateSpread"); }
    void LayoutPage(GlobalDefs::EnumPageLayoutPreset preset) override {
        calls.push_back("Layout " + std::to_string(static_cast<int>(preset)));
    }
    void PreviousPage() override { calls.push_back("Previous"); }
    void NextPage() override { calls.push_back("Next"); }
    void AnnounceDisplaySwitch(std::int32_t eventId) override {
        calls.push_back("Announce " + std::to_string(eventId));
    }

    std::shared_ptr<OrvixCanvas> canvas;
    std::shared_ptr<GenericPlannerView> planner;
    std::vector<std::string> calls;
};

class AlbumDesignerKeysTest : public AlbumDesignerTest {
protected:
    AlbumDesignerKeysTest() {
        view.canvas = canvas;
        view.planner = planner;
        ShowSpreads(3);
        ShowOnCanvas(album->Pages[0]);
        Designing();
    }

    void Designing() {
        canvas->SetVisible(true);
        planner->SetVisible(false);
    }
    void Planning() {
        canvas->SetVisible(false);
        planner->SetVisible(true);
    }
    bool Press(const std::string& key, Mods modifiers = {}) {
        clock->AdvanceMilliseconds(200);
        return keys.KeyDown(KeyEvent{key, std::move(modifiers)});
    }
    // A zone of two photographs with its first frame selected as well.
    std::shared_ptr<ImageFrame> SelectFrame() {
        const auto zone = SelectZone({Landscape(), Portrait()}, 0.1, 0.1);
        canvas->SetSelectedImage(zone->ImageFrames()[0]);
        return zone->ImageFrames()[0];
    }

    FakeDesigner view;
    AlbumDesignerKeys keys{view, SettingsManager::Instance()};
};

const std::string kBackspace(1, '\x08');
const std::string kDelete(1, '\x7f');
const std::string kLeft(1, '\x1c');
const std::string kRight(1, '\x1d');
const std::string kUp(1, '\x1e');
const std::string kDown(1, '\x1f');

TEST_F(AlbumDesignerKeysTest, KeysThatCallTheViewsCommands) {
    struct Case {
        std::string key;
        Mods modifiers;
        bool planner;
        std::vector<std::string> calls;
        bool handled;
    };
    const std::vector<Case> cases{
        {"y", {}, false, {}, false},
        {"\x1a", {}, false, {}, false},
        {"v", {}, false, {"Toggle"}, true},
        {"V", {}, true, {"Toggle"}, true},
        {"d", {}, false, {"DuplicateDropZone"}, true},
        {"D", {Modifier::Shift}, true, {"DuplicateSpread"}, true},
        {"d", {}, true, {}, true},
        {"-", {}, false, {"Layout 6"}, true},
        {"_", {}, true, {"Layout 6"}, true},
        {"=", {}, false, {"Layout 9"}, true},
        {"+", {}, true, {"Layout 9"}, true},
        {"1", {}, false, {"Layout 0"}, true},
        {"1", {Modifier::Command}, false, {}, true},               // no frame to zoom: no layout either
        {"5", {Modifier::Alt, Modifier::Option}, false, {}, true}, // no zone
        {kLeft, {}, false, {"Previous"}, true},
        {kRight, {Modifier::Alt, Modifier::Option}, false, {"Next"}, true}, // no frame to nudge
        {kUp, {}, false, {}, false},
        {"e", {}, false, {}, false},
        {"q", {}, false, {}, false},
    };
    for (const auto& c : cases) {
        view.calls.clear();
        c.planner ? Planning() : Designing();
        EXPECT_EQ(Press(c.key, c.modifiers), c.handled) << c.key;
        EXPECT_EQ(view.calls, c.calls) << c.key;
    }
}

TEST_F(AlbumDesignerKeysTest, DigitsAndTheirOptionCharactersLayOutByTheirPreset) {
    const std::vector<std::pair<std::vector<std::string>, int>> digits{
        {{"1", "\u00A1"}, 0},  {{"2", "\u2122"}, 1},  {{"3", "\u00A3"}, 5}, {{"4", "\u00A2"}, 4},
        {{"5", "\u221E"}, 10}, {{"6", "\u00A7"}, 11}, {{"7", "\u00B6"}, 3}, {{"8", "\u2022"}, 2},
        {{"9", "\u00AA"}, 7},  {{"0", "\u00BA"}, 8},
    };
    for (const auto& [characters, preset] : digits)
        for (const auto& character : characters) {
            view.calls.clear();
            EXPECT_TRUE(Press(character));
            EXPECT_EQ(view.calls, std::vector<std::string>{"Layout " + std::to_string(preset)}) << character;
        }
}

TEST_F(AlbumDesignerKeysTest, CommandDigitsZoomTheFrameAndAltDigitsSetTheZonesOpacity) {
    const auto frame = SelectFrame();
    const auto zone = frame->ParentDZ();
    EXPECT_TRUE(Press("3", {Modifier::Command}));
    EXPECT_DOUBLE_EQ(frame->Scale(), 1.3);
    EXPECT_TRUE(Press("0", {Modifier::Control}));
    EXPECT_DOUBLE_EQ(frame->Scale(), 1.0);
    EXPECT_EQ(History::SnapshotCount(), 1u);
    EXPECT_TRUE(Press("\u221E", {Modifier::Alt, Modifier::Option}));
    EXPECT_DOUBLE_EQ(zone->Opacity(), 0.5);
    EXPECT_TRUE(Press("0", {Modifier::Alt}));
    EXPECT_DOUBLE_EQ(zone->Opacity(), 1.0);
    EXPECT_EQ(History::SnapshotCount(), 2u);
    EXPECT_TRUE(view.calls.empty());

    // With only the zone selected the run of opacity steps is still one undo step.
    canvas->SetSelectedImage(nullptr);
    EXPECT_TRUE(Press("2", {Modifier::Alt}));
    EXPECT_TRUE(Press("4", {Modifier::Alt}));
    EXPECT_DOUBLE_EQ(zone->Opacity(), 0.4);
    EXPECT_EQ(History::SnapshotCount(), 3u);
}

TEST_F(AlbumDesignerKeysTest, ZoneKeysShuffleFillAndSetTheRatio) {
    const auto zone = SelectZone({Landscape(), Portrait(), Landscape(), Portrait()}, 0.1, 0.1, 0.6, 0.6);
    const auto images = ImagesOf(*zone);
    EXPECT_TRUE(Press("f"));
    EXPECT_TRUE(zone->Fill());
    EXPECT_TRUE(Press("F"));
    EXPECT_FALSE(zone->Fill());

    auto shuffled = images;
    for (int i = 0; i < 10 && shuffled == images; ++i) {
        EXPECT_TRUE(Press("s"));
        shuffled = ImagesOf(*zone);
    }
    EXPECT_NE(shuffled, images);
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), images.begin()));

    struct Ratio {
        std::string key;
        GlobalDefs::EnumAspectRatio before;
        bool handled;
        GlobalDefs::EnumAspectRatio after;
    };
    using R = GlobalDefs::EnumAspectRatio;
    for (const auto& c :
         {Ratio{"z", R::Original, true, R::ThreeTwo}, Ratio{"Z", R::ThreeTwo, true, R::ThreeTwo},
          Ratio{"x", R::ThreeTwo, true, R::Square}, Ratio{"X", R::Square, false, R::Square},
          Ratio{"c", R::Square, true, R::Original}, Ratio{"C", R::Original, false, R::Original}}) {
        zone->SetAspectRatio(c.before, {});
        const auto before = History::SnapshotCount();
        EXPECT_EQ(Press(c.key), c.handled) << c.key;
        EXPECT_EQ(zone->AspectRatio(), c.after) << c.key;
        EXPECT_EQ(History::SnapshotCount(), before + (c.before != c.after ? 1 : 0)) << c.key;
    }

    canvas->DeselectAll();
    for (const auto* key : {"s", "f", "z", "x", "c", "/", "[", "]", ",", "."})
        EXPECT_FALSE(Press(key)) << key;
}

TEST_F(AlbumDesignerKeysTest, BracketsRestackAndPunctuationAligns) {
    const auto back = SelectZone({Landscape()}, 0.1, 0.1, 0.2, 0.2);
    const auto front = SelectZone({Portrait()}, 0.5, 0.5, 0.2, 0.2);
    auto& items = canvas->Page()->Children();
    EXPECT_TRUE(Press("]"));
    EXPECT_EQ(items.front(), front);
    EXPECT_TRUE(Press("{"));
    EXPECT_EQ(items.back(), front);

    canvas->SetSelectedChild(back);
    // Where the canvas places the zone.
    const auto at = [&] { return canvas->Items().Placing(back)->GetPosition(); };
    const auto start = at();
    EXPECT_TRUE(Press(","));
    EXPECT_LT(at().X, start.X);
    EXPECT_TRUE(Press("/"));
    EXPECT_GT(at().X, start.X - 1);
}

TEST_F(AlbumDesignerKeysTest, ShiftCommaTiltsInOneUndoStepAndStopsAtNinety) {
    const auto frame = SelectFrame();
    canvas->SetImageControls(std::make_shared<ImageFrameControl>(frame));
    frame->SetTilt(-89.7, {});
    EXPECT_TRUE(Press(",", {Modifier::Shift}));
    EXPECT_NEAR(frame->Tilt(), -89.9, 1e-9);
    EXPECT_TRUE(Press("<", {Modifier::Shift}));
    EXPECT_TRUE(Press(",", {Modifier::Command}));
    EXPECT_DOUBLE_EQ(frame->Tilt(), -90);
    EXPECT_TRUE(Press(">", {Modifier::Shift}));
    EXPECT_NEAR(frame->Tilt(), -89.8, 1e-9);
    EXPECT_EQ(History::SnapshotCount(), 1u);
}

TEST_F(AlbumDesignerKeysTest, ArrowsNudgeItemsPicturesAndSpacing) {
    const auto frame = SelectFrame();
    const auto zone = frame->ParentDZ();
    zone->SetLeftSnap(GlobalDefs::EnumGuideType(1), {});
    zone->SetTopSnap(GlobalDefs::EnumGuideType(3), {});
    const auto start = canvas->Items().Placing(zone)->GetPosition();
    EXPECT_TRUE(Press(kRight, {Modifier::Command}));
    EXPECT_TRUE(Press(kRight, {Modifier::Control}));
    EXPECT_EQ(canvas->Items().Placing(zone)->GetPosition().X, start.X + 2);
    EXPECT_EQ(zone->LeftSnap(), GlobalDefs::EnumGuideType::None);
    EXPECT_EQ(zone->TopSnap(), GlobalDefs::EnumGuideType(3));
    EXPECT_EQ(History::SnapshotCount(), 1u);

    EXPECT_TRUE(Press(kUp, {Modifier::Alt, Modifier::Option}));
    EXPECT_TRUE(Press(kUp, {Modifier::Alt, Modifier::Option}));
    EXPECT_EQ(canvas->Items().Placing(frame)->ShiftCenterX(), 0);
    EXPECT_EQ(canvas->Items().Placing(frame)->ShiftCenterY(), 0);
    EXPECT_EQ(History::SnapshotCount(), 2u);

    canvas->SetSelectedImage(nullptr);
    zone->SetImageBuffer(0.001, {});
    EXPECT_TRUE(Press(kDown));
    EXPECT_DOUBLE_EQ(zone->ImageBuffer(), 0);
    zone->SetImageBuffer(0.4, {});
    EXPECT_TRUE(Press(kUp, {Modifier::Alt, Modifier::Option}));
    EXPECT_DOUBLE_EQ(zone->ImageBuffer(), 0.4);
    zone->SetImageBuffer(0.1, {});
    EXPECT_TRUE(Press(kUp));
    EXPECT_NEAR(zone->ImageBuffer(), 0.102, 1e-12);
}

TEST_F(AlbumDesignerKeysTest, PlannerArrowsMoveTheSelectionWithoutWrapping) {
    Planning();
    planner->SetSelectedPageIndex(0);
    EXPECT_TRUE(Press(kLeft));
    EXPECT_EQ(planner->SelectedPageIndex(), 0);
    const int last = static_cast<int>(planner->Pages().size()) - 1;
    for (int i = 0; i < last + 2; ++i)
        EXPECT_TRUE(Press(kRight));
    EXPECT_EQ(planner->SelectedPageIndex(), last);
    EXPECT_FALSE(Press(kUp));
    EXPECT_FALSE(Press(kDown));
    EXPECT_TRUE(view.calls.empty());
}

TEST_F(AlbumDesignerKeysTest, BackspaceDeletesTheSelectedFrameOnlyOnTheShownCanvas) {
    const auto frame = SelectFrame();
    const auto zone = frame->ParentDZ();
    Planning();
    EXPECT_FALSE(Press(kBackspace));
    EXPECT_EQ(zone->ImageFrames().size(), 2u);
    Designing();
    canvas->SetSelectedImage(nullptr);
    EXPECT_FALSE(Press(kDelete));
    EXPECT_EQ(zone->ImageFrames().size(), 2u);
    canvas->SetSelectedImage(frame);
    EXPECT_TRUE(Press(kBackspace));
    EXPECT_EQ(zone->ImageFrames().size(), 1u);
    EXPECT_EQ(History::SnapshotCount(), 1u);
}

TEST_F(AlbumDesignerKeysTest, SpaceFlipsTheCanvasPageOrThePlannersSpread) {
    const auto zone = SelectZone({Landscape()}, 0.1, 0.1, 0.3, 0.3);
    EXPECT_TRUE(Press(" "));
    EXPECT_NEAR(zone->LeftPercent(), 0.6, 1e-9);
    EXPECT_FALSE(canvas->SelectedChild());

    Planning();
    const auto other = AddZone(*album->Pages[2], {Landscape()}, 0.0, 0.0, 0.5, 1.0);
    planner->SetSelectedPageIndex(2);
    EXPECT_TRUE(Press(" "));
    EXPECT_NEAR(other->LeftPercent(), 0.5, 1e-9);
    planner->SetSelectedPageIndex(-1);
    EXPECT_FALSE(Press(" "));
}

TEST_F(AlbumDesignerKeysTest, GuidesAndWarningsSwitch) {
    const bool guides = canvas->ShowGuides();
    EXPECT_TRUE(Press("g"));
    EXPECT_NE(canvas->ShowGuides(), guides);

    // The preferences live in the application database of the test's home.
    testsupport::FreshAppDatabase database;
    SettingsManager::ResetForTesting();
    auto& settings = SettingsManager::Instance();
    AlbumDesignerKeys onSettings{view, settings};
    EXPECT_TRUE(onSettings.KeyDown(KeyEvent{"W", {}}));
    EXPECT_TRUE(onSettings.KeyDown(KeyEvent{"w", {}}));
    EXPECT_FALSE(settings.GetPreference("HideWarnings").ToBoolean());
    EXPECT_EQ(view.calls,
              (std::vector<std::string>{"Announce " + std::to_string(EventIds::kWarningsToggled),
                                        "Announce " + std::to_string(EventIds::kWarningsToggled)}));
}

TEST_F(AlbumDesignerKeysTest, EditKeyNeedsTheCanvasAndAPressOnTheBackgroundDeselects) {
    SelectFrame();
    Planning();
    EXPECT_FALSE(Press("e"));
    Designing();
    EXPECT_TRUE(keys.MouseDown());
    EXPECT_FALSE(canvas->SelectedChild());
    EXPECT_FALSE(canvas->SelectedImage());
}

} // namespace
