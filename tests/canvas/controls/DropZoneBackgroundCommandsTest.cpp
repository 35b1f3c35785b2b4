#include "DropZoneCommandsFixture.h"

#include "model/page/PageWrite.h"
#include "persistence/engine/PersistenceManager.h"
#include "ui/minimenu/BackgroundMenuItem.h"
#include "ui/minimenu/BranderExtensionMenuItem.h"
#include "ui/minimenu/BranderLookMenuItems.h"

using namespace dropzonecommands;

namespace {

class BackgroundCommandsTest : public DropZoneCommandsTest {
protected:
    // Reopens the control with a look, as the brander's and the collage's controls are made.
    std::shared_ptr<BranderLook> WithLook() {
        auto look = std::make_shared<BranderLook>(PersistenceManager::Instance());
        control->Close();
        control = Open(zone, look);
        return look;
    }

    std::shared_ptr<BackgroundMenuItem> background = std::make_shared<BackgroundMenuItem>();
    std::shared_ptr<BranderBGMenuItem> lookBackground = std::make_shared<BranderBGMenuItem>();
    std::shared_ptr<BranderSquareMenuItem> square = std::make_shared<BranderSquareMenuItem>();
    std::shared_ptr<BranderExtensionMenuItem> extension = std::make_shared<BranderExtensionMenuItem>();
};

// --- The panel ----------------------------------------------------------------------------------

TEST_F(BackgroundCommandsTest, TheBackgroundButtonTogglesAPanel300WideLeftOfIt) {
    const auto button = MenuButton(40, 90);
    control->BackColorButton(*button);
    const auto panel = control->DropDown();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->IdString(), "BackgroundColor");
    EXPECT_EQ(panel->Width(), 300);
    EXPECT_EQ(panel->Top(), 90);
    EXPECT_EQ(panel->Left(), 40 - 300 - 10);
    control->BackColorButton(*button);
    EXPECT_EQ(control->DropDown(), nullptr);
    EXPECT_TRUE(panel->Closed());
}

TEST_F(BackgroundCommandsTest, WithoutALookThePanelEditsTheZonesBackground) {
    // 0.029 of the sliders' 0.1 is position 28.999...: it shows as 29.
    zone->SetOuterBufferHorizontal(0.029, {});
    zone->SetOuterBufferVertical(0.058, {});
    control->BackColorButton(*MenuButton());
    const auto panel = control->DropDown();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->Children().size(), 1u);
    const auto item = std::dynamic_pointer_cast<BackgroundMenuItem>(panel->Children()[0]);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Width(), 300);
    EXPECT_EQ(item->HSlider()->Value(), 29);
    EXPECT_EQ(item->VSlider()->Value(), 58);

    item->ColorChanged().Raise(*item, 0x40FF0000);
    item->HSpacingChanged().Raise(*item, 0.03);
    item->VSpacingChanged().Raise(*item, 0.04);
    EXPECT_EQ(zone->BackgroundColor(), Color{0x40FF0000});
    EXPECT_DOUBLE_EQ(zone->OuterBufferHorizontal(), 0.03);
    EXPECT_DOUBLE_EQ(zone->OuterBufferVertical(), 0.04);
}

TEST_F(BackgroundCommandsTest, WithALookThePanelEditsTheLooksBackgroundSquareAndExtension) {
    const auto look = WithLook();
    look->BackgroundColor = Color{0x80102030};
    look->Spacing = 0.029;
    look->SquareCanvas = true;
    look->ExtensionAmount = 0.1;
    look->ExtensionSide = 2;
    control->BackColorButton(*MenuButton());
    const auto panel = control->DropDown();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->Children().size(), 3u);
    const auto shownBackground = std::dynamic_pointer_cast<BranderBGMenuItem>(panel->Children()[0]);
    const auto shownSquare = std::dynamic_pointer_cast<BranderSquareMenuItem>(panel->Children()[1]);
    const auto shownExtension = std::dynamic_pointer_cast<BranderExtensionMenuItem>(panel->Children()[2]);
    ASSERT_NE(shownBackground, nullptr);
    ASSERT_NE(shownSquare, nullptr);
    ASSERT_NE(shownExtension, nullptr);
    for (const auto& item : panel->Children())
        EXPECT_EQ(item->Width(), 300);
    // The look's values are shown, the colour without its transparency.
    EXPECT_EQ(shownBackground->ColorPicker()->CurrentColor(), 0x00102030u);
    EXPECT_EQ(shownBackground->Slider()->Value(), 29);
    EXPECT_TRUE(shownSquare->Value());
    EXPECT_EQ(shownExtension->Slider()->Value(), 50);
    EXPECT_EQ(shownExtension->PopupMenu()->Text(), "Left");
    EXPECT_EQ(History::SnapshotCount(), 0u);

    shownBackground->ColorChanged().Raise(*shownBackground, 0x00336699);
    shownBackground->SpacingChanged().Raise(*shownBackground, 0.05);
    shownSquare->Segments()->Action().Raise(*shownSquare->Segments(), "Off");
    EXPECT_FALSE(look->SquareCanvas);
    shownSquare->Segments()->Action().Raise(*shownSquare->Segments(), "On");
    shownExtension->DirectionChanged().Raise(*shownExtension, BranderExtensionMenuItem::Extension::Left);
    shownExtension->SizeChanged().Raise(*shownExtension, 0.15);
    EXPECT_EQ(look->BackgroundColor, Color{0x00336699});
    EXPECT_DOUBLE_EQ(look->Spacing, 0.05);
    EXPECT_TRUE(look->SquareCanvas);
    EXPECT_EQ(look->ExtensionSide, 2);
    EXPECT_DOUBLE_EQ(look->ExtensionAmount, 0.15);
}

// --- The zone's handlers ------------------------------------------------------------------------

TEST_F(BackgroundCommandsTest, ALooksColourGoesToTheLookAndLeavesTheZoneTransparent) {
    zone->SetBackgroundColor(Color{0x00FFFFFF}, {});
    const auto look = WithLook();
    control->BackColorChanged(*lookBackground, 0x00112233);
    EXPECT_EQ(look->BackgroundColor, Color{0x00112233});
    EXPECT_EQ(zone->BackgroundColor(), Color{0xFF000000});
    EXPECT_EQ(History::SnapshotCount(), 1u);
}

TEST_F(BackgroundCommandsTest, ARunOfBufferChangesIsOneUndoStepAndLaysTheZoneOut) {
    for (const double value : {0.01, 0.02, 0.03}) {
        Shown()->SetLayoutInvalid(false);
        control->BackHSpacingChanged(*background, value);
        EXPECT_TRUE(Shown()->LayoutInvalid());
        Later();
    }
    EXPECT_EQ(History::SnapshotCount(), 1u);
    control->BackVSpacingChanged(*background, 0.02);
    EXPECT_EQ(History::SnapshotCount(), 2u);
    EXPECT_DOUBLE_EQ(zone->OuterBufferHorizontal(), 0.03);
    EXPECT_DOUBLE_EQ(zone->OuterBufferVertical(), 0.02);
    EXPECT_EQ(sizeEvents, 0);
}

// --- The look's handlers ------------------------------------------------------------------------

TEST_F(BackgroundCommandsTest, EveryLookChangeResizesTheBrandedCanvasWithoutAnUndoStep) {
    const auto look = WithLook();
    control->BackSpacingChanged(*lookBackground, 0.02);
    control->SquareToggled(*square, true);
    control->ExtensionDirectionChanged(*extension, 3);
    control->ExtensionSizeChanged(*extension, 0.1);
    EXPECT_EQ(sizeEvents, 4);
    EXPECT_EQ(History::SnapshotCount(), 0u);
    EXPECT_DOUBLE_EQ(look->Spacing, 0.02);
    EXPECT_TRUE(look->SquareCanvas);
    EXPECT_EQ(look->ExtensionSide, 3);
    EXPECT_DOUBLE_EQ(look->ExtensionAmount, 0.1);
}

TEST_F(BackgroundCommandsTest, AGoneZoneOrLookIsLoggedAndNothingChanges) {
    control->SquareToggled(*square, true);
    control->ExtensionDirectionChanged(*extension, 1);
    control->ExtensionSizeChanged(*extension, 0.1);
    control->BackSpacingChanged(*lookBackground, 0.02);
    EXPECT_EQ(LinesContaining("NilObjectError test failed: HandledLook"), 4);

    const auto look = WithLook();
    control->SetHandledDZ(nullptr);
    control->BackColorChanged(*lookBackground, 0x00112233);
    control->BackHSpacingChanged(*background, 0.05);
    control->BackVSpacingChanged(*background, 0.05);
    control->BackSpacingChanged(*lookBackground, 0.05);
    EXPECT_EQ(LinesContaining("NilObjectError test failed: HandledDZ"), 4);
    EXPECT_EQ(look->BackgroundColor, BranderLook(PersistenceManager::Instance()).BackgroundColor)
        << "as a new look has it";
    EXPECT_DOUBLE_EQ(look->Spacing, 0);
    EXPECT_EQ(sizeEvents, 0);
    EXPECT_EQ(History::SnapshotCount(), 0u);
}

} // namespace
