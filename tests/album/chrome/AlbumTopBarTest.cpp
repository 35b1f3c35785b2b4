// The album top bar: the page and image counters, the page rule of the album's print size and
// the size button, laid out from the bar's right edge.
#include "album/chrome/AlbumTopBar.h"

#include "../AlbumFixture.h"
#include "album/model/AlbumCover.h"
#include "album/model/AlbumSinglePage.h"
#include "core/events/EventId.h"
#include "core/events/EventManager.h"
#include "model/project/ModuleManager.h"
#include "model/project/ProjectManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/GuiSession.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/widgets/FlatUILabel.h"

namespace {

using albumfixtures::AlbumTest;
using albumfixtures::Size;

class AlbumTopBarTest : public AlbumTest {
protected:
    AlbumTopBarTest() { platform::EnsureGuiApplication(); }

    std::shared_ptr<AlbumTopBar> Opened(int width) {
        parent->SetWidth(width);
        parent->SetHeight(800);
        auto bar = std::make_shared<AlbumTopBar>(ProjectManager::Instance());
        bar->SetHeight(60);
        parent->AddChild(bar);
        return bar;
    }
    static std::shared_ptr<PrintSize> DirectSize(int minSpreads, int maxSpreads) {
        auto size = Size(24, 12);
        size->Direct = true;
        size->MinPages = minSpreads;
        size->MaxPages = maxSpreads;
        return size;
    }

    EventManager bus;
    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
};

TEST_F(AlbumTopBarTest, OnlySpreadsAndASingleFirstAndLastPageCount) {
    const struct {
        int spreads;
        bool cover;
        bool singles;
        bool singleFirstLast;
        int pages;
    } cases[] = {{0, false, false, false, 0},
                 {0, false, false, true, 2},
                 {14, false, false, true, 30},
                 {10, true, true, false, 20},
                 {3, true, false, true, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pages);
        const auto size = Size(24, 12, 300, c.singleFirstLast);
        Album album(PersistenceManager::Instance());
        album.SetPrintSize(size);
        if (c.cover)
            album.InsertPage(album.Pages.size(),
                             std::make_shared<AlbumCover>(PersistenceManager::Instance(), album.Id()));
        if (c.singles)
            album.InsertPage(album.Pages.size(),
                             std::make_shared<AlbumSinglePage>(PersistenceManager::Instance(), album.Id()));
        for (int i = 0; i < c.spreads; ++i)
            album.InsertPage(album.Pages.size(),
                             std::make_shared<AlbumPage>(PersistenceManager::Instance(), album.Id()));
        EXPECT_EQ(AlbumTopBar::CountPages(album, size.get()), c.pages);
    }
}

TEST_F(AlbumTopBarTest, ThePageRuleDoublesTheSpreadsOfAnOrderingServiceSize) {
    const struct {
        bool direct;
        int minSpreads;
        int maxSpreads;
        int increment;
        const char* rule;
    } cases[] = {{true, 10, 50, 5, "20 - 100 pages required in sets of 10"},
                 {true, 10, 0, 1, "20 or more pages required"},
                 {true, 0, 40, 0, "80 or fewer pages required"},
                 {true, 0, 0, 2, " in sets of 4"},
                 {true, 0, 0, 1, ""},
                 {false, 10, 50, 5, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        auto size = DirectSize(c.minSpreads, c.maxSpreads);
        size->Direct = c.direct;
        EXPECT_EQ(AlbumTopBar::PagesRequiredText(*size, c.increment), c.rule);
    }
}

TEST_F(AlbumTopBarTest, TheSizeComesFromTheNameWhenItHoldsOneElseFromThePage) {
    const struct {
        const char* name;
        double width;
        double height;
        double bleed;
        const char* shown;
    } cases[] = {{"12x12 Album", 24, 12, 0, "12x12 "},
                 {"Square", 24.5, 12.5, 0.25, "12 x 12"},
                 {"Lay-flat 10 x10", 20, 10, 0, "10 x10"},
                 {"Lay-flat 10 x 10", 20.5, 10, 0, "10.25 x 10"},
                 {"Panorama 11.75x8.5", 1, 1, 0, "11.75x8.5"}};
    AlbumTopBar bar(ProjectManager::Instance());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto size = Size(c.width, c.height);
        size->Name = c.name;
        size->SetOuterBleed(c.bleed);
        EXPECT_EQ(bar.SizeText(*size), c.shown);
    }
}

TEST_F(AlbumTopBarTest, CountersAndRuleStandFromTheRightEdgeAndFollowIt) {
    const auto bar = Opened(1200);
    ASSERT_TRUE(bar->TotalPagesNum());
    EXPECT_EQ(bar->TotalPagesNum()->Text(), "28");
    EXPECT_EQ(bar->TotalImagesNum()->Text(), "98");
    EXPECT_TRUE(bar->PagesRequiredLabel()->Italic());
    // From the right: 30 margin, the caption, 6, the count (40 wide), 10, the next caption...
    const auto& pages = *bar->TotalPagesNum();
    const auto& images = *bar->TotalImagesNum();
    const auto& rule = *bar->PagesRequiredLabel();
    EXPECT_LT(pages.Right(), 1200 - 30);
    EXPECT_EQ(pages.Width(), 40);
    EXPECT_LT(images.Right() + 10, pages.Left());
    EXPECT_EQ(rule.Right() + 6, images.Left());
    EXPECT_EQ(pages.Height(), 60);

    const int pagesLeft = pages.Left();
    parent->SetWidth(1400);
    EXPECT_EQ(bar->Width(), 1400);
    EXPECT_EQ(bar->TotalPagesNum()->Left(), pagesLeft + 200);
}

TEST_F(AlbumTopBarTest, CountingShowsTheAlbumsPagesRuleSizeAndUsedImages) {
    const auto bar = Opened(1200);
    auto size = DirectSize(10, 50);
    size->Name = "12x12 Album";
    size->SingleFirstLast = true;
    const auto album = OpenAlbum(size);
    for (int i = 0; i < 14; ++i)
        AddSpread(*album);
    bar->CountSpreads(*album);
    EXPECT_EQ(bar->TotalPagesNum()->Text(), "30");
    EXPECT_EQ(bar->PagesRequiredLabel()->Text().rfind("20 - 100 pages required", 0), 0u);
    EXPECT_EQ(bar->UpdateSizeButton()->Label(), "12x12 ");
    EXPECT_EQ(bar->TotalImagesNum()->Text(), "0");
    EXPECT_EQ(bar->UpdateSizeButton()->Width(), 100);
}

TEST_F(AlbumTopBarTest, TheImageCounterFollowsTheImageFlags) {
    const auto bar = Opened(1200);
    const auto album = OpenAlbum(Size(24, 12));
    albumfixtures::AddZone(*AddSpread(*album), {albumfixtures::Landscape(), albumfixtures::Portrait()});
    ModuleManager::Instance().SetActiveModule(GlobalDefs::EnumModuleView::AlbumZudodadu);
    ASSERT_EQ(ProjectManager::Instance().ImageRecords().UsedImageCount(), 2);
    EXPECT_EQ(bar->TotalImagesNum()->Text(), "98");
    bus.FireEvent(std::make_shared<EventObject>(EventId(EventIds::kImageFlagsChanged)));
    EXPECT_EQ(bar->TotalImagesNum()->Text(), "2");
}

TEST_F(AlbumTopBarTest, TheSizeButtonFollowsTheEndOfTheSubProjectsName) {
    const auto bar = Opened(1200);
    const auto album = OpenAlbum(Size(24, 12));
    album->Name = "Smith wedding";
    bar->SetActiveSubProject(album);
    const auto& name = *bar->ActiveSubprojectLabel();
    EXPECT_EQ(bar->UpdateSizeButton()->Left(), name.Left() + name.GetTextWidth() + 25);
    const int before = bar->UpdateSizeButton()->Left();
    album->Name = "Smith";
    bar->UpdateUI();
    EXPECT_LT(bar->UpdateSizeButton()->Left(), before);
    EXPECT_EQ(bar->UpdateSizeButton()->Top(), 30 - bar->UpdateSizeButton()->Height() / 2);
}

TEST_F(AlbumTopBarTest, ALongNameIsCutWhereTheNextControlBeginsAndShownWholeInItsTooltip) {
    const auto bar = Opened(1600);
    auto size = DirectSize(10, 50);
    size->Name = "12x12 Album";
    const auto album = OpenAlbum(size);
    const std::string longName = "Katharina und Maximilian Hochzeit Schloss Neuschwanstein Juni";
    album->Name = longName;
    bar->SetActiveSubProject(album);
    bar->CountSpreads(*album);
    const auto& name = *bar->ActiveSubprojectLabel();
    const auto& sizeButton = *bar->UpdateSizeButton();
    const auto& rule = *bar->PagesRequiredLabel();
    for (const int width : {1600, 1280}) {
        SCOPED_TRACE(width);
        parent->SetWidth(width);
        const int ruleText = rule.Right() - rule.GetTextWidth();
        EXPECT_LT(sizeButton.Right(), bar->AlbumButton()->Left());
        EXPECT_LT(sizeButton.Right(), ruleText);
        EXPECT_LT(sizeButton.Right(), bar->TotalImagesNum()->Left());
        EXPECT_EQ(sizeButton.Left(), name.Right() + 25);
        const std::string shown = name.ShownText();
        EXPECT_LT(shown.size(), longName.size());
        EXPECT_EQ(shown.substr(shown.size() - 3), FlatUILabel::kEllipsis);
        EXPECT_EQ(shown.rfind("Katharina", 0), 0u);
        EXPECT_EQ(name.ToolTip(), longName);
    }

    album->Name = "Smith";
    bar->UpdateUI();
    EXPECT_EQ(name.ShownText(), "Smith");
    EXPECT_EQ(name.ToolTip(), "");
}

} // namespace
