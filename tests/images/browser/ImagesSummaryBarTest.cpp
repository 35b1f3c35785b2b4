// The bar over an image well on its own: its count text, the sort menu's requests, the resize
// protocol of dragging it, and what it paints.
#include "images/browser/ImagesSummaryBar.h"
#include "model/catalogue/KeywordManager.h"

#include "BrowserFixture.h"
#include "core/events/EventId.h"
#include "core/events/EventRecords.h"
#include "model/catalogue/ImageMetaController.h"
#include "model/project/ProjectManager.h"
#include "support/RecordingGraphicsContext.h"
#include "ui/styled/DropDownCapsuleButton.h"
#include "ui/styled/TextMenu.h"
#include "ui/widgets/FlatUILabel.h"

namespace {

class ImagesSummaryBarTest : public BrowserFixture {
protected:
    std::shared_ptr<ImagesSummaryBar> Opened(bool resizeable = true) {
        auto bar = std::make_shared<ImagesSummaryBar>(ProjectManager::Instance(), controller);
        bar->SetResizeable(resizeable);
        bar->SetWidth(800);
        bar->SetResizeRequested([this](ImagesSummaryBar&, int delta) { events.push_back(delta); });
        bar->SetResizeComplete([this](ImagesSummaryBar&) { events.push_back(kComplete); });
        parent->AddChild(bar);
        return bar;
    }
    static void Drag(ImagesSummaryBar& bar, std::vector<platform::Point> path) {
        bar.MouseDown(MouseEvent{path.front()});
        for (std::size_t i = 1; i < path.size(); ++i)
            bar.MouseDrag(MouseEvent{path[i]});
        bar.MouseUp(MouseEvent{path.back()});
    }

    static constexpr int kComplete = 1000;
    std::shared_ptr<ImageMetaController> controller =
        std::make_shared<ImageMetaController>(KeywordManager::Instance());
    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
    std::vector<int> events;
};

TEST_F(ImagesSummaryBarTest, CountsTheImagesWithTheWordingAlwaysPlural) {
    for (const std::size_t count : {0u, 1u, 12u}) {
        ImagesSummaryBar::ImageList images;
        for (std::size_t i = 0; i < count; ++i)
            images.push_back(MakeImage());
        controller->SetImages(images);
        const auto bar = Opened();
        const auto n = std::to_string(count);
        EXPECT_EQ(bar->FilteredCountLabel()->Text(), "Showing " + n + " of " + n + " images");
        EXPECT_EQ(bar->FilteredCountLabel()->Left(), 340);
    }
    // A change of the project's images recounts.
    const auto bar = Opened();
    auto more = controller->Images();
    more.push_back(MakeImage());
    controller->SetImages(more);
    bus->FireEvent(std::make_shared<EventObject>(EventIds::kImagesChanged));
    EXPECT_EQ(bar->FilteredCountLabel()->Text(), "Showing 13 of 13 images");
}

TEST_F(ImagesSummaryBarTest, TheSortMenuRequestsItsFields) {
    const auto bar = Opened();
    std::vector<GlobalDefs::EnumImageSortField> requested;
    bar->SetSortRequest(
        [&](ImagesSummaryBar&, GlobalDefs::EnumImageSortField field) { requested.push_back(field); });
    const auto menu =
        std::dynamic_pointer_cast<v7Controls::DropDown::TextMenu>(bar->SortButton()->GetContent());
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> labels;
    for (const auto& button : menu->Buttons()) {
        labels.push_back(button->Label());
        button->Action().Raise(*button);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"By Date", "By Name", "By Rating", "By Favorite Status",
                                                "By Story"}));
    using F = GlobalDefs::EnumImageSortField;
    EXPECT_EQ(requested, (std::vector<F>{F::Date, F::Name, F::Rating, F::FavoriteStatus, F::Story}));
    EXPECT_EQ(bar->SortButton()->Left(), 40);
    EXPECT_EQ(bar->FilterButton()->Left(), 190);
}

TEST_F(ImagesSummaryBarTest, DraggingMoreThanFourPixelsAsksToResizeAndTheReleaseCompletes) {
    const auto bar = Opened();
    EXPECT_EQ(bar->ToolTip(), ImagesSummaryBar::kResizeTooltip);
    // Away from the buttons and the count, which take their own presses.
    Drag(*bar, {{700, 30}, {700, 34}, {700, 26}, {780, 30}});
    EXPECT_TRUE(events.empty()) << "within 4 pixels, or sideways, nothing";
    Drag(*bar, {{700, 30}, {700, 25}, {700, 20}, {700, 31}, {700, 40}});
    EXPECT_EQ(events, (std::vector<int>{-5, -10, 10, kComplete}));
    EXPECT_FALSE(bar->Resizing());
    EXPECT_FALSE(bar->ClickPoint());

    // The cursor shows the grip in the top 15 rows.
    bar->MouseMove(MouseEvent{{10, 30}}); // the pointer enters
    bar->MouseMove(MouseEvent{{10, 15}});
    EXPECT_EQ(bar->MouseCursor(), platform::MouseCursor::ArrowNorthSouth);
    bar->MouseMove(MouseEvent{{10, 16}});
    EXPECT_EQ(bar->MouseCursor(), platform::MouseCursor::StandardPointer);
}

TEST_F(ImagesSummaryBarTest, ABarThatDoesNotResizeStillTakesPressesAndPaintsNoGrip) {
    const auto bar = Opened(false);
    EXPECT_TRUE(bar->ToolTip().empty());
    EXPECT_TRUE(bar->MouseDown(MouseEvent{{600, 30}}));
    bar->MouseUp(MouseEvent{{600, 30}});
    Drag(*bar, {{600, 30}, {600, 0}});
    bar->MouseMove(MouseEvent{{10, 30}});
    bar->MouseMove(MouseEvent{{10, 5}});
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(bar->MouseCursor());

    const auto paintedTextures = [](ImagesSummaryBar& painted) {
        testsupport::RecordingGraphicsContext g;
        g.width = 800;
        painted.Paint(PaintEvent{g, {}, 0, {}, {}});
        EXPECT_FALSE(g.clips.empty());
        const auto fills = g.clips.at(0)->CallsNamed("FillRect");
        EXPECT_FALSE(fills.empty());
        if (!fills.empty()) {
            EXPECT_EQ(fills[0].args, (std::vector<int>{0, 2, 800, 58}));
            EXPECT_EQ(fills[0].colour, 0xF2F2F2u);
        }
        return g.clips.at(0)->CallsNamed("DrawTexture").size();
    };
    EXPECT_EQ(paintedTextures(*bar), 0u);
    EXPECT_EQ(paintedTextures(*Opened(true)), 1u);
}

} // namespace
