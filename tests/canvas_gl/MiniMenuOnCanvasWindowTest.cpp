// A design canvas in a real window under an X server, driven by the desktop's own input: a
// click selects a drop zone, whose overlay control puts a mini menu beside it; the menu's button
// opens a drop-down with the spacing item, and dragging the item's slider reaches the zone
// through the item's event.
#include "canvas/controls/CanvasSelectionControl.h"
#include "canvas/design/OrvixCanvas.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/PageWrite.h"
#include "model/project/ProjectManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "support/FlatUIWindowFixture.h"
#include "support/FreshSingletons.h"
#include "support/TempHome.h"
#include "ui/minimenu/MiniMenu.h"
#include "ui/minimenu/MiniMenuButton.h"
#include "ui/minimenu/SliderFieldMenuItems.h"
#include "ui/minimenu/SubMenuPanel.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Stands in for the drop-zone control: lies over its zone, puts a mini menu beside it whose one
// button opens the edit panel with the spacing item, and stores what the item reports.
class SpacingZoneControl : public CanvasSelectionControl {
public:
    SpacingZoneControl(std::shared_ptr<DropZone> zone, const OrvixCanvas& canvas)
        : zone(std::move(zone)), canvas(canvas) {}

    std::shared_ptr<DropZone> zone;
    // The canvas the control lies on, which places the zone.
    const OrvixCanvas& canvas;
    std::shared_ptr<MiniMenu> menu;
    std::shared_ptr<SubMenuPanel> panel;
    std::shared_ptr<SpacingMenuItem> spacing;
    int reports = 0;

protected:
    void Event_Open() override {
        const auto placed = canvas.Items().Placing(zone);
        const auto place = placed->GetPosition();
        const auto size = placed->GetSize();
        Reposition({place.X, place.Y, size.X, size.Y});
        menu = std::make_shared<MiniMenu>(size.X + 8, 0);
        menu->AddTextButton(
            "Edit", [this](MiniMenuButton&) { OpenPanel(); }, "");
        AddChild(menu);
        menu->ArrangeChildren();
    }

private:
    void OpenPanel() {
        panel = std::make_shared<SubMenuPanel>(false);
        panel->Reposition({menu->Left(), menu->Bottom() + 4, 200, 10});
        spacing = std::make_shared<SpacingMenuItem>();
        spacing->SetWidth(panel->Width());
        spacing->ValueChanged().Add([this](SpacingMenuItem&, double value) {
            ++reports;
            zone->SetImageBuffer(value / 1000, {});
            zone->Invalidate();
        });
        AddChild(panel);
        panel->AddChild(spacing);
        spacing->SetValue(zone->ImageBuffer());
    }
};

class MiniMenuOnCanvasWindow : public FlatUIWindowFixture {
protected:
    void SetUp() override {
        FlatUIWindowFixture::SetUp();
        CanvasItemControls::SetMaker(
            GlobalDefs::EnumCanvasItemType::DropZone, [this](const std::shared_ptr<ICanvasItem>& item) {
                auto made =
                    std::make_shared<SpacingZoneControl>(std::dynamic_pointer_cast<DropZone>(item), *canvas);
                control = made;
                return made;
            });
        page->SetWidth(200);
        page->SetHeight(150);
        canvas->SetPage(page);
        canvas->ScaleToOriginal();
        zone = DropZone::Create(page->Engine(), 0.1, 0.1, 0.5, 0.5, page->Id());
        page->AddChild(zone, {});
        zone->SetImageBuffer(0.01, {});
        root->AddChild(canvas);
        ShowWindow();
    }
    void TearDown() override {
        CanvasItemControls::SetMaker(GlobalDefs::EnumCanvasItemType::DropZone, nullptr);
    }

    testsupport::TempHome home;
    std::shared_ptr<CanvasContent> page = std::make_shared<CanvasContent>(PersistenceManager::Instance());
    std::shared_ptr<OrvixCanvas> canvas = std::make_shared<OrvixCanvas>();
    std::shared_ptr<DropZone> zone;
    std::weak_ptr<SpacingZoneControl> control;
    testsupport::FreshSingletons singletons;
};

TEST_F(MiniMenuOnCanvasWindow, ASliderDragInTheDropDownBesideASelectedZoneSetsTheZonesSpacing) {
    const auto placed = canvas->Items().Placing(zone);
    const auto zoneBox = placed->GetPosition();
    input->Click({zoneBox.X + 10, zoneBox.Y + 10});
    ASSERT_EQ(canvas->SelectedDZ(), zone);
    const auto overlay = control.lock();
    ASSERT_TRUE(overlay);
    ASSERT_EQ(canvas->ChildControls(), overlay);

    // The menu lies beside the zone, clear of it.
    const auto& menu = overlay->menu;
    EXPECT_GE(menu->AbsoluteLeft(), zoneBox.X + placed->GetSize().X);
    const auto button = menu->Children().front();
    input->Click(
        {button->AbsoluteLeft() + button->Width() / 2, button->AbsoluteTop() + button->Height() / 2});
    ASSERT_TRUE(overlay->spacing);
    const auto slider = overlay->spacing->Slider();
    EXPECT_EQ(slider->Value(), 10);
    EXPECT_EQ(overlay->spacing->TextField()->Text(), "10");

    // The ball's left edge lies at its position along the track; drag it 40 pixels right.
    const platform::Point ball{slider->AbsoluteLeft() + slider->SliderPosition() + 2,
                               slider->AbsoluteTop() + 3};
    input->Press(ball);
    input->Move({ball.X + 20, ball.Y}, true);
    input->Move({ball.X + 40, ball.Y}, true);
    input->Release({ball.X + 40, ball.Y});

    EXPECT_GT(overlay->reports, 0);
    EXPECT_GT(slider->Value(), 10);
    EXPECT_DOUBLE_EQ(zone->ImageBuffer(), slider->Value() * 0.001);
    EXPECT_EQ(overlay->spacing->TextField()->Text(), std::to_string(slider->Value()));
}

} // namespace
