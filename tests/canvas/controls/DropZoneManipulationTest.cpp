#include "ZoneControlFixture.h"
#include "model/page/PageWrite.h"
#include "support/PlacedOnCanvas.h"

#include "core/config/InstallationSettings.h"
#include "core/drawing/RenderSettings.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/WebBrowser.h"
#include "ui/minimenu/SubMenuButton.h"
#include "ui/minimenu/SubMenuPanel.h"

using namespace zonecontrolfixtures;
using testsupport::Placed;

namespace {

platform::Rect RectOf(const FRect& zone) {
    return {static_cast<int>(zone.Left()), static_cast<int>(zone.Top()), static_cast<int>(zone.Width()),
            static_cast<int>(zone.Height())};
}

// An image whose editor openings are counted instead of started.
class CountedImage : public Image {
public:
    CountedImage() : Image(PersistenceManager::Instance(), Guid()) {}
    void OpenEdit() override { ++opened; }
    int opened = 0;
};

} // namespace

// The zone (100, 60, 300, 240) has its bottom-right handle at (400, 300) and its left frame line
// at x 100, on the canvas.
TEST_F(ZoneControlTest, ACornerDragResizesTheZoneWithOneUndoStepTakenAtThePress) {
    const auto zone = AddZone();
    AddFrame(zone, {10, 10, 100, 80});
    Select(zone);
    History::Record();
    // Steps further apart than the history's merge time each could have taken a snapshot.
    Press(400, 300);
    pump.Clock().AdvanceMilliseconds(150);
    DragTo(420, 320);
    EXPECT_TRUE(RenderSettings::UseFastScaling());
    EXPECT_EQ(RectOf(*Placed(canvas, zone)), (platform::Rect{100, 60, 320, 260}));
    pump.Clock().AdvanceMilliseconds(150);
    DragTo(450, 340);
    Release(450, 340);
    EXPECT_FALSE(RenderSettings::UseFastScaling());
    EXPECT_EQ(RectOf(*Placed(canvas, zone)), (platform::Rect{100, 60, 350, 280}));
    EXPECT_EQ(History::SnapshotCount(), 1u);

    History::Undo();
    const auto restored = std::dynamic_pointer_cast<DropZone>(page->Children().at(0));
    ASSERT_NE(restored, nullptr);
    EXPECT_DOUBLE_EQ(restored->WidthPercent(), 0.3);
    EXPECT_DOUBLE_EQ(restored->HeightPercent(), 0.4);
}

TEST_F(ZoneControlTest, AFrameLineDragMovesTheZoneKeepingItsSize) {
    const auto zone = AddZone();
    Select(zone);
    pump.Clock().AdvanceMilliseconds(500);
    Press(100, 120);
    DragTo(130, 140);
    DragTo(150, 150);
    Release(150, 150);
    EXPECT_EQ(RectOf(*Placed(canvas, zone)), (platform::Rect{150, 90, 300, 240}));
    EXPECT_EQ(History::SnapshotCount(), 1u);
    EXPECT_FALSE(RenderSettings::UseFastScaling());
}

TEST_F(ZoneControlTest, TheReleaseRendersTheFramesAgainAndKeepsTheSpacingASnapLent) {
    const auto zone = AddZone();
    const auto frame = AddFrame(zone, {10, 10, 100, 80});
    Select(zone);
    Press(400, 300);
    DragTo(420, 320);
    Placed(canvas, frame)->SetImageCache(platform::Picture::Create(4, 4, 32));
    // As the canvas does when the last step snapped the zone beside another one.
    zone->SetTempImageBuffer(0.05, {});
    Release(420, 320);
    EXPECT_EQ(Placed(canvas, frame)->ImageCache(), nullptr);
    EXPECT_DOUBLE_EQ(zone->ImageBuffer(), 0.05);
    EXPECT_LT(zone->TempImageBuffer(), 0);
}

TEST_F(ZoneControlTest, ClosingTheControlInTheMiddleOfAResizeEndsQuickScaling) {
    const auto zone = AddZone();
    Select(zone);
    Press(400, 300);
    DragTo(420, 320);
    ASSERT_TRUE(RenderSettings::UseFastScaling());
    canvas->SetSelectedChild(nullptr);
    EXPECT_FALSE(RenderSettings::UseFastScaling());
}

TEST_F(ZoneControlTest, ADoubleClickOnTheFrameShrinksTheZoneToItsPictures) {
    const auto zone = AddZone();
    zone->SetOuterBufferHorizontal(0, {});
    zone->SetOuterBufferVertical(0, {});
    AddFrame(zone, {20, 30, 100, 80});
    AddFrame(zone, {140, 30, 100, 80});
    const auto control = Select(zone);
    pump.Clock().AdvanceMilliseconds(500);
    DoubleClick(100, 120);
    // The press of the double click took the snapshot, which holds the zone before the shrink.
    EXPECT_EQ(History::SnapshotCount(), 1u);
    EXPECT_EQ(RectOf(*Placed(canvas, zone)), (platform::Rect{120, 90, 220, 80}));
    EXPECT_TRUE(zone->Fill());
    EXPECT_EQ(control->Bounds(), (platform::Rect{113, 83, 234, 94}));
}

TEST_F(ZoneControlTest, ADoubleClickOnAnEmptyZoneRecordsAStepAndChangesNothing) {
    const auto zone = AddZone();
    Select(zone);
    pump.Clock().AdvanceMilliseconds(500);
    DoubleClick(100, 120);
    EXPECT_EQ(History::SnapshotCount(), 1u);
    EXPECT_EQ(RectOf(*Placed(canvas, zone)), (platform::Rect{100, 60, 300, 240}));
}

// --- Layering -----------------------------------------------------------------------------------

class LayeringTest : public ZoneControlTest {
protected:
    LayeringTest() {
        for (int i = 0; i < 3; ++i)
            zones.push_back(AddZone(0.1 + 0.2 * i, 0.1, 0.15, 0.3));
    }
    std::vector<std::shared_ptr<DropZone>> Order() const {
        std::vector<std::shared_ptr<DropZone>> order;
        for (const auto& item : page->Children())
            order.push_back(std::dynamic_pointer_cast<DropZone>(item));
        return order;
    }
    // Opens the layering panel from the control's layering button.
    std::shared_ptr<SubMenuPanel> OpenPanel(DropZoneControl& control) {
        control.BringToFront(*LayersButton(control));
        return control.DropDown();
    }
    static std::shared_ptr<MiniMenuButton> LayersButton(DropZoneControl& control) {
        return Buttons(*control.Menu()).at(3);
    }
    void Click(SubMenuPanel& panel, const char* caption) {
        for (const auto& button : panel.Buttons())
            if (button->Text() == caption) {
                pump.Clock().AdvanceMilliseconds(200);
                button->Action().Raise(*button);
                return;
            }
        FAIL() << caption;
    }

    std::vector<std::shared_ptr<DropZone>> zones;
};

TEST_F(LayeringTest, TheLayeringButtonOpensThePanelToItsLeftAndClosesItAgain) {
    const auto control = Select(zones[1]);
    const auto button = LayersButton(*control);
    const auto panel = OpenPanel(*control);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->IdString(), "Layering");
    std::vector<std::string> captions;
    for (const auto& entry : panel->Buttons())
        captions.push_back(entry->Text());
    EXPECT_EQ(captions,
              (std::vector<std::string>{"Move Forward", "Move Backward", "Move to Front", "Move to Back"}));
    EXPECT_GE(panel->Width(), 160);
    EXPECT_EQ(panel->Top(), button->Top());
    EXPECT_EQ(panel->Left(), button->Left() - panel->Width() - 10);
    EXPECT_EQ(panel->Parent(), control->Menu());

    control->BringToFront(*button);
    EXPECT_EQ(control->DropDown(), nullptr);
    EXPECT_TRUE(panel->Closed());
}

TEST_F(LayeringTest, TheCommandsMoveTheZoneInTheStackingOrderEachAnUndoStep) {
    const auto control = Select(zones[1]);
    auto panel = OpenPanel(*control);
    Click(*panel, "Move Forward");
    EXPECT_EQ(Order(), (std::vector{zones[0], zones[2], zones[1]}));
    EXPECT_EQ(control->DropDown(), panel);
    Click(*panel, "Move to Back");
    EXPECT_EQ(Order(), (std::vector{zones[1], zones[0], zones[2]}));
    EXPECT_EQ(control->DropDown(), nullptr);
    panel = OpenPanel(*control);
    Click(*panel, "Move to Front");
    EXPECT_EQ(Order(), (std::vector{zones[0], zones[2], zones[1]}));
    panel = OpenPanel(*control);
    Click(*panel, "Move Backward");
    EXPECT_EQ(Order(), (std::vector{zones[0], zones[1], zones[2]}));
    EXPECT_EQ(History::SnapshotCount(), 4u);
}

TEST_F(LayeringTest, AtTheEndsTheCommandsChangeAndRecordNothingButTheirPanelRule) {
    const auto control = Select(zones[2]);
    auto panel = OpenPanel(*control);
    Click(*panel, "Move Forward");
    EXPECT_EQ(control->DropDown(), panel);
    Click(*panel, "Move to Front");
    EXPECT_EQ(control->DropDown(), nullptr);
    EXPECT_EQ(Order(), zones);

    const auto back = Select(zones[0]);
    panel = OpenPanel(*back);
    Click(*panel, "Move Backward");
    EXPECT_EQ(back->DropDown(), nullptr);
    panel = OpenPanel(*back);
    Click(*panel, "Move to Back");
    EXPECT_EQ(back->DropDown(), nullptr);
    EXPECT_EQ(Order(), zones);
    EXPECT_EQ(History::SnapshotCount(), 0u);
}

TEST_F(LayeringTest, ACommandReachingAControlWhoseZoneHasGoneOnlyLogs) {
    const auto control = Select(zones[1]);
    auto panel = OpenPanel(*control);
    page->RemoveChild(page->Children()[1], {});
    zones.erase(zones.begin() + 1);
    const int logged = LinesContaining("NilObjectError test failed: HandledDZ");
    Click(*panel, "Move Forward");
    EXPECT_EQ(control->DropDown(), panel);
    Click(*panel, "Move Backward");
    EXPECT_EQ(control->DropDown(), nullptr);
    EXPECT_EQ(LinesContaining("NilObjectError test failed: HandledDZ"), logged + 2);
    EXPECT_EQ(History::SnapshotCount(), 0u);
}

// --- Delete, external edit, help ---------------------------------------------------------------

namespace {
bool gDestroyed = false;
bool gDestroyedBeforeDeleteReturned = false;

class WatchedZoneControl : public DropZoneControl {
public:
    using DropZoneControl::DropZoneControl;
    ~WatchedZoneControl() override { gDestroyed = true; }
    void Delete(MiniMenuButton& button) override {
        DropZoneControl::Delete(button);
        gDestroyedBeforeDeleteReturned = gDestroyed;
    }
};
} // namespace

TEST_F(ZoneControlTest, TheCloseButtonDeletesTheZoneAndTheControlOutlivesItsOwnCommand) {
    const auto zone = AddZone();
    CanvasItemControls::SetMaker(
        GlobalDefs::EnumCanvasItemType::DropZone, [](const std::shared_ptr<ICanvasItem>& item) {
            return std::make_shared<WatchedZoneControl>(std::dynamic_pointer_cast<DropZone>(item), nullptr);
        });
    gDestroyed = false;
    gDestroyedBeforeDeleteReturned = false;
    std::weak_ptr<DropZoneControl> control = Select(zone);
    auto close = Buttons(*control.lock()->Menu()).back();
    ASSERT_EQ(close->ToolTip(), DropZoneControl::kDeleteToolTip);

    close->Action().Raise(*close);
    EXPECT_FALSE(gDestroyedBeforeDeleteReturned);
    EXPECT_TRUE(page->Children().empty());
    EXPECT_EQ(canvas->SelectedChild(), nullptr);
    EXPECT_TRUE(control.expired());
    EXPECT_EQ(History::SnapshotCount(), 1u);
}

TEST_F(ZoneControlTest, EditExternallyOpensEachDistinctPictureOnce) {
    auto first = std::make_shared<CountedImage>();
    auto second = std::make_shared<CountedImage>();
    ProjectManager::Instance().ImageRecords().AddImage(first);
    ProjectManager::Instance().ImageRecords().AddImage(second);
    const auto zone = AddZone();
    AddFrame(zone, {0, 0, 50, 50}, first);
    AddFrame(zone, {60, 0, 50, 50}, second);
    AddFrame(zone, {120, 0, 50, 50}, first);
    Image::Services services;
    services.EditorPath = [] { return std::string("/usr/bin/editor"); };
    Image::SetServices(services);
    const auto control = Select(zone);
    control->EditExternally(*Buttons(*control->Menu()).at(2));
    EXPECT_EQ(first->opened, 1);
    EXPECT_EQ(second->opened, 1);

    // No editor chosen when asked at the first picture: the others are not opened.
    services.EditorPath = [] { return std::string(); };
    Image::SetServices(services);
    control->EditExternally(*Buttons(*control->Menu()).at(2));
    EXPECT_EQ(first->opened + second->opened, 3);
    Image::SetServices({});
}

TEST_F(ZoneControlTest, TheHelpButtonOpensTheTutorialsOfTheProductSite) {
    InstallationSettings::SetValueForTesting(DropZoneControl::kProductSiteSetting, "https://www.example.com");
    std::vector<std::string> opened;
    platform::SetURLHandlerForTesting([&](const std::string& url) { opened.push_back(url); });
    const auto control = Select(AddZone());
    const auto buttons = Buttons(*control->Menu());
    const auto help = buttons.at(buttons.size() - 2);
    ASSERT_EQ(help->ToolTip(), DropZoneControl::kDropZone2HelpToolTip);
    help->Action().Raise(*help);
    platform::SetURLHandlerForTesting(nullptr);
    EXPECT_EQ(opened, std::vector<std::string>{"https://www.example.com/v7-drop-zone-tutorials/"});
}
