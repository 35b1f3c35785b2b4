#include "images/browser/FilmStrip.h"
#include "model/catalogue/KeywordManager.h"

#include "BrowserFixture.h"
#include "core/events/EventId.h"
#include "core/events/EventObject.h"
#include "images/browser/EmptyImageWellPanel.h"
#include "images/browser/ImagesSummaryBar.h"
#include "images/grid/GridThumbnailDataTemplate.h"
#include "images/grid/ImageGridControl.h"
#include "model/catalogue/ImageMetaController.h"
#include "model/project/ProjectManager.h"
#include "platform/DragItem.h"
#include "ui/widgets/FlatUILabel.h"

namespace {

using ImageList = FilmStrip::ImageList;

class FilmStripTest : public BrowserFixture {
protected:
    // A strip of the images with the services in a parent 1000 x 800, its bottom edge on the
    // parent's.
    std::shared_ptr<FilmStrip> Opened(FilmStrip::Services services = {},
                                      int height = FilmStrip::kDefaultMinHeight) {
        auto strip = std::make_shared<FilmStrip>(
            ProjectManager::Instance(), controller,
            std::make_shared<ImagesSummaryBar>(ProjectManager::Instance(), controller), std::move(services));
        parent->Reposition({0, 0, 1000, 800});
        strip->Reposition({0, 800 - height, 1000, height});
        parent->AddChild(strip);
        return strip;
    }
    static const ImageGridControl::CellRef& CellOf(const FilmStrip& strip,
                                                   const std::shared_ptr<Image>& image) {
        return strip.Grid()->ImageContainers().at(image.get());
    }

    ImageList images = {MakeImage(40, 30, "a.jpg"), MakeImage(40, 30, "b.jpg"), MakeImage(40, 30, "c.jpg")};
    std::shared_ptr<ImageMetaController> controller =
        std::make_shared<ImageMetaController>(KeywordManager::Instance(), images);
    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
};

TEST_F(FilmStripTest, ANewStripStacksItsBarGridAndEmptyWell) {
    controller->SetImages({});
    const auto strip = std::make_shared<FilmStrip>(
        ProjectManager::Instance(), controller,
        std::make_shared<ImagesSummaryBar>(ProjectManager::Instance(), controller), FilmStrip::Services{});
    EXPECT_EQ(strip->Height(), 240);
    parent->AddChild(strip);
    strip->SetWidth(1000);
    EXPECT_EQ(strip->SummaryBar()->Bounds(), (platform::Rect{0, 0, 1000, 60}));
    EXPECT_EQ(strip->Grid()->Bounds(), (platform::Rect{0, 60, 1000, 180}));
    EXPECT_EQ(strip->EmptyWellPanel()->Bounds(), (platform::Rect{0, 75, 1000, 165}));
    EXPECT_TRUE(strip->EmptyWellPanel()->Visible());
    strip->SetImages(images);
    EXPECT_FALSE(strip->EmptyWellPanel()->Visible());
    strip->SetImages({});
    strip->SetShowEmptyWellPanel(false);
    EXPECT_FALSE(strip->EmptyWellPanel()->Visible());
}

TEST_F(FilmStripTest, DraggingTheBarKeepsTheHeightWithinItsLimitsAndTheBottomEdge) {
    struct Case {
        int minHeight, maxHeight, dy, height;
    } const cases[] = {
        {240, 400, -500, 400},
        {240, 400, 500, 240},
        {240, 400, -60, 300},
        {225, 600, -500, 600},
        {225, 600, 500, 225},
        // A maximum asked for below the minimum is the minimum.
        {300, 100, -500, 300},
    };
    for (const auto& c : cases) {
        const auto strip = Opened();
        strip->SetMinHeight(c.minHeight);
        strip->SetMaxHeight(c.maxHeight);
        EXPECT_GE(strip->MaxHeight(), strip->MinHeight());
        strip->HandleResizeRequested(c.dy);
        EXPECT_EQ(strip->Height(), c.height) << c.minHeight << " " << c.maxHeight << " " << c.dy;
        EXPECT_EQ(strip->Bottom(), 800);
        EXPECT_EQ(strip->Grid()->Height(), c.height - 60);
        parent->RemoveChild(strip);
    }
}

TEST_F(FilmStripTest, DoubleClicksOnTheBarCollapseAndExpandAtTheParentsBottom) {
    const auto strip = Opened({}, 320);
    strip->SummaryBar()->DoubleClick({{5, 5}});
    EXPECT_EQ(strip->Height(), 60);
    EXPECT_EQ(strip->Top(), 740);
    EXPECT_TRUE(strip->IsCollapsed());
    strip->SummaryBar()->DoubleClick({{5, 5}});
    EXPECT_EQ(strip->Height(), 320);
    EXPECT_EQ(strip->Top(), 480);
    EXPECT_EQ(strip->Grid()->Height(), 260);
    // Dragging a collapsed strip brings it back to at least its minimum.
    strip->Collapse();
    strip->HandleResizeRequested(-10);
    EXPECT_EQ(strip->Height(), 240);
    EXPECT_EQ(strip->Bottom(), 800);
}

TEST_F(FilmStripTest, TheGridsSelectionBecomesTheControllersByMode) {
    const auto strip = Opened();
    const auto a = images[0];
    const auto b = images[1];
    strip->Grid()->SelectItem(a);
    EXPECT_EQ(controller->SelectedImage(), a);
    EXPECT_EQ(controller->GetSelectedImages(), (ImageList{a}));
    strip->Grid()->SelectionsChanged().Raise(*strip->Grid(), {CellOf(*strip, a), CellOf(*strip, b)});
    EXPECT_EQ(controller->SelectedImage(), nullptr);
    EXPECT_EQ(controller->GetSelectedImages(), (ImageList{a, b}));
    // In the constrained mode the current one of several is the controller's image.
    strip->SetSelectionMode(GlobalDefs::EnumListSelectionMode::Constrained);
    CellOf(*strip, b)->SetIsCurrentItem(true);
    strip->Grid()->SelectionsChanged().Raise(*strip->Grid(), {CellOf(*strip, a), CellOf(*strip, b)});
    EXPECT_EQ(controller->SelectedImage(), b);
    strip->Grid()->SelectionsChanged().Raise(*strip->Grid(), {});
    EXPECT_EQ(controller->SelectedImage(), nullptr);
    EXPECT_TRUE(controller->GetSelectedImages().empty());
}

TEST_F(FilmStripTest, ANewListReachesTheControllerAndTheBarsCountAndDeletedImagesLeaveTheSelection) {
    const auto strip = Opened();
    strip->Grid()->SelectItem(images[1]);
    ASSERT_EQ(controller->SelectedImage(), images[1]);
    const ImageList remaining{images[0], images[2]};
    strip->SetImages(remaining);
    EXPECT_EQ(controller->Images(), remaining);
    EXPECT_EQ(strip->SummaryBar()->FilteredCountLabel()->Text(), "Showing 2 of 2 images");
    EXPECT_TRUE(controller->GetSelectedImages().empty());
    // An edit now reaches no deleted image.
    controller->SetRating(4);
    EXPECT_EQ(images[1]->Rating(), 0);
}

TEST_F(FilmStripTest, ADoubleClickedThumbnailOpensTheBrowserOnTheSelectionOrOnAll) {
    ImageList opened;
    std::shared_ptr<Image> start;
    FilmStrip::Services services;
    services.OpenImageBrowser = [&](const ImageList& list, const std::shared_ptr<Image>& shown) {
        opened = list;
        start = shown;
    };
    const auto strip = Opened(std::move(services));
    const auto& grid = strip->Grid();
    controller->SetSelectedImages({images[2]});
    grid->ItemDoubleClicked().Raise(*grid, CellOf(*strip, images[2]));
    EXPECT_EQ(opened, images);
    EXPECT_EQ(start, images[2]);
    controller->SetSelectedImages({images[0], images[1]});
    grid->ItemDoubleClicked().Raise(*grid, CellOf(*strip, images[1]));
    EXPECT_EQ(opened, (ImageList{images[0], images[1]}));
    EXPECT_EQ(start, images[1]);
}

TEST_F(FilmStripTest, ImportsRefreshALargeProjectOnlyOnEveryTwentiethImage) {
    const auto strip = Opened();
    struct Case {
        int projectImages;
        EventId event;
        bool refreshed;
    } const cases[] = {
        {50, EventIds::kImportedImageLoaded, true},  {51, EventIds::kImportedImageLoaded, false},
        {60, EventIds::kImportedImageLoaded, false}, {61, EventIds::kImportedImageLoaded, true},
        {55, EventIds::kImageImportComplete, true},  {55, EventIds::kImagesChanged, true},
    };
    for (const auto& c : cases) {
        strip->SetImages(images);
        ImageList project;
        for (int i = 0; i < c.projectImages; ++i)
            project.push_back(MakeImage());
        ProjectManager::Instance().ImageRecords().SetImages(project);
        bus->FireEvent(std::make_shared<EventObject>(c.event));
        EXPECT_EQ(strip->Grid()->Images().size(), c.refreshed ? project.size() : images.size())
            << c.projectImages << " " << EventIdText(c.event);
        EXPECT_EQ(controller->Images(), strip->Grid()->Images());
    }
}

TEST_F(FilmStripTest, DroppedFilesGoToTheImporterAndTheHighlightClears) {
    std::vector<std::string> imported;
    FilmStrip::Services services;
    services.ImportDroppedFiles = [&](const platform::DragItem& item) { imported = item.Files(); };
    const auto strip = Opened(std::move(services));
    platform::DragItem files;
    files.AddFile("/photos/a.jpg");
    EXPECT_TRUE(strip->DragOver({{10, 100}, files, platform::DragAction::Copy}));
    EXPECT_TRUE(strip->EmptyWellPanel()->IsDropReady);
    EXPECT_FALSE(strip->DropObject({files, platform::DragAction::Copy}, {10, 700}));
    EXPECT_EQ(imported, (std::vector<std::string>{"/photos/a.jpg"}));
    EXPECT_FALSE(strip->EmptyWellPanel()->IsDropReady);
    // A drag without files imports nothing.
    imported.clear();
    EXPECT_FALSE(strip->DropObject({platform::DragItem{}, platform::DragAction::Copy}, {10, 700}));
    EXPECT_TRUE(imported.empty());
}

} // namespace
