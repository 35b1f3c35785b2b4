#include "images/browser/ImageBrowserSummaryBar.h"
#include "model/catalogue/KeywordManager.h"

#include "BrowserFixture.h"
#include "core/events/EventId.h"
#include "images/browser/FilterControl.h"
#include "images/browser/FilterPanel.h"
#include "model/catalogue/ImageFilters.h"
#include "model/catalogue/ImageMetaController.h"
#include "model/project/ProjectManager.h"
#include "ui/widgets/FlatUIImageButton.h"
#include "ui/widgets/FlatUILabel.h"

namespace {

class ImageBrowserSummaryBarTest : public CatalogueFixture {
protected:
    std::shared_ptr<ImageBrowserSummaryBar> Opened(int width = 800) {
        auto bar = std::make_shared<ImageBrowserSummaryBar>(ProjectManager::Instance(), controller);
        bar->SetWidth(width);
        parent->AddChild(bar);
        return bar;
    }
    static std::vector<std::string> Counts(const ImageBrowserSummaryBar& bar) {
        return {bar.TotalPagesCountLabel()->Text(),    bar.TotalImagesCountLabel()->Text(),
                bar.TotalCoversCountLabel()->Text(),   bar.TotalMainImagesCountLabel()->Text(),
                bar.TotalPanoramaCountLabel()->Text(), bar.TotalGroupsCountLabel()->Text()};
    }

    std::shared_ptr<ImageMetaController> controller =
        std::make_shared<ImageMetaController>(KeywordManager::Instance());
    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
};

TEST_F(ImageBrowserSummaryBarTest, PlacesTheTwelveControlsFromTheRightEdge) {
    const auto bar = Opened(800);
    EXPECT_EQ(bar->Height(), 60);
    EXPECT_EQ(bar->PopupMenuOffest(), 20);
    const std::vector<std::pair<FlatUIObject*, platform::Rect>> expected = {
        {bar->TotalPagesLabel().get(), {660, 20, 100, 20}},
        {bar->TotalPagesCountLabel().get(), {630, 22, 20, 20}},
        {bar->TotalImagesLabel().get(), {520, 20, 100, 20}},
        {bar->TotalImagesCountLabel().get(), {490, 22, 20, 20}},
        {bar->PanoramaButton().get(), {410, 15, 44, 30}},
        {bar->TotalPanoramaCountLabel().get(), {390, 22, 20, 20}},
        {bar->MainImageButton().get(), {330, 15, 44, 30}},
        {bar->TotalMainImagesCountLabel().get(), {305, 22, 20, 20}},
        {bar->CoverButton().get(), {245, 15, 27, 30}},
        {bar->TotalCoversCountLabel().get(), {225, 22, 100, 20}},
        {bar->GroupsButton().get(), {165, 18, 24, 24}},
        {bar->TotalGroupsCountLabel().get(), {145, 22, 100, 20}},
    };
    for (const auto& [control, bounds] : expected)
        EXPECT_EQ(control->Bounds(), bounds);
    EXPECT_EQ(bar->TotalPagesLabel()->Text(), "TOTAL PAGES");
    // A resize moves the controls and keeps the counts.
    bar->SetWidth(500);
    EXPECT_EQ(bar->TotalPagesLabel()->Left(), 360);
    EXPECT_EQ(bar->TotalGroupsCountLabel()->Left(), -155);
}

TEST_F(ImageBrowserSummaryBarTest, CountsGroupsTagsAndPagesOfAllTheControllersImages) {
    const auto bar = Opened();
    EXPECT_EQ(Counts(*bar), std::vector<std::string>(6, "0"));
    const Guid group(true);
    auto grouped = MakeImage();
    grouped->SetGroups({group});
    auto cover = MakeImage();
    cover->SetKeywords({KeywordManager::Instance().CoverKeyword()});
    cover->SetGroups({Guid(true)});
    auto panorama = MakeImage();
    panorama->SetKeywords({KeywordManager::Instance().PanoramaKeyword()});
    bar->SetImages({grouped, cover, panorama});
    // Pages: one group of a non-cover image; images: every grouped or tagged image.
    EXPECT_EQ(Counts(*bar), (std::vector<std::string>{"2", "3", "1", "0", "1", "0"}));
}

TEST_F(ImageBrowserSummaryBarTest, EventsRecountAndThoseBeforeTheLabelsExistAreSkipped) {
    auto early = std::make_shared<ImageBrowserSummaryBar>(ProjectManager::Instance(), controller);
    EXPECT_NO_THROW(early->OnMetaDataRead(nullptr));
    EXPECT_NO_THROW(early->OnImageGroupsChanged(nullptr));
    EXPECT_NO_THROW(early->PositionControls());
    EXPECT_EQ(early->TotalPagesCountLabel(), nullptr);

    const auto bar = Opened();
    auto image = MakeImage();
    image->SetGroups({Guid(true)});
    controller->SetImages({image});
    bus->FireEvent(std::make_shared<EventObject>(EventIds::kMetadataRead));
    EXPECT_EQ(bar->TotalPagesCountLabel()->Text(), "2");
    controller->SetImages({});
    bus->FireEvent(std::make_shared<EventObject>(EventIds::kImageGroupsChanged));
    EXPECT_EQ(bar->TotalPagesCountLabel()->Text(), "0");
}

TEST_F(ImageBrowserSummaryBarTest, TheFilterDropDownsSetReachesTheOwnerAndTheFilteredCount) {
    auto rated = MakeImage();
    rated->SetRating(5);
    controller->SetImages({rated, MakeImage()});
    const auto bar = Opened();
    EXPECT_EQ(bar->FilteredCountLabel()->Text(), "Showing 2 of 2 images");
    std::shared_ptr<ImageFilterSet> reported;
    bar->SetFilterChanged([&](auto&, const auto& set) { reported = set; });
    const auto panel = bar->FilterControl();
    ASSERT_NE(panel, nullptr);
    // The five-star entry is the third.
    std::dynamic_pointer_cast<v7Controls::FilterControl>(panel->ItemsPanel()->Children().at(2))
        ->SetSelected(true);
    EXPECT_EQ(reported, panel->ActiveFilter());
    EXPECT_EQ(bar->ActiveFilters(), reported);
    EXPECT_EQ(bar->FilteredCountLabel()->Text(), "Showing 1 of 2 images");
    // New images give a new panel with nothing ticked, and the owner stops filtering.
    bar->SetImages({MakeImage(), MakeImage(), rated});
    EXPECT_NE(bar->FilterControl(), panel);
    EXPECT_EQ(bar->ActiveFilters(), nullptr);
    ASSERT_EQ(reported, bar->FilterControl()->ActiveFilter());
    EXPECT_EQ(reported->Filter(controller->Images()).size(), 3u);
    EXPECT_EQ(bar->FilteredCountLabel()->Text(), "Showing 3 of 3 images");
}

} // namespace
