// A text item on a design canvas in a real window: a click selects it and shows its frame with
// its handles and its mini menu; a drag of a corner handle resizes it, and undo puts it back.
#include "canvas/controls/CanvasTextControl.h"
#include "canvas/design/OrvixCanvas.h"
#include "model/page/CanvasContent.h"
#include "model/page/CanvasText.h"
#include "model/page/PageWrite.h"
#include "model/page/PlacedItem.h"
#include "model/project/History.h"
#include "model/project/ProjectManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/Picture.h"
#include "support/FlatUIWindowFixture.h"
#include "support/FreshSingletons.h"
#include "support/TempHome.h"
#include "ui/minimenu/MiniMenu.h"

#include <gtest/gtest.h>

namespace {

class TextControlWindowTest : public FlatUIWindowFixture {
protected:
    void SetUp() override {
        FlatUIWindowFixture::SetUp();
        RegisterCanvasTextControl();
        root->AddChild(canvas);
        canvas->SetWidth(400);
        canvas->SetHeight(300);
        canvas->SetWorkArea({0, 0, 400, 300});
        page->SetWidth(4000);
        page->SetHeight(3000);
        canvas->SetPage(page);
        History::SetTarget(page, false);
        page->AddChild(text, {});
        text->SetText("Hello", {});
        canvas->Items()
            .Placing(std::static_pointer_cast<ICanvasItem>(text))
            ->SetPositionAndSize(canvas->View(), 100, 100, 150, 40, {});
        ShowWindow();
    }
    void TearDown() override { CanvasItemControls::SetMaker(GlobalDefs::EnumCanvasItemType::Text, nullptr); }

    std::shared_ptr<CanvasTextControl> Control() const {
        return std::dynamic_pointer_cast<CanvasTextControl>(canvas->ChildControls());
    }

    testsupport::TempHome home;
    std::shared_ptr<OrvixCanvas> canvas = std::make_shared<OrvixCanvas>();
    std::shared_ptr<CanvasContent> page = std::make_shared<CanvasContent>(PersistenceManager::Instance());
    std::shared_ptr<CanvasText> text =
        std::make_shared<CanvasText>(PersistenceManager::Instance(), page->Id());
    testsupport::FreshSingletons singletons;
};

} // namespace

TEST_F(TextControlWindowTest, ASelectedTextItemShowsItsHandlesAndMenuAndACornerDragResizesItUntilUndone) {
    // The canvas drops its selection at its first paint at a new size: the page shows first.
    const auto pageShown = [&] {
        const auto shown = control->Grab();
        return shown && shown->Pixel(5, 5) == 0xFFFFFF;
    };
    ASSERT_TRUE(testsupport::ProcessDesktopEventsUntil(pageShown));
    input->Click({170, 120});
    ASSERT_TRUE(testsupport::ProcessDesktopEventsUntil([&] { return Control() != nullptr; }));
    const auto overlay = Control();
    EXPECT_EQ(overlay->HandledTextBox(), text);
    ASSERT_TRUE(overlay->Menu());
    EXPECT_TRUE(overlay->Menu()->VisibleInTree());
    EXPECT_EQ(overlay->Menu()->Children().size(), 10u);

    // The bottom-right handle, a square of the theme orange around the item's corner.
    const auto handleShown = [&] {
        const auto shown = control->Grab();
        const int scale = static_cast<int>(control->DevicePixelRatio());
        return shown && shown->Pixel(251 * scale, 141 * scale) == CanvasSelectionControl::kThemeOrange;
    };
    EXPECT_TRUE(testsupport::ProcessDesktopEventsUntil(handleShown));
    input->Press({250, 140});
    input->Move({270, 150}, true);
    input->Move({290, 160}, true);
    input->Release({290, 160});
    testsupport::ProcessDesktopEvents();
    // The text as the canvas places it.
    const auto placed = canvas->Items().Placing(std::shared_ptr<ICanvasItem>(text));
    EXPECT_GT(placed->GetSize().X, 150);
    EXPECT_GT(placed->GetSize().Y, 40);
    EXPECT_EQ(overlay->Bounds().Width, placed->GetSize().X + 12);
    EXPECT_EQ(History::SnapshotCount(), 1u);

    History::Undo();
    const auto restored = std::dynamic_pointer_cast<CanvasText>(page->Children().at(0));
    ASSERT_TRUE(restored);
    EXPECT_DOUBLE_EQ(restored->WidthPercent(), 150.0 / 400);
}
