#include "ZoneControlFixture.h"

#include "model/page/PageWrite.h"
#include "ui/assets/CanvasControlIcons.h"
#include "ui/minimenu/SubMenuItem.h"

using namespace zonecontrolfixtures;

namespace {

std::vector<std::string> ToolTips(const std::vector<std::shared_ptr<MiniMenuButton>>& buttons) {
    std::vector<std::string> tips;
    for (const auto& button : buttons)
        tips.push_back(button->ToolTip());
    return tips;
}

} // namespace

TEST_F(ZoneControlTest, SelectingAZoneOpensItsControlFramedSevenPixelsOutsideWithSideHandles) {
    const auto zone = AddZone();
    const auto control = Select(zone);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->HandledDZ(), zone);
    EXPECT_EQ(control->HandledLook(), nullptr);
    EXPECT_EQ(control->ExtraSpacing(), 1);
    EXPECT_EQ(control->TopOffset(), 2);
    EXPECT_EQ(control->BorderColor(), 0xE25F21u);
    EXPECT_EQ(control->CircleOutlineColor(), 0xE25F21u);
    EXPECT_EQ(control->Bounds(), (platform::Rect{93, 53, 314, 254}));
    ASSERT_NE(control->Menu(), nullptr);
    EXPECT_FALSE(control->Menu()->Horizontal());
    EXPECT_FALSE(control->Menu()->Centered());
}

struct ModuleMenu {
    GlobalDefs::EnumModuleView module;
    std::vector<std::string> toolTips;
};

class ZoneMenuByModuleTest : public ZoneControlTest, public testing::WithParamInterface<ModuleMenu> {};

TEST_P(ZoneMenuByModuleTest, TheColumnHoldsTheModulesButtonsInOrderWithTheCloseButtonLast) {
    ModuleManager::Instance().SetActiveModule(GetParam().module);
    const auto zone = AddZone();
    zone->SetDynamicLineCount(false, {});
    const auto control = Select(zone);
    const auto buttons = Buttons(*control->Menu());
    EXPECT_EQ(ToolTips(buttons), GetParam().toolTips);
    EXPECT_EQ(control->RatioButton(), buttons.at(0));
    EXPECT_EQ(control->FitButton(), buttons.at(1));
}

const std::vector<std::string> kCommonTips = {DropZoneControl::kAspectRatioDropZoneToolTip,
                                              DropZoneControl::kFitFillToolTip,
                                              DropZoneControl::kEditExternalToolTip,
                                              DropZoneControl::kLayeringToolTip,
                                              DropZoneControl::kShuffleToolTip,
                                              DropZoneControl::kAlignToolTip,
                                              DropZoneControl::kBackColorToolTip,
                                              DropZoneControl::kColorFilterToolTip,
                                              DropZoneControl::kEditToolTip};

std::vector<std::string> With(std::vector<std::string> extra) {
    auto tips = kCommonTips;
    tips.insert(tips.end(), extra.begin(), extra.end());
    tips.push_back(DropZoneControl::kDeleteToolTip);
    return tips;
}

INSTANTIATE_TEST_SUITE_P(Modules, ZoneMenuByModuleTest,
                         testing::Values(ModuleMenu{GlobalDefs::EnumModuleView::AlbumZudodadu,
                                                    With({DropZoneControl::kToggleColumnRowToolTip,
                                                          DropZoneControl::kToggleLockToolTip,
                                                          DropZoneControl::kDropZone2HelpToolTip})},
                                         ModuleMenu{GlobalDefs::EnumModuleView::GalleryZudodadu,
                                                    With({DropZoneControl::kToggleColumnRowToolTip})},
                                         ModuleMenu{GlobalDefs::EnumModuleView::BlogCollage, With({})}));

TEST_F(ZoneControlTest, ABackgroundZoneGetsOnlyTheCloseButton) {
    const auto zone = AddZone();
    zone->SetBackgroundDZ(true, {});
    const auto control = Select(zone);
    EXPECT_EQ(ToolTips(Buttons(*control->Menu())), std::vector<std::string>{DropZoneControl::kDeleteToolTip});
    EXPECT_EQ(control->RatioButton(), nullptr);
    EXPECT_EQ(control->LockButton(), nullptr);
}

TEST_F(ZoneControlTest, TheButtonsShowTheZonesRatioFitAndLineStyle) {
    const auto zone = AddZone();
    const auto control = Select(zone);
    const struct {
        GlobalDefs::EnumAspectRatio ratio;
        const char* caption;
    } ratios[] = {
        {GlobalDefs::EnumAspectRatio::ThreeTwo, "3:2"}, {GlobalDefs::EnumAspectRatio::Square, "1:1"},
        {GlobalDefs::EnumAspectRatio::Original, "O"},   {GlobalDefs::EnumAspectRatio::Portrait, "V"},
        {GlobalDefs::EnumAspectRatio::Landscape, "H"},  {GlobalDefs::EnumAspectRatio::Any, "H"}};
    for (const auto& [ratio, caption] : ratios) {
        zone->SetAspectRatio(ratio, {});
        control->RefreshButtons();
        EXPECT_EQ(control->RatioButton()->Text(), caption) << static_cast<int>(ratio);
    }
    zone->SetFill(true, {});
    zone->SetLineStyle(GlobalDefs::EnumLineStyles::Columns, {});
    control->RefreshButtons();
    EXPECT_EQ(control->FitButton()->Text(), "Fill");
    ASSERT_NE(AssetLibrary::ColumnsIcon3(), nullptr);
    EXPECT_EQ(control->ToggleRowColumnButton()->Image(), AssetLibrary::ColumnsIcon3());
    zone->SetFill(false, {});
    zone->SetLineStyle(GlobalDefs::EnumLineStyles::Rows, {});
    control->RefreshButtons();
    EXPECT_EQ(control->FitButton()->Text(), "Fit");
    EXPECT_EQ(control->ToggleRowColumnButton()->Image(), AssetLibrary::RowsIcon3());
}

TEST_F(ZoneControlTest, TheLockButtonShowsOnlyWhileTheLineCountIsLockedAndTheColumnClosesUp) {
    const auto zone = AddZone();
    zone->SetDynamicLineCount(true, {});
    const auto control = Select(zone);
    const auto lock = control->LockButton();
    ASSERT_NE(lock, nullptr);
    EXPECT_FALSE(lock->Visible());
    const auto buttons = Buttons(*control->Menu());
    const auto help = buttons.at(buttons.size() - 2);
    const int helpTopWhileHidden = help->Top();
    zone->SetDynamicLineCount(false, {});
    control->RefreshButtons();
    EXPECT_TRUE(lock->Visible());
    EXPECT_EQ(lock->Top(), helpTopWhileHidden);
    EXPECT_GT(help->Top(), helpTopWhileHidden);
}

TEST_F(ZoneControlTest, TheColumnHangsOnePixelInsideTheFramesRightEdgeEightPixelsBelowItsTop) {
    const auto zone = AddZone();
    const auto control = Select(zone);
    const auto& menu = *control->Menu();
    // Zone right edge 400: frame right edge 407, column at 406; zone top 60: frame top 53, column 61.
    EXPECT_EQ(menu.Left(), 406);
    EXPECT_EQ(menu.Top(), 61);
    EXPECT_EQ(menu.Parent(), control->RecursiveParent());

    canvas->Items().Placing(zone)->SetPositionAndSize(canvas->View(), 200, 100, 300, 240, {});
    control->ResyncPosition();
    EXPECT_EQ(menu.Left(), 506);
    EXPECT_EQ(menu.Top(), 101);
}

TEST_F(ZoneControlTest, WithoutMenuOnTopTheColumnIsPlacedInTheControlsOwnCoordinates) {
    const auto zone = AddZone();
    auto control = std::make_shared<DropZoneControl>(zone, nullptr);
    control->SetMenuOnTop(false);
    canvas->SetChildControls(control);
    EXPECT_EQ(control->Menu()->Parent(), control);
    EXPECT_EQ(control->Menu()->Left(), control->Width() - 8 + 7);
    EXPECT_EQ(control->Menu()->Top(), 8);
}

TEST_F(ZoneControlTest, AControlWhoseZoneHasGoneLogsOncePerGuardedCallAndChangesNothing) {
    auto zone = AddZone();
    const auto control = Select(zone);
    const auto before = control->Bounds();
    page->SetChildren({}, {});
    zone.reset();
    ASSERT_EQ(control->HandledDZ(), nullptr);
    const int logged = LinesContaining("NilObjectError test failed: HandledDZ");
    control->RefreshButtons();
    control->AddMenuItems();
    control->ResyncPosition();
    EXPECT_EQ(LinesContaining("NilObjectError test failed: HandledDZ"), logged + 2);
    EXPECT_EQ(control->Bounds(), before);
}

TEST_F(ZoneControlTest, CanvasSizeChangedIsRaisedForItsListeners) {
    const auto control = Select(AddZone());
    int raised = 0;
    control->CanvasSizeChanged().Add([&] { ++raised; });
    const auto item = std::make_shared<SubMenuItem>();
    control->OnCanvasSizeChanged(*item);
    EXPECT_EQ(raised, 1);
}
