// The drop-zone control in a real window under an X server, driven by the desktop's own input: a
// click selects a zone, which shows its handles and its column of buttons; a drag of the
// bottom-right handle resizes the zone, and undo gives it back its size.
#include "canvas/controls/DropZoneControl.h"
#include "canvas/design/OrvixCanvas.h"
#include "core/events/EventManager.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/PageWrite.h"
#include "model/project/History.h"
#include "model/project/ProjectManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/Picture.h"
#include "platform/SurfaceControl.h"
#include "support/FlatUIWindowFixture.h"
#include "support/FreshSingletons.h"
#include "support/SyntheticInput.h"
#include "support/TempHome.h"
#include "ui/minimenu/MiniMenu.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class DropZoneControlWindow : public FlatUIWindowFixture {
protected:
    void SetUp() override {
        FlatUIWindowFixture::SetUp();
        DropZoneControl::RegisterMaker();
        page->SetWidth(400);
        page->SetHeight(300);
        canvas->SetPage(page);
        canvas->ScaleToOriginal();
        // (40, 30, 160, 120) on the canvas, its bottom-right handle at (200, 150).
        zone = DropZone::Create(page->Engine(), 0.1, 0.1, 0.4, 0.4, page->Id());
        page->AddChild(zone, {});
        History::SetTarget(page, false);
        root->AddChild(canvas);
        ShowWindow();
    }
    void TearDown() override {
        CanvasItemControls::SetMaker(GlobalDefs::EnumCanvasItemType::DropZone, nullptr);
    }

    testsupport::TempHome home;
    EventManager bus;
    std::shared_ptr<CanvasContent> page = std::make_shared<CanvasContent>(PersistenceManager::Instance());
    std::shared_ptr<OrvixCanvas> canvas = std::make_shared<OrvixCanvas>();
    std::shared_ptr<DropZone> zone;
    testsupport::FreshSingletons singletons;
};

TEST_F(DropZoneControlWindow, ASelectedZoneShowsItsHandlesAndMenuAndACornerDragResizesItUntilUndone) {
    // The canvas's first paint at its size drops any selection: the click comes after it.
    ASSERT_TRUE(testsupport::ProcessDesktopEventsUntil([&] { return canvas->IsSettled(); }));
    input->Click({100, 90});
    ASSERT_EQ(canvas->SelectedDZ(), zone);
    const auto control = std::dynamic_pointer_cast<DropZoneControl>(canvas->ChildControls());
    ASSERT_NE(control, nullptr);
    const auto& menu = control->Menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->Visible());
    EXPECT_EQ(menu->AbsoluteLeft(), 206);
    EXPECT_GE(menu->Children().size(), 10u);

    platform::Colour seen = 0;
    const bool shown = testsupport::ProcessDesktopEventsUntil([&] {
        const auto grabbed = this->control->Grab();
        const int scale = static_cast<int>(this->control->DevicePixelRatio());
        seen = grabbed ? grabbed->Pixel(200 * scale, 150 * scale) : 0;
        // The handle's square is filled in the frame's orange.
        return seen == DropZoneControl::kThemeOrange;
    });
    EXPECT_TRUE(shown) << std::hex << seen;

    input->Press({200, 150});
    input->Move({220, 165}, true);
    input->Move({240, 180}, true);
    input->Release({240, 180});
    EXPECT_EQ(canvas->Items().Placing(zone)->GetSize(), (platform::Point{200, 150}));
    EXPECT_EQ(control->Bounds(), (platform::Rect{33, 23, 214, 164}));

    History::Undo();
    const auto restored = std::dynamic_pointer_cast<DropZone>(page->Children().at(0));
    ASSERT_NE(restored, nullptr);
    EXPECT_DOUBLE_EQ(restored->WidthPercent(), 0.4);
    EXPECT_DOUBLE_EQ(restored->HeightPercent(), 0.4);
}

} // namespace
