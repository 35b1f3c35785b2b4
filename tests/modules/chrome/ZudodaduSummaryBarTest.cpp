// The designer summary bar: its two right-hand buttons and where they stay, importing the JPEG
// files the photographer picks, and opening the image browser at the right image.
#include "ChromeFixture.h"
#include "model/catalogue/KeywordManager.h"

#include "model/catalogue/ImageMetaController.h"
#include "model/project/Image.h"
#include "model/project/ImageTasks.h"
#include "model/project/ProjectManager.h"
#include "modules/chrome/ZudodaduSummaryBar.h"
#include "persistence/databases/FileTypes.h"
#include "persistence/engine/PersistenceManager.h"
#include "ui/styled/CapsuleButton.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using chromefixtures::Click;

class ZudodaduSummaryBarTest : public chromefixtures::ChromeTest {
protected:
    ZudodaduSummaryBarTest() {
        FileTypes::Init();
        ProjectImageFiles::Services services;
        services.ImportFiles = [this](const std::vector<platform::FolderItem>& files,
                                      GlobalDefs::EnumImportBehaviorType behavior, bool forceUpdate,
                                      bool markAsFavourites) {
            std::string call = std::to_string(static_cast<int>(behavior)) + (forceUpdate ? " forced" : "") +
                               (markAsFavourites ? " favourites" : "") + ":";
            for (const auto& file : files)
                call += " " + file.Name();
            imports.push_back(call);
            return true;
        };
        ProjectImageFiles::Register(std::move(services));
    }
    ~ZudodaduSummaryBarTest() override { ProjectImageFiles::Register({}); }

    // A bar over the controller, opened in a holder of the given width; its browser opener notes
    // what it is asked to show unless the bar is made without one.
    std::shared_ptr<ZudodaduSummaryBar> OpenBar(int width, bool withOpener = true) {
        auto holder = std::make_shared<FlatUIObject>();
        holder->SetWidth(1200);
        holder->SetHeight(300);
        root->FlatUI()->AddChild(holder);
        ZudodaduSummaryBar::ImageBrowserOpener opener;
        if (withOpener)
            opener = [this](const ZudodaduSummaryBar::ImageList& images,
                            const std::shared_ptr<Image>& start) {
                browsed.push_back({images, start});
            };
        auto bar =
            std::make_shared<ZudodaduSummaryBar>(ProjectManager::Instance(), controller, std::move(opener));
        bar->SetWidth(width);
        holder->AddChild(bar);
        return bar;
    }
    static std::shared_ptr<Image> Photo(const std::string& name) {
        return std::make_shared<Image>(PersistenceManager::Instance(), nullptr, name, "/photos/" + name,
                                       std::nullopt);
    }

    struct Browse {
        ZudodaduSummaryBar::ImageList images;
        std::shared_ptr<Image> start;
    };
    std::shared_ptr<ImageMetaController> controller =
        std::make_shared<ImageMetaController>(KeywordManager::Instance());
    std::vector<std::string> imports;
    std::vector<Browse> browsed;
};

TEST_F(ZudodaduSummaryBarTest, TheRightHandButtonsKeepTheirDistanceFromTheRightEdge) {
    const auto bar = OpenBar(0);
    EXPECT_EQ(bar->Height(), 60);
    bar->SetWidth(1200);
    EXPECT_EQ(bar->GridButton()->Bounds(), (platform::Rect{1140, 15, 31, 31}));
    const auto& add = *bar->AddPhotosButton();
    EXPECT_EQ(add.Left(), 970);
    EXPECT_EQ(add.Width(), 130);
    EXPECT_EQ(add.Top(), static_cast<int>(30 - add.Height() / 2.0));
    EXPECT_EQ(add.Label(), "+ ADD PHOTOS");
    bar->SetWidth(800);
    EXPECT_EQ(bar->GridButton()->Left(), 740);
    EXPECT_EQ(add.Left(), 570);
}

TEST_F(ZudodaduSummaryBarTest, AddPhotosImportsTheChosenJpegFilesInTheDialogsOrder) {
    const auto bar = OpenBar(1200);
    dialogs->QueueFiles({"/photos/c.jpg", "/photos/a.jpg", "/photos/b.jpeg"});
    Click(*bar->AddPhotosButton());
    EXPECT_EQ(imports, (std::vector<std::string>{"1: c.jpg a.jpg b.jpeg"}));
    const auto shown = dialogs->ShownDialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].message, "Select jpg files");
    EXPECT_EQ(shown[0].explanation, home.Documents().string());
    EXPECT_EQ(shown[0].buttons, (std::vector<std::string>{".jfif", ".jpe", ".jpeg", ".jpg"}));

    Click(*bar->AddPhotosButton());
    EXPECT_EQ(imports.size(), 1u) << "a cancelled dialog imports nothing";
}

TEST_F(ZudodaduSummaryBarTest, AddPhotosStartsInTheFolderOfThePhotographsAddedLast) {
    const auto shoot = home.Documents() / "Shoots" / "Smith";
    std::filesystem::create_directories(shoot);
    const auto bar = OpenBar(1200);
    dialogs->QueueFiles({(shoot / "IMG_0001.jpg").string()});
    Click(*bar->AddPhotosButton());
    Click(*bar->AddPhotosButton());
    const auto shown = dialogs->ShownDialogs();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].explanation, home.Documents().string());
    EXPECT_EQ(shown[1].explanation, shoot.string());
    // A folder that has gone since: the Documents folder again.
    std::filesystem::remove_all(home.Documents() / "Shoots");
    Click(*bar->AddPhotosButton());
    EXPECT_EQ(dialogs->ShownDialogs().at(2).explanation, home.Documents().string());
}

TEST_F(ZudodaduSummaryBarTest, TheGridButtonOpensTheBrowserOnAllImagesAtTheCurrentOrFirstSelectedOne) {
    const auto a = Photo("a.jpg");
    const auto b = Photo("b.jpg");
    const auto c = Photo("c.jpg");
    controller->SetImages({a, b, c});
    const auto bar = OpenBar(1200);

    Click(*bar->GridButton());
    controller->SetSelectedImages({b, c});
    Click(*bar->GridButton());
    controller->SetSelectedImage(c);
    Click(*bar->GridButton());

    ASSERT_EQ(browsed.size(), 3u);
    for (const auto& browse : browsed)
        EXPECT_EQ(browse.images, (ZudodaduSummaryBar::ImageList{a, b, c}));
    EXPECT_EQ(browsed[0].start, nullptr);
    EXPECT_EQ(browsed[1].start, b);
    EXPECT_EQ(browsed[2].start, c);

    Click(*OpenBar(1200, false)->GridButton());
    EXPECT_EQ(browsed.size(), 3u) << "no browser opener: nothing opens";
}

} // namespace
