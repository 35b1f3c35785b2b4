#include "DropZoneCommandsFixture.h"

#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsManager.h"
#include "support/ScopedSettingsHooks.h"
#include "ui/minimenu/ShadowMenuItem.h"
#include "ui/minimenu/SliderFieldMenuItems.h"

#include <cmath>

using namespace dropzonecommands;

namespace {

class StyleCommandsTest : public DropZoneCommandsTest {
protected:
    template <typename Item> std::shared_ptr<Item> ItemOfOpenPanel() const {
        const auto panel = control->DropDown();
        if (panel)
            for (const auto& child : panel->Children())
                if (auto item = std::dynamic_pointer_cast<Item>(child))
                    return item;
        return nullptr;
    }

    std::shared_ptr<SpacingMenuItem> spacing = std::make_shared<SpacingMenuItem>();
    std::shared_ptr<StrokeMenuItem> stroke = std::make_shared<StrokeMenuItem>();
    std::shared_ptr<ShadowMenuItem> shadow = std::make_shared<ShadowMenuItem>();
    std::shared_ptr<ContrastMenuItem> contrast = std::make_shared<ContrastMenuItem>();
};

// --- Panels -------------------------------------------------------------------------------------

TEST_F(StyleCommandsTest, TheEditButtonTogglesTheStylePanelAndTheFilterButtonReplacesIt) {
    const auto edit = MenuButton(40, 120);
    control->Edit(*edit);
    const auto style = control->DropDown();
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->IdString(), "Style");
    EXPECT_EQ(style->Top(), 120);
    EXPECT_EQ(style->Left() + style->Width(), 40 - 10);
    ASSERT_EQ(style->Children().size(), 3u);
    EXPECT_NE(std::dynamic_pointer_cast<SpacingMenuItem>(style->Children()[0]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<StrokeMenuItem>(style->Children()[1]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<ShadowMenuItem>(style->Children()[2]), nullptr);
    for (const auto& item : style->Children())
        EXPECT_EQ(item->Width(), style->Width());

    control->BWButton(*MenuButton(40, 160));
    EXPECT_TRUE(style->Closed());
    ASSERT_NE(control->DropDown(), nullptr);
    EXPECT_EQ(control->DropDown()->IdString(), "ColorFilter");

    control->Edit(*edit);
    control->Edit(*edit);
    EXPECT_EQ(control->DropDown(), nullptr);
    // Opening panels changes nothing in the page.
    EXPECT_EQ(History::SnapshotCount(), 0u);
}

TEST_F(StyleCommandsTest, TheStylePanelShowsTheZonesValuesWithSlidersAtTheNearestPosition) {
    // 0.029 of the slider's 0.1 is position 28.999...: it must show 29, not 28.
    zone->SetImageBuffer(0.029, {});
    zone->SetKeylineThickness(0.058, {});
    zone->SetDropShadowAmount(0.29, {});
    control->Edit(*MenuButton());
    const auto shownSpacing = ItemOfOpenPanel<SpacingMenuItem>();
    const auto shownStroke = ItemOfOpenPanel<StrokeMenuItem>();
    const auto shownShadow = ItemOfOpenPanel<ShadowMenuItem>();
    ASSERT_NE(shownSpacing, nullptr);
    ASSERT_NE(shownStroke, nullptr);
    ASSERT_NE(shownShadow, nullptr);
    EXPECT_EQ(shownSpacing->Slider()->Value(), 29);
    EXPECT_EQ(shownStroke->Slider()->Value(), 58);
    EXPECT_EQ(shownShadow->OpacitySlider()->Value(), 29);
}

TEST_F(StyleCommandsTest, TheStylePanelOfALookShowsTheLooksValuesButTheZonesKeylineColour) {
    const auto look = std::make_shared<BranderLook>(PersistenceManager::Instance());
    look->ImageSpacing = 0.04;
    look->KeylineThickness = 0.02;
    look->KeylineColor = Color{0x00FF0000};
    zone->SetImageBuffer(0.01, {});
    zone->SetKeylineColor(Color{0x000000FF}, {});
    control->Close();
    control = Open(zone, look);
    control->Edit(*MenuButton());
    EXPECT_EQ(ItemOfOpenPanel<SpacingMenuItem>()->Slider()->Value(), 40);
    EXPECT_EQ(ItemOfOpenPanel<StrokeMenuItem>()->Slider()->Value(), 20);
    EXPECT_EQ(ItemOfOpenPanel<StrokeMenuItem>()->ColorPicker()->CurrentColor(), 0x000000FFu);
}

// --- Value handlers -----------------------------------------------------------------------------

TEST_F(StyleCommandsTest, SpacingInThousandthsGoesIntoTheZoneAndTheLook) {
    const auto look = std::make_shared<BranderLook>(PersistenceManager::Instance());
    control->SetHandledLook(look);
    control->SpacingChanged(*spacing, 25);
    EXPECT_DOUBLE_EQ(zone->ImageBuffer(), 0.025);
    EXPECT_DOUBLE_EQ(look->ImageSpacing, 0.025);
    EXPECT_TRUE(Shown()->LayoutInvalid());
    EXPECT_EQ(sizeEvents, 0);

    // A drag of the slider is one undo step.
    canvas->SetDynamicHeightMode(true);
    Later();
    control->SpacingChanged(*spacing, 30);
    EXPECT_EQ(sizeEvents, 1);
    EXPECT_EQ(History::SnapshotCount(), 1u);
}

TEST_F(StyleCommandsTest, TheStylePanelsItemsWriteThroughTheHandlers) {
    const auto look = std::make_shared<BranderLook>(PersistenceManager::Instance());
    control->SetHandledLook(look);
    control->Edit(*MenuButton());
    const auto shownSpacing = ItemOfOpenPanel<SpacingMenuItem>();
    const auto shownStroke = ItemOfOpenPanel<StrokeMenuItem>();
    ASSERT_NE(shownSpacing, nullptr);
    ASSERT_NE(shownStroke, nullptr);
    shownSpacing->ValueChanged().Raise(*shownSpacing, 12);
    shownStroke->WeightChanged().Raise(*shownStroke, 0.03);
    shownStroke->ColorChanged().Raise(*shownStroke, 0x00123456);
    EXPECT_DOUBLE_EQ(zone->ImageBuffer(), 0.012);
    EXPECT_DOUBLE_EQ(look->ImageSpacing, 0.012);
    EXPECT_DOUBLE_EQ(zone->KeylineThickness(), 0.03);
    EXPECT_DOUBLE_EQ(look->KeylineThickness, 0.03);
    EXPECT_EQ(zone->KeylineColor(), Color{0x00123456});
    EXPECT_EQ(look->KeylineColor, Color{0x00123456});
}

TEST_F(StyleCommandsTest, ARunOfWeightChangesIsOneUndoStepAndEveryColourPickIsOne) {
    control->StrokeWeightChanged(*stroke, 0.01);
    Later();
    control->StrokeWeightChanged(*stroke, 0.02);
    EXPECT_EQ(History::SnapshotCount(), 1u);
    Later();
    control->StrokeColorChanged(*stroke, 0x00FF0000);
    Later();
    control->StrokeColorChanged(*stroke, 0x0000FF00);
    EXPECT_EQ(History::SnapshotCount(), 3u);
    EXPECT_EQ(zone->KeylineColor(), Color{0x0000FF00});
}

TEST_F(StyleCommandsTest, ShadowChangesRepaintTheZoneAndDropTheShadowOnlyWhenItsPictureChanges) {
    struct Case {
        std::string name;
        std::function<void()> change;
        bool shadowDropped;
    };
    const auto look = std::make_shared<BranderLook>(PersistenceManager::Instance());
    control->SetHandledLook(look);
    const std::vector<Case> cases = {
        {"blur", [&] { control->ShadowBlurChanged(*shadow, 0.02); }, true},
        {"colour", [&] { control->ShadowColorChanged(*shadow, 0x00808080); }, true},
        {"opacity", [&] { control->ShadowOpacityChanged(*shadow, 0.5); }, true},
        {"direction", [&] { control->ShadowDirectionChanged(*shadow, 1.5); }, false},
        {"distance", [&] { control->ShadowDistanceChanged(*shadow, 0.05); }, false}};
    for (const auto& c : cases) {
        Shown()->SetDropShadowCache(platform::Picture::Create(2, 2));
        Shown()->SetLayoutInvalid(false);
        const auto repaints = canvas->itemChanges;
        c.change();
        EXPECT_EQ(Shown()->DropShadowCache() == nullptr, c.shadowDropped) << c.name;
        EXPECT_FALSE(Shown()->LayoutInvalid()) << c.name;
        EXPECT_GT(canvas->itemChanges, repaints) << c.name;
        Later();
    }
    EXPECT_DOUBLE_EQ(zone->DropShadowBlur(), 0.02);
    EXPECT_DOUBLE_EQ(look->DropShadowBlur, 0.02);
    EXPECT_EQ(zone->DropShadowColor(), Color{0x00808080});
    EXPECT_EQ(look->DropShadowColor, Color{0x00808080});
    EXPECT_DOUBLE_EQ(zone->DropShadowAmount(), 0.5);
    EXPECT_DOUBLE_EQ(look->DropShadowAmount, 0.5);
    EXPECT_DOUBLE_EQ(zone->DropShadowDirection(), 1.5);
    EXPECT_DOUBLE_EQ(look->DropShadowDirection, 1.5);
    EXPECT_DOUBLE_EQ(zone->DropShadowDistance(), 0.05);
    EXPECT_DOUBLE_EQ(look->DropShadowDistance, 0.05);
    EXPECT_EQ(History::SnapshotCount(), 5u);
}

TEST_F(StyleCommandsTest, AGoneZoneIsLoggedAndNothingChanges) {
    const auto look = std::make_shared<BranderLook>(PersistenceManager::Instance());
    control->SetHandledLook(look);
    control->SetHandledDZ(nullptr);
    control->SpacingChanged(*spacing, 25);
    control->StrokeColorChanged(*stroke, 0x00FF0000);
    control->ShadowBlurChanged(*shadow, 0.02);
    control->ContrastChanged(*contrast, 5);
    control->BWButton(*MenuButton());
    EXPECT_EQ(LinesContaining("NilObjectError test failed: HandledDZ"), 5);
    EXPECT_DOUBLE_EQ(look->ImageSpacing, BranderLook(PersistenceManager::Instance()).ImageSpacing)
        << "as a new look has it";
    EXPECT_DOUBLE_EQ(look->Contrast, 0);
    EXPECT_EQ(control->DropDown(), nullptr);
    EXPECT_EQ(History::SnapshotCount(), 0u);
}

// --- Colour filter and contrast -----------------------------------------------------------------

class ColorFilterTest : public StyleCommandsTest {
protected:
    std::vector<std::string> PanelCaptions() const {
        std::vector<std::string> captions;
        if (const auto panel = control->DropDown())
            for (const auto& button : panel->Buttons())
                captions.push_back(button->Text());
        return captions;
    }
    // Opens the filter panel when it is closed and presses the choice.
    void Choose(const std::string& caption) {
        if (!control->DropDown())
            control->BWButton(*MenuButton());
        ASSERT_TRUE(Press(caption)) << caption;
        Later();
    }

    // Each filter's contrast is a preference of the database side.
    testsupport::ScopedSettingsHooks hooks{SettingsManager::Instance()};
};

TEST_F(ColorFilterTest, ThePanelOffersSevenFiltersAndNoContrastForAnUnfilteredZone) {
    for (const auto type : {GlobalDefs::EnumRecolorType::None, GlobalDefs::EnumRecolorType::NoRecolor}) {
        zone->SetRecolorType(type, {});
        const auto button = MenuButton(40, 80);
        control->BWButton(*button);
        const auto panel = control->DropDown();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->IdString(), "ColorFilter");
        EXPECT_GE(panel->Width(), 160);
        EXPECT_EQ(panel->Top(), 80);
        EXPECT_EQ(panel->Left() + panel->Width(), 40 - 10);
        EXPECT_EQ(PanelCaptions(),
                  (std::vector<std::string>{"Original Color", "Black & White 1", "Black & White 2",
                                            "Black & White 3", "Sepia 1", "Sepia 2", "Sepia 3"}));
        EXPECT_EQ(ItemOfOpenPanel<ContrastMenuItem>(), nullptr);
        control->BWButton(*button);
        EXPECT_EQ(control->DropDown(), nullptr);
    }
}

TEST_F(ColorFilterTest, EachChoiceSetsItsFilterOnTheZoneTheLookAndTheFrames) {
    struct Case {
        std::string caption;
        GlobalDefs::EnumRecolorType type;
    };
    using GlobalDefs::EnumRecolorType;
    const auto look = std::make_shared<BranderLook>(PersistenceManager::Instance());
    control->SetHandledLook(look);
    for (const auto& c :
         {Case{"Black & White 1", EnumRecolorType::Grayscale1},
          Case{"Black & White 2", EnumRecolorType::Grayscale2},
          Case{"Black & White 3", EnumRecolorType::Grayscale3}, Case{"Sepia 1", EnumRecolorType::Sepia10},
          Case{"Sepia 2", EnumRecolorType::Sepia15}, Case{"Sepia 3", EnumRecolorType::Sepia20}}) {
        zone->ImageFrames()[0]->SetRecolorType(EnumRecolorType::Grayscale4, {});
        Choose(c.caption);
        EXPECT_EQ(zone->RecolorType(), c.type) << c.caption;
        EXPECT_EQ(look->RecolorType, static_cast<std::int32_t>(c.type));
        for (const auto& frame : zone->ImageFrames())
            EXPECT_EQ(frame->RecolorType(), EnumRecolorType::None);
        // A filter keeps the panel open, now with its contrast below the choices.
        const auto panel = control->DropDown();
        ASSERT_NE(panel, nullptr);
        const auto item = ItemOfOpenPanel<ContrastMenuItem>();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(panel->Children().back(), item);
        EXPECT_EQ(control->ContrastSlider(), item);
    }
    EXPECT_EQ(History::SnapshotCount(), 1u);
}

TEST_F(ColorFilterTest, OriginalColorClearsTheContrastEverywhereAndClosesThePanel) {
    const auto look = std::make_shared<BranderLook>(PersistenceManager::Instance());
    control->SetHandledLook(look);
    Choose("Sepia 2");
    control->ContrastChanged(*contrast, 9);
    zone->ImageFrames()[1]->SetRecolorType(GlobalDefs::EnumRecolorType::Grayscale2, {});

    Choose("Original Color");
    EXPECT_EQ(zone->RecolorType(), GlobalDefs::EnumRecolorType::NoRecolor);
    EXPECT_EQ(look->RecolorType, 8);
    EXPECT_DOUBLE_EQ(zone->Contrast(), 0);
    EXPECT_DOUBLE_EQ(look->Contrast, 0);
    for (const auto& frame : zone->ImageFrames()) {
        EXPECT_EQ(frame->RecolorType(), GlobalDefs::EnumRecolorType::None);
        EXPECT_DOUBLE_EQ(frame->Contrast(), 0);
    }
    EXPECT_EQ(control->DropDown(), nullptr);
    EXPECT_EQ(control->ContrastSlider(), nullptr);
}

TEST_F(ColorFilterTest, TheFilterComesFromTheChoicesTagNotItsTranslatedCaption) {
    control->BWButton(*MenuButton());
    const auto panel = control->DropDown();
    ASSERT_NE(panel, nullptr);
    // The captions as another language shows them.
    const auto sepia1 = panel->Buttons()[4];
    sepia1->SetText("Sépia 1");
    sepia1->Action().Raise(*sepia1);
    EXPECT_EQ(zone->RecolorType(), GlobalDefs::EnumRecolorType::Sepia10);

    // A choice that carries no filter gives none.
    auto stray = std::make_shared<SubMenuButton>("Black & White 1", nullptr, 12);
    control->ChangeColorFilter(*stray);
    EXPECT_EQ(zone->RecolorType(), GlobalDefs::EnumRecolorType::None);
}

TEST_F(ColorFilterTest, EachFilterRemembersItsOwnContrastForEveryZone) {
    Choose("Black & White 2");
    EXPECT_DOUBLE_EQ(zone->Contrast(), 0);
    control->ContrastChanged(*contrast, 12);
    EXPECT_DOUBLE_EQ(zone->Contrast(), 12);
    for (const auto& frame : zone->ImageFrames())
        EXPECT_DOUBLE_EQ(frame->Contrast(), 12);
    EXPECT_DOUBLE_EQ(SettingsManager::Instance().GetPreference("Contrast_2").ToDouble(), 12);
    Later();

    Choose("Sepia 1");
    EXPECT_DOUBLE_EQ(zone->Contrast(), 0);
    Choose("Black & White 2");
    EXPECT_DOUBLE_EQ(zone->Contrast(), 12);
    EXPECT_DOUBLE_EQ(control->ContrastSlider()->Slider()->Value(), 12);

    // Another zone finds the same contrast under the same filter.
    const auto other = AddZone(canvas, 0.0, 0.0, 0.1, 0.1);
    AddFrame(canvas, other, {0, 0, 10, 10});
    control->Close();
    control = Open(other, nullptr);
    Choose("Black & White 2");
    EXPECT_DOUBLE_EQ(other->Contrast(), 12);
    EXPECT_DOUBLE_EQ(other->ImageFrames()[0]->Contrast(), 12);
}

TEST_F(ColorFilterTest, ATypedFractionalContrastIsRestoredAsChosen) {
    // The stored contrast used to come back as a whole number; the slider takes the nearest.
    Choose("Sepia 3");
    control->ContrastChanged(*contrast, 7.6);
    Choose("Sepia 1");
    Choose("Sepia 3");
    EXPECT_DOUBLE_EQ(zone->Contrast(), 7.6);
    ASSERT_NE(control->ContrastSlider(), nullptr);
    EXPECT_EQ(control->ContrastSlider()->Slider()->Value(), 8);
}

TEST_F(ColorFilterTest, ContrastLeavesTheFramesOwnFiltersAlone) {
    Choose("Sepia 1");
    zone->ImageFrames()[0]->SetRecolorType(GlobalDefs::EnumRecolorType::Grayscale3, {});
    control->ContrastChanged(*contrast, 4);
    EXPECT_EQ(zone->ImageFrames()[0]->RecolorType(), GlobalDefs::EnumRecolorType::Grayscale3);
    EXPECT_DOUBLE_EQ(zone->ImageFrames()[0]->Contrast(), 4);
}

TEST_F(ColorFilterTest, TheContrastItemOfAClosedPanelIsDroppedAndTheOpenPanelGetsItsOwn) {
    Choose("Black & White 1");
    std::weak_ptr<ContrastMenuItem> first = control->ContrastSlider();
    ASSERT_FALSE(first.expired());
    // Closed by its own button; then the zone loses its filter elsewhere, so the next panel opens
    // without a contrast item.
    const auto button = MenuButton();
    control->BWButton(*button);
    EXPECT_EQ(control->DropDown(), nullptr);
    EXPECT_EQ(control->ContrastSlider(), nullptr);
    EXPECT_TRUE(first.expired());
    zone->SetRecolorType(GlobalDefs::EnumRecolorType::None, {});
    control->BWButton(*button);
    ASSERT_EQ(ItemOfOpenPanel<ContrastMenuItem>(), nullptr);

    ASSERT_TRUE(Press("Sepia 2"));
    const auto item = ItemOfOpenPanel<ContrastMenuItem>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(control->ContrastSlider(), item);
}

TEST_F(ColorFilterTest, TheContrastItemChangesTheContrast) {
    Choose("Sepia 1");
    const auto item = control->ContrastSlider();
    ASSERT_NE(item, nullptr);
    item->ValueChanged().Raise(*item, 6);
    EXPECT_DOUBLE_EQ(zone->Contrast(), 6);
}

} // namespace
