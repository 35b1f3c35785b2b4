#include "images/browser/ImageGroupPanel.h"

#include "BrowserFixture.h"
#include "images/browser/ImageBrowserSummaryBar.h"
#include "images/grid/GridThumbnailDataTemplate.h"
#include "images/grid/ImageGridControl.h"
#include "model/catalogue/ImageFilters.h"
#include "model/catalogue/ImageMetaController.h"
#include "model/project/ProjectManager.h"
#include "ui/styled/CollapsablePanel.h"

namespace {

using ImageList = ImageGroupPanel::ImageList;

class ImageGroupPanelTest : public CatalogueFixture {
protected:
    std::shared_ptr<ImageGroupPanel> Opened() {
        auto panel = std::make_shared<ImageGroupPanel>(ProjectManager::Instance(), images, images[1]);
        panel->Reposition({0, 0, 1000, 800});
        parent->AddChild(panel);
        return panel;
    }

    ImageList images = {MakeImage(40, 30, "x.jpg"), MakeImage(40, 30, "y.jpg"), MakeImage(40, 30, "z.jpg")};
    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
};

TEST_F(ImageGroupPanelTest, TheGridFillsWhatTheBarAndTheSidePanelLeave) {
    const auto panel = Opened();
    EXPECT_EQ(panel->Children(),
              (FlatUIObject::ObjectList{panel->RightPanel(), panel->ImageGrid(), panel->SummaryBar()}));
    EXPECT_EQ(panel->SummaryBar()->Bounds(), (platform::Rect{0, 740, 1000, 60}));
    EXPECT_EQ(panel->RightPanel()->Bounds(), (platform::Rect{700, 15, 300, 725}));
    EXPECT_EQ(panel->ImageGrid()->Bounds(), (platform::Rect{0, 0, 700, 740}));
    EXPECT_EQ(panel->ImageGrid()->LayoutMode, 0);
    EXPECT_TRUE(panel->Controller()->ShowLinkButton);
    EXPECT_EQ(panel->InitalSelection(), images[1]);
    EXPECT_FALSE(panel->ShowFileNames()) << "no preference stored";
    panel->RightPanel()->Collapse();
    EXPECT_EQ(panel->ImageGrid()->Width(), 1000 - 41);
    panel->RightPanel()->Expand();
    EXPECT_EQ(panel->ImageGrid()->Width(), 700);
}

TEST_F(ImageGroupPanelTest, OneSelectedImageIsTheControllersImageAndSeveralAreNot) {
    const auto panel = Opened();
    const auto& grid = panel->ImageGrid();
    const auto cell = [&](int i) { return grid->ImageContainers().at(images[i].get()); };
    grid->SelectionsChanged().Raise(*grid, {cell(0)});
    EXPECT_EQ(panel->Controller()->SelectedImage(), images[0]);
    grid->SelectionsChanged().Raise(*grid, {cell(0), cell(2)});
    EXPECT_EQ(panel->Controller()->SelectedImage(), nullptr);
    EXPECT_EQ(panel->Controller()->GetSelectedImages(), (ImageList{images[0], images[2]}));
    grid->SelectionsChanged().Raise(*grid, {});
    EXPECT_TRUE(panel->Controller()->GetSelectedImages().empty());
}

TEST_F(ImageGroupPanelTest, FiltersAndDoubleClicksGoToTheHost) {
    const auto panel = Opened();
    std::shared_ptr<ImageFilterSet> reported;
    std::shared_ptr<GridCell> doubleClicked;
    panel->SetFilterChanged([&](ImageBrowserPanelBase&, const auto& filter) { reported = filter; });
    panel->SetItemDoubleClicked([&](ImageBrowserPanelBase&, const auto& cell) { doubleClicked = cell; });
    const auto filter = std::make_shared<ImageFilterSet>();
    panel->HandleFilterChanged(filter);
    EXPECT_EQ(reported, filter);
    EXPECT_EQ(panel->ImageGrid()->ImageFilter(), filter);
    // The host's filter reaches the grid without being reported back.
    reported = nullptr;
    panel->SetFilter(std::make_shared<ImageFilterSet>());
    EXPECT_EQ(reported, nullptr);
    const auto& cell = panel->ImageGrid()->ImageContainers().at(images[2].get());
    panel->ImageGrid()->ItemDoubleClicked().Raise(*panel->ImageGrid(), cell);
    EXPECT_EQ(doubleClicked, cell);
    EXPECT_FALSE(panel->KeyDown({"x", {}}));
}

} // namespace
