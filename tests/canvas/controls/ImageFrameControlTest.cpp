#include "ZoneControlFixture.h"
#include "model/page/PageWrite.h"
#include "support/PlacedOnCanvas.h"

#include "canvas/controls/ContrastPreference.h"
#include "canvas/controls/ImageFrameControl.h"
#include "core/events/EventId.h"
#include "model/project/ProjectEvents.h"
#include "persistence/settings/SettingsHooks.h"
#include "platform/Desktop.h"
#include "support/RecordingGraphicsContext.h"
#include "ui/minimenu/MiniMenuSlider.h"
#include "ui/minimenu/SliderFieldMenuItems.h"
#include "ui/minimenu/SubMenuButton.h"
#include "ui/minimenu/SubMenuPanel.h"

#include <algorithm>
#include <map>
#include <vector>

using namespace zonecontrolfixtures;
using testsupport::Placed;

namespace {

// A zone (100, 60, 300, 240) with a row of three frames 80 x 60 from (10, 10), the middle one
// selected; preferences kept in memory.
class FrameControlTest : public ZoneControlTest {
protected:
    FrameControlTest() {
        ImageFrameControl::RegisterMaker();
        SettingsHooks::Register(
            [this](const std::string& key) { return prefs.count(key) ? prefs[key] : ""; },
            [this](const std::string& key, const std::string& value) { prefs[key] = value; }, [] {});
        zone = AddZone();
        zone->SetDynamicLineCount(false, {});
        zone->SetLineStyle(GlobalDefs::EnumLineStyles::Rows, {});
        zone->SetRowSizes({3}, {});
        zone->SetRowSizeLocked({false}, {});
        zone->SetLineCount(1, {});
        for (int i = 0; i < 3; ++i)
            frames.push_back(AddFrame(zone, {10 + 90 * i, 10, 80, 60}));
        Placed(canvas, zone)->SetLayoutInvalid(false);
        control = SelectFrame(frames[1]);
    }
    ~FrameControlTest() override {
        platform::SetHeldModifierKeysForTesting(std::nullopt);
        SettingsHooks::Register(nullptr, nullptr, nullptr);
    }

    // As a press on the frame selects it.
    std::shared_ptr<ImageFrameControl> SelectFrame(const std::shared_ptr<ImageFrame>& frame) {
        canvas->SetSelectedImage(frame);
        const auto& selected = canvas->ImageControls();
        if (selected) {
            selected->SetDZ(frame->ParentDZ());
            selected->ResyncPosition();
        }
        return selected;
    }
    std::vector<std::shared_ptr<MiniMenuButton>> MainButtons() const { return Buttons(*control->Menu()); }
    void ClickMain(std::size_t index) {
        const auto button = MainButtons().at(index);
        button->Action().Raise(*button);
    }
    void Choose(const char* caption) {
        ASSERT_NE(control->DropDown(), nullptr);
        for (const auto& entry : control->DropDown()->Buttons())
            if (entry->Text() == caption) {
                pump.Clock().AdvanceMilliseconds(200);
                entry->Action().Raise(*entry);
                return;
            }
        FAIL() << caption;
    }
    void Slide(const std::shared_ptr<MiniMenuSlider>& slider, int position) {
        pump.Clock().AdvanceMilliseconds(20);
        slider->ValueChanged().Raise(*slider, position);
    }

    std::map<std::string, std::string> prefs;
    std::shared_ptr<DropZone> zone;
    std::vector<std::shared_ptr<ImageFrame>> frames;
    std::shared_ptr<ImageFrameControl> control;
};

} // namespace

TEST_F(FrameControlTest, SelectingAFrameOpensABlueBoxOnItWithTheRowBelowAndTheSlidersHidden) {
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(Placed(canvas, frames[1])->AttachedOverlayControls().lock(), control);
    EXPECT_FALSE(control->ShowResizeHandles());
    EXPECT_EQ(control->BorderColor(), 0x63A7C1u);
    EXPECT_EQ(control->BorderThickness(), 4);
    // Frame (200, 70, 80, 60) on the canvas, the box 4 pixels wider on each side.
    EXPECT_EQ(control->Bounds(), (platform::Rect{196, 66, 88, 68}));
    std::vector<std::string> tips;
    for (const auto& button : MainButtons())
        tips.push_back(button->ToolTip());
    EXPECT_EQ(tips, (std::vector<std::string>{ImageFrameControl::kAspectRatioDetailToolTip,
                                              ImageFrameControl::kEditToolTip, ImageFrameControl::kBWToolTip,
                                              ImageFrameControl::kFlipToolTip,
                                              ImageFrameControl::kSlidersToolTip}));
    EXPECT_EQ(control->Menu()->Top(), 66 + 68 + 3);
    EXPECT_NEAR(control->Menu()->Left() + control->Menu()->Width() / 2.0, 196 + 44, 1);
    EXPECT_FALSE(control->SlidersMenu()->Visible());
    EXPECT_EQ(control->SlidersMenu()->Height(), 92);
    EXPECT_EQ(control->SlidersMenu()->Top(), control->Menu()->Top() + control->Menu()->Height() + 3);
    EXPECT_TRUE(bus.CheckForHandlers(std::string(EventIds::kEditDeleteImage)));
    EXPECT_TRUE(bus.CheckForHandlers(std::string(EventIds::kEditImageExternally)));
}

TEST_F(FrameControlTest, TheAspectRatioCaptionFollowsTheFrameAndItsZone) {
    testsupport::RecordingGraphicsContext g;
    const auto paint = [&] {
        control->PrepareToPaint();
        control->Paint({g, {}, 0, {}, {}});
    };
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "3:2"}, {1, "1:1"}, {2, "O"}, {3, "V"}, {4, "H"}};
    for (const auto& [setting, caption] : cases) {
        frames[1]->SetAspectRatioSetting(setting, {});
        paint();
        EXPECT_EQ(control->AspectRatioButton()->Text(), caption) << setting;
    }
    frames[1]->SetAspectRatioSetting(5, {});
    zone->SetAspectRatio(GlobalDefs::EnumAspectRatio::Square, {});
    paint();
    EXPECT_EQ(control->AspectRatioButton()->Text(), "1:1");
}

// The ratio changed from elsewhere (an undo, the zone's own command), the window's next frame of
// the box alone shows the row below it as a whole repaint does: its caption and its width are
// the new ones, not left as they were until the pointer moves over the row.
TEST_F(FrameControlTest, TheFrameAfterTheRatioChangesShowsTheRowAsAWholeRepaintDoes) {
    root->Event_Paint({}, 1); // the window's first frame settles the canvas, closing the editor
    control = SelectFrame(frames[1]);
    root->Event_Paint({}, 1);
    // What the screen shows over both rectangles.
    const auto pixels = [](const platform::Picture& screen, const platform::Rect& a,
                           const platform::Rect& b) {
        std::vector<platform::Colour> shown;
        for (int y = std::min(a.Top, b.Top); y < std::max(a.Bottom(), b.Bottom()); ++y)
            for (int x = std::min(a.Left, b.Left); x < std::max(a.Right(), b.Right()); ++x)
                shown.push_back(screen.Pixel(x, y));
        return shown;
    };
    const std::pair<std::int32_t, const char*> cases[] = {{1, "1:1"}, {2, "O"}, {3, "V"}, {0, "3:2"}};
    for (const auto& [setting, caption] : cases) {
        const auto& row = control->Menu();
        const platform::Rect before = row->Bounds();
        frames[1]->SetAspectRatioSetting(setting, {});
        const platform::Rect box{control->AbsoluteLeft(), control->AbsoluteTop(), control->Width(),
                                 control->Height()};
        const auto frame = pixels(*root->Event_Paint({box}, 1), before, row->Bounds());
        EXPECT_EQ(control->AspectRatioButton()->Text(), caption);
        EXPECT_TRUE(frame == pixels(*root->Event_Paint({}, 1), before, row->Bounds())) << caption;
    }
}

TEST_F(FrameControlTest, TheSlidersShowTheFrameRoundedToTheNearestPositionAndClamped) {
    const struct {
        double scale, opacity, tilt;
        int zoomAt, opacityAt, tiltAt;
    } cases[] = {{1.5, 0.25, 10, 50, 25, 25},
                 {3, 0.29, -8, 100, 29, -20},
                 {0.8, 1, 30, 0, 100, 50},
                 {1, 0.57, -25, 0, 57, -50}};
    for (const auto& c : cases) {
        frames[1]->SetScale(c.scale, {});
        frames[1]->SetOpacity(c.opacity, {});
        frames[1]->SetTilt(c.tilt, {});
        control->UpdateSliders();
        EXPECT_EQ(control->ZoomSlider()->Slider()->Value(), c.zoomAt) << c.scale;
        EXPECT_EQ(control->OpacitySlider()->Slider()->Value(), c.opacityAt) << c.opacity;
        EXPECT_EQ(control->TiltSlider()->Slider()->Value(), c.tiltAt) << c.tilt;
    }
    EXPECT_EQ(History::SnapshotCount(), 0u);
}

TEST_F(FrameControlTest, TheSlidersSetOpacityZoomAndTiltWithOneUndoStepPerDrag) {
    Slide(control->OpacitySlider(), 37);
    EXPECT_DOUBLE_EQ(frames[1]->Opacity(), 0.37);
    for (int p = 36; p >= 20; --p)
        Slide(control->OpacitySlider(), p);
    EXPECT_DOUBLE_EQ(frames[1]->Opacity(), 0.2);
    EXPECT_EQ(History::SnapshotCount(), 1u);
    Slide(control->ZoomSlider(), 50);
    EXPECT_DOUBLE_EQ(frames[1]->Scale(), 1.5);
    Slide(control->TiltSlider(), -25);
    EXPECT_DOUBLE_EQ(frames[1]->Tilt(), -10);
    Slide(control->TiltSlider(), 50);
    EXPECT_DOUBLE_EQ(frames[1]->Tilt(), 20);
}

TEST_F(FrameControlTest, ADoubleClickOnTheTiltSliderSetsTheFrameUpright) {
    frames[1]->SetTilt(12, {});
    control->UpdateSliders();
    pump.Clock().AdvanceMilliseconds(500);
    auto& inner = *control->TiltSlider()->Slider();
    inner.DoubleClickHandlers().Raise(inner, {5, 3});
    EXPECT_EQ(frames[1]->Tilt(), 0);
    EXPECT_EQ(inner.Value(), 0);
    EXPECT_EQ(History::SnapshotCount(), 1u);
    pump.Clock().AdvanceMilliseconds(500);
    inner.DoubleClickHandlers().Raise(inner, {5, 3});
    EXPECT_EQ(History::SnapshotCount(), 1u);
}

TEST_F(FrameControlTest, AnAspectRatioChoiceChangesTheFrameOrWithShiftItsWholeRowLockingTheZone) {
    ClickMain(0);
    ASSERT_NE(control->DropDown(), nullptr);
    EXPECT_EQ(control->DropDown()->IdString(), "AspectRatio");
    EXPECT_EQ(control->DropDown()->Buttons().size(), 5u);
    Choose("Vertical");
    EXPECT_EQ(control->DropDown(), nullptr);
    EXPECT_EQ(frames[1]->StoredAspectRatioSetting(), 3);
    EXPECT_EQ(frames[0]->StoredAspectRatioSetting(), 5);
    EXPECT_EQ(control->AspectRatioButton()->Text(), "V");
    EXPECT_TRUE(Placed(canvas, zone)->LayoutInvalid());

    platform::ModifierKeys shift;
    shift.Shift = true;
    platform::SetHeldModifierKeysForTesting(shift);
    ClickMain(0);
    Choose("3:2");
    for (const auto& frame : frames)
        EXPECT_EQ(frame->StoredAspectRatioSetting(), 0);
    EXPECT_FALSE(zone->DynamicLineCount());
    EXPECT_EQ(control->AspectRatioButton()->Text(), "3:2");
}

TEST_F(FrameControlTest, OnACanvasOfDynamicHeightAnAspectRatioChoiceAnnouncesTheNewSize) {
    int announced = 0;
    const auto listener = std::make_shared<int>(0);
    bus.AddEventListener(EventListener(
                             EventIds::kCanvasSizeChanged,
                             [&](const std::shared_ptr<EventObject>& e) {
                                 const auto changed = std::dynamic_pointer_cast<CanvasSizeChangedEvent>(e);
                                 if (changed &&
                                     changed->ModuleType == GlobalDefs::EnumModuleView::BlogCollage)
                                     ++announced;
                             },
                             listener),
                         false);
    ClickMain(0);
    Choose("1:1");
    EXPECT_EQ(announced, 0);
    canvas->SetDynamicHeightMode(true);
    ClickMain(0);
    Choose("1:1");
    EXPECT_EQ(announced, 1);
}

TEST_F(FrameControlTest, AColourFilterTakesItsRememberedContrastAndOriginalColorClosesThePanel) {
    prefs[ContrastPreference::Key(GlobalDefs::EnumRecolorType::Sepia10)] = "12.5";
    ClickMain(2);
    ASSERT_NE(control->DropDown(), nullptr);
    EXPECT_EQ(control->DropDown()->Buttons().size(), 7u);
    EXPECT_EQ(control->ContrastSlider(), nullptr);
    Choose("Sepia 1");
    EXPECT_EQ(frames[1]->RecolorType(), GlobalDefs::EnumRecolorType::Sepia10);
    EXPECT_DOUBLE_EQ(frames[1]->Contrast(), 12.5);
    ASSERT_NE(control->ContrastSlider(), nullptr);
    EXPECT_EQ(control->ContrastSlider()->Parent(), control->DropDown());

    control->ContrastSlider()->ValueChanged().Raise(*control->ContrastSlider(), 18);
    EXPECT_DOUBLE_EQ(frames[1]->Contrast(), 18);
    EXPECT_DOUBLE_EQ(ContrastPreference::Read(GlobalDefs::EnumRecolorType::Sepia10), 18);

    Choose("Original Color");
    EXPECT_EQ(frames[1]->RecolorType(), GlobalDefs::EnumRecolorType::NoRecolor);
    EXPECT_EQ(frames[1]->Contrast(), 0);
    EXPECT_EQ(control->DropDown(), nullptr);
    EXPECT_EQ(control->ContrastSlider(), nullptr);
}

TEST_F(FrameControlTest, AFilterChosenAfterAPanelWasClosedPutsItsContrastInTheOpenPanel) {
    frames[1]->SetRecolorType(GlobalDefs::EnumRecolorType::Grayscale3, {});
    ClickMain(2);
    const auto closedItem = control->ContrastSlider();
    ASSERT_NE(closedItem, nullptr);
    ClickMain(2); // closes the panel; its contrast item goes with it
    frames[1]->SetRecolorType(GlobalDefs::EnumRecolorType::None, {});
    ClickMain(2);
    Choose("Black & White 1");
    ASSERT_NE(control->ContrastSlider(), nullptr);
    EXPECT_NE(control->ContrastSlider(), closedItem);
    EXPECT_EQ(control->ContrastSlider()->Parent(), control->DropDown());
}

TEST_F(FrameControlTest, FlipMirrorsTheFrameAndTheSlidersButtonShowsTheColumn) {
    ClickMain(4);
    EXPECT_TRUE(control->SlidersMenu()->Visible());
    ClickMain(3);
    EXPECT_TRUE(frames[1]->FlipHorizontally());
    EXPECT_FALSE(control->SlidersMenu()->Visible());
    EXPECT_EQ(History::SnapshotCount(), 1u);
}

TEST_F(FrameControlTest, PanelsHangUnderTheClickedButtonWithinTheMenu) {
    ClickMain(4); // the sliders shown, then hidden by the panel
    ClickMain(0);
    const auto& menu = *control->Menu();
    const auto panel = control->DropDown();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(control->SlidersMenu()->Visible());
    EXPECT_EQ(panel->Top(), menu.Height() + 3);
    EXPECT_EQ(panel->Width(), 160);
    const auto button = MainButtons().at(0);
    const int expected = std::max(0, std::min(menu.Width() - 160 - menu.Spacing() - menu.Height(),
                                              button->Left() + button->Width() / 2 - 80));
    EXPECT_EQ(panel->Left(), expected);
    ClickMain(0);
    EXPECT_EQ(control->DropDown(), nullptr);
}

TEST_F(FrameControlTest, TheEditMenusDeleteImageDeletesTheFrameAndClosesItsEditor) {
    std::weak_ptr<ImageFrameControl> weak = control;
    const auto shown = Placed(canvas, frames[1]);
    control.reset();
    pump.Clock().AdvanceMilliseconds(500);
    bus.FireEvent(std::make_shared<EventObject>(std::string(EventIds::kEditDeleteImage)));
    EXPECT_EQ(zone->ImageFrames().size(), 2u);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(shown->AttachedOverlayControls().lock(), nullptr);
    EXPECT_FALSE(bus.CheckForHandlers(std::string(EventIds::kEditDeleteImage)));
    EXPECT_EQ(History::SnapshotCount(), 1u);
}

TEST_F(FrameControlTest, SelectingAnotherFrameHandsTheEditMenuToItsEditor) {
    const auto first = control;
    const auto second = SelectFrame(frames[2]);
    EXPECT_TRUE(first->Closed());
    EXPECT_EQ(Placed(canvas, frames[1])->AttachedOverlayControls().lock(), nullptr);
    EXPECT_TRUE(first->SlidersMenu()->Closed());
    EXPECT_EQ(Placed(canvas, frames[2])->AttachedOverlayControls().lock(), second);
    canvas->SetSelectedImage(nullptr);
    EXPECT_FALSE(bus.CheckForHandlers(std::string(EventIds::kEditImageExternally)));
}

TEST_F(FrameControlTest, MovingTheZoneByItsFrameLineCarriesTheOpenFrameEditorAlong) {
    Select(zone);
    Press(100, 120);
    DragTo(130, 140);
    Release(130, 140);
    EXPECT_EQ(control->Bounds(), (platform::Rect{226, 86, 88, 68}));
}

TEST_F(FrameControlTest, PanelEntriesActByTheirTagWhateverTheirCaptionReads) {
    ClickMain(0);
    for (const auto& entry : control->DropDown()->Buttons())
        if (entry->Text() == "Vertical")
            entry->SetText("Vertikal");
    Choose("Vertikal");
    EXPECT_EQ(frames[1]->StoredAspectRatioSetting(), 3);
    ClickMain(2);
    for (const auto& entry : control->DropDown()->Buttons())
        if (entry->Text() == "Sepia 2")
            entry->SetText("Sepia zwei");
    Choose("Sepia zwei");
    EXPECT_EQ(frames[1]->RecolorType(), GlobalDefs::EnumRecolorType::Sepia15);
}
