// The image browser on a real X server: opened from the main window over its area, one window at
// a time, with its three views; a rating typed in it shows in its stars and its menu writes it
// into the photograph's file; its thumbnails' menus run the program's image commands; Escape
// closes it.
#include "app/ImageRecordFiles.h"
#include "app/mainwindow/MainFrame.h"
#include "images/browser/FilmStrip.h"
#include "images/browser/ImageABPanel.h"
#include "images/browser/ImageGroupPanel.h"
#include "images/browser/ImageReviewDataTemplate.h"
#include "images/browser/ImageReviewPanel.h"
#include "images/browser/ImageViewHostWindow.h"
#include "images/browser/ImagesHostPanel.h"
#include "images/browser/ImagesSummaryBar.h"
#include "images/browser/MetaDataPanel.h"
#include "images/browser/RatingControl.h"
#include "images/grid/GridThumbnailDataTemplate.h"
#include "images/grid/ImageGridControl.h"
#include "model/catalogue/ImageMetaController.h"
#include "model/catalogue/KeywordManager.h"
#include "model/project/Image.h"
#include "model/project/ProjectManager.h"
#include "modules/chrome/ZudodaduSummaryBar.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/FolderItem.h"
#include "platform/MenuItem.h"
#include "platform/Picture.h"
#include "support/AppFixture.h"
#include "support/FakeSurfaceHost.h"
#include "support/SyntheticInput.h"
#include "support/media/JpegFiles.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/styled/Button.h"
#include "ui/widgets/FlatUIImageButton.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using ImageList = std::vector<std::shared_ptr<Image>>;

class ImageBrowserWindowGL : public testsupport::AppWindowTest {
protected:
    ImageBrowserWindowGL() {
        for (const char* name : {"one.jpg", "two.jpg", "three.jpg"}) {
            const auto path = home.Root() / name;
            testsupport::WriteFixtureJpeg(path, {});
            images.push_back(ImageHelper::MakeImageFromFile(PersistenceManager::Instance(),
                                                            platform::FolderItem(path.string())));
        }
    }
    // How the main window has its module views open the image browser.
    static ModuleServices::ImageBrowserOpener MainWindowsOpener() {
        const auto view = MainFrame::Instance()->GetModuleView(GlobalDefs::EnumModuleView::AlbumZudodadu);
        return view ? view->Services().OpenImageBrowser : nullptr;
    }

    ImageList images;
};

TEST_F(ImageBrowserWindowGL, OpensOverTheMainWindowWithItsThreeViewsAndClosesWithEscape) {
    for (const auto& image : images)
        ASSERT_TRUE(image);
    const auto frame = MainFrame::Instance();
    ASSERT_TRUE(frame->IsVisible());
    // A double-clicked thumbnail of a well opens the browser through the main window's opener.
    const auto controller = std::make_shared<ImageMetaController>(KeywordManager::Instance(), images);
    const auto well = std::make_shared<FilmStrip>(
        ProjectManager::Instance(), controller,
        std::make_shared<ImagesSummaryBar>(ProjectManager::Instance(), controller),
        FilmStrip::Services{MainWindowsOpener(), nullptr});
    const auto& grid = well->Grid();
    grid->ItemDoubleClicked().Raise(*grid, grid->ImageContainers().at(images[1].get()));
    const auto browser = app.ImageBrowser();
    ASSERT_TRUE(browser);
    EXPECT_TRUE(browser->IsVisible());
    EXPECT_EQ(browser->Title(), "");
    EXPECT_EQ(browser->ContentSize().Width, frame->Bounds().Width);
    EXPECT_EQ(browser->ContentSize().Height, frame->Bounds().Height);
    const auto& panel = browser->MainPanel();
    EXPECT_EQ(panel->Parent(), browser->FlatUI()->FlatUI());
    EXPECT_EQ(panel->Width(), browser->ContentSize().Width);
    // At most one window: a second opening shows the first with its images.
    app.ShowImageBrowser({images[0]}, images[0]);
    EXPECT_EQ(app.ImageBrowser(), browser);
    EXPECT_EQ(panel->Images(), images);

    // The review view first, on the start image; then the group and A/B views.
    ASSERT_EQ(panel->ActivePanel(), panel->ImageReview());
    EXPECT_EQ(panel->ImageReview()->ActiveImage(), images[1]);
    testsupport::SyntheticInput input("");
    input.Click({panel->GridButton()->Left() + 5, panel->GridButton()->Top() + 5});
    EXPECT_EQ(panel->ActivePanel(), panel->GroupView());
    input.Click({panel->ABButton()->Left() + 5, panel->ABButton()->Top() + 5});
    EXPECT_EQ(panel->ActivePanel(), panel->ABView());
    input.Click({panel->ReviewButton()->Left() + 5, panel->ReviewButton()->Top() + 5});
    ASSERT_EQ(panel->ActivePanel(), panel->ImageReview());

    // A typed rating reaches the image in the review view and its stars.
    const auto& review = panel->ImageReview();
    review->Controller()->SetSelectedImage(images[1]);
    review->Controller()->SetSelectedImages({images[1]});
    EXPECT_TRUE(input.Type('4'));
    EXPECT_EQ(images[1]->Rating(), 4);
    EXPECT_EQ(review->MetaPanel()->Rating()->Rating(), 4);
    // Written into the file from the large view's menu, the rating reads back from it.
    const auto& large = review->ImageTemplate();
    ASSERT_EQ(large->GetImage(), images[1]);
    large->ContextualMenuAction(std::make_shared<platform::MenuItem>(
        ImageReviewDataTemplate::kWriteRatingAndKeywords, ImageReviewDataTemplate::kWriteRatingAndKeywords));
    const auto reread = ImageHelper::MakeImageFromFile(platform::FolderItem(images[1]->FolderPath()));
    ASSERT_TRUE(reread);
    ImageHelper::ImportMetadata(reread);
    EXPECT_EQ(reread->Rating(), 4);
    // A thumbnail's menu in the film strip runs the application's image commands.
    const auto& strip = review->GetFilmStrip()->Grid();
    strip->ClearSelections();
    strip->SelectItem(images[0]);
    const auto& thumbnail = strip->ImageContainers().at(images[0].get());
    thumbnail->ContextualMenuAction(std::make_shared<platform::MenuItem>(
        GridThumbnailDataTemplate::kMakeFavorite, GridThumbnailDataTemplate::kMakeFavorite));
    EXPECT_EQ(images[0]->ReviewStatus(), GlobalDefs::EnumReviewStatus::Favorite);

    if (const char* keep = std::getenv("ORVIX_KEEP_IMAGE_BROWSER_FRAME")) {
        browser->FlatUI()->Refresh();
        testsupport::ProcessDesktopEvents();
        if (const auto& shown = browser->FlatUI()->BackBuffer())
            shown->Save(platform::FolderItem(keep), platform::Picture::FileFormat::PNG);
    }
    EXPECT_TRUE(input.PressKey(testsupport::SpecialKey::Escape));
    EXPECT_TRUE(testsupport::ProcessDesktopEventsUntil([&] { return !app.ImageBrowser(); }));
    EXPECT_TRUE(browser->IsClosed());
    // The main window has the keyboard again, so Ctrl+S and Ctrl+Q reach it even where no window
    // manager hands it back.
    EXPECT_TRUE(testsupport::ProcessDesktopEventsUntil([&] { return frame->Window().IsActive(); }));
    // The next opening makes a new window on the view used last.
    app.ShowImageBrowser(images, nullptr);
    ASSERT_TRUE(app.ImageBrowser());
    EXPECT_NE(app.ImageBrowser(), browser);
    EXPECT_EQ(app.ImageBrowser()->MainPanel()->ActivePanel(), app.ImageBrowser()->MainPanel()->ImageReview());
    app.ImageBrowser()->Close();
}

TEST_F(ImageBrowserWindowGL, TheGridButtonOverADesignersWellOpensTheBrowserAtTheSelectedImage) {
    auto host = std::make_unique<testsupport::FakeSurfaceHost>();
    host->bounds = {0, 0, 1200, 200};
    const auto root = FlatUIRoot::FlatUIRoot::Create(std::move(host));
    const auto controller = std::make_shared<ImageMetaController>(KeywordManager::Instance(), images);
    controller->SetSelectedImages({images[2]});
    const auto bar =
        std::make_shared<ZudodaduSummaryBar>(ProjectManager::Instance(), controller, MainWindowsOpener());
    bar->SetWidth(1200);
    root->FlatUI()->AddChild(bar);
    ASSERT_TRUE(bar->GridButton());

    bar->GridButton()->MouseDown({{1, 1}});
    bar->GridButton()->MouseUp({{1, 1}});
    const auto browser = app.ImageBrowser();
    ASSERT_TRUE(browser);
    EXPECT_TRUE(browser->IsVisible());
    EXPECT_EQ(browser->MainPanel()->Images(), images);
    EXPECT_EQ(browser->MainPanel()->ImageReview()->ActiveImage(), images[2]);
    browser->Close();
}

} // namespace
