// The album: its page list kept in line with its print and cover sizes, the new-album wizard's
// choices with the lines that follow from the size, the cover picture as stored, the record of
// used images, and the album's rows in the project file.
#include "AlbumFixture.h"

#include "album/model/AlbumCover.h"
#include "album/model/AlbumSinglePage.h"
#include "core/types/FException.h"
#include "model/dropzones/DropZone.h"
#include "model/page/PageWrite.h"
#include "model/project/ImageTasks.h"
#include "model/project/PatternImage.h"
#include "model/project/ProjectItem.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/FolderItem.h"
#include "platform/Picture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <sstream>
#include <thread>

using namespace albumfixtures;

namespace {

using PageList = std::vector<std::shared_ptr<AlbumPage>>;

// "C" cover, "S" single page, the spread's own letter for a listed spread, "D" for another one;
// and each page's PageIndex must be its position.
std::string Layout(const Album& album, const std::map<const AlbumPage*, std::string>& names = {}) {
    std::string text;
    for (std::size_t i = 0; i < album.Pages.size(); ++i) {
        const auto& page = album.Pages[i];
        if (page->PageIndex() != static_cast<std::int32_t>(i))
            return "page " + std::to_string(i) + " has index " + std::to_string(page->PageIndex());
        if (!text.empty())
            text += " ";
        if (const auto name = names.find(page.get()); name != names.end())
            text += name->second;
        else if (page->PageType() == AlbumPage::kTypeCover && std::dynamic_pointer_cast<AlbumCover>(page))
            text += "C";
        else if (page->PageType() == AlbumPage::kTypeSingle &&
                 std::dynamic_pointer_cast<AlbumSinglePage>(page))
            text += "S";
        else
            text += "D";
    }
    return text;
}

std::shared_ptr<platform::Picture> Picture(int width, int height) {
    auto picture = platform::Picture::Create(width, height, 32);
    for (int x = 0; x < width; ++x)
        picture->SetPixel(x, x % height, 0x00336699);
    return picture;
}

class AlbumPagesTest : public AlbumTest {};

TEST_F(AlbumPagesTest, ANewAlbumHasNoPagesCoverOrUsedImages) {
    Album album(PersistenceManager::Instance());
    EXPECT_TRUE(album.Pages.empty());
    EXPECT_EQ(album.ItemType, GlobalDefs::EnumSubProjects::Album);
    EXPECT_EQ(album.UsedImageCount(), 0);
    EXPECT_FALSE(album.ImageIsUsed(Guid()));
    EXPECT_EQ(album.CoverFileName(), "");
    EXPECT_EQ(album.CoverImage(), nullptr);
}

TEST_F(AlbumPagesTest, TheCoverAndSinglePagesFollowTheSizes) {
    struct Case {
        const char* name;
        std::vector<const char*> before; // "C", "S" or a spread's letter
        bool singles;
        double coverWidth; // inches; 0 with coverHeight 0 is a cover size without area
        double coverHeight;
        bool coverSize;
        bool coverPicture;
        std::string after;
    };
    const Case cases[] = {
        {"plain", {}, false, 0, 0, false, false, ""},
        {"singles", {}, true, 0, 0, false, false, "S S"},
        {"cover", {}, false, 12, 12, true, false, "C"},
        {"cover and singles", {}, true, 12, 12, true, false, "C S S"},
        {"singles around spreads", {"C", "A", "B"}, true, 12, 12, true, false, "C S A B S"},
        {"singles dropped", {"C", "S", "A", "S"}, false, 12, 12, true, false, "C A"},
        {"cover without area dropped", {"C", "A"}, false, 0, 0, true, false, "A"},
        {"cover picture without cover size", {"A"}, false, 0, 0, false, true, "C A"},
        // Without singles the first single page goes; of the last page only a single page goes,
        // never a spread the photographer designed.
        {"designed last spread kept", {"S", "A", "B"}, false, 0, 0, false, false, "A B"},
        {"first single kept when alone", {"S"}, false, 0, 0, false, false, "S"},
    };
    for (const auto& c : cases) {
        Album album(PersistenceManager::Instance());
        std::map<const AlbumPage*, std::string> names;
        for (const std::string page : c.before) {
            if (page == "C") {
                album.InsertPage(album.Pages.size(),
                                 std::make_shared<AlbumCover>(PersistenceManager::Instance(), album.Id()));
            } else if (page == "S") {
                album.InsertPage(album.Pages.size(), std::make_shared<AlbumSinglePage>(
                                                         PersistenceManager::Instance(), album.Id()));
            } else {
                album.InsertPage(album.Pages.size(),
                                 std::make_shared<AlbumPage>(PersistenceManager::Instance(), album.Id()));
                names[album.Pages.back().get()] = page;
            }
        }
        if (c.coverPicture)
            album.SetCoverImage(Picture(120, 80));
        album.SetCoverSize(c.coverSize ? Size(c.coverWidth, c.coverHeight) : nullptr);
        album.SetPrintSize(Size(24, 12, 300, c.singles));
        EXPECT_EQ(Layout(album, names), c.after) << c.name;
        for (const auto& page : album.Pages)
            EXPECT_EQ(page->ProjectItemId(), album.Id()) << c.name;
    }
}

TEST_F(AlbumPagesTest, ThePageListFollowsChangesOfSize) {
    Album album(PersistenceManager::Instance());
    album.SetCoverSize(Size(12, 12));
    album.SetPrintSize(Size(24, 12, 300, true));
    ASSERT_EQ(Layout(album), "C S S");
    // The designer adds two spreads between the single pages.
    const auto a = std::make_shared<AlbumPage>(PersistenceManager::Instance(), album.Id());
    const auto b = std::make_shared<AlbumPage>(PersistenceManager::Instance(), album.Id());
    album.Pages.insert(album.Pages.begin() + 2, {a, b});
    album.SetPageIndexProperties();
    const std::map<const AlbumPage*, std::string> names{{a.get(), "A"}, {b.get(), "B"}};
    ASSERT_EQ(Layout(album, names), "C S A B S");

    // Raising the sizes again without a change leaves the very same pages.
    const PageList before = album.Pages;
    album.SetPrintSize(album.PrintSize());
    album.SetCoverSize(album.CoverSize());
    EXPECT_EQ(album.Pages, before);

    album.SetPrintSize(Size(20, 10));
    EXPECT_EQ(Layout(album, names), "C A B");
    album.SetCoverSize(nullptr);
    EXPECT_EQ(Layout(album, names), "A B");
    album.SetPrintSize(Size(20, 10, 300, true));
    EXPECT_EQ(Layout(album, names), "S A B S");
    album.SetCoverSize(Size(10, 10));
    EXPECT_EQ(Layout(album, names), "C S A B S");
}

TEST_F(AlbumPagesTest, TheFirstReadOfAStoredSizeBringsThePagesInLine) {
    // A loaded album: its size is read from its item data on first use.
    Album stored(PersistenceManager::Instance());
    stored.SetPrintSize(Size(24, 12, 300, true));
    Album album(PersistenceManager::Instance());
    album.ItemData = stored.ItemData;
    album.InsertPage(album.Pages.size(),
                     std::make_shared<AlbumPage>(PersistenceManager::Instance(), album.Id()));
    EXPECT_TRUE(album.PrintSize()->SingleFirstLast);
    EXPECT_EQ(Layout(album), "S D S");
}

TEST_F(AlbumPagesTest, RegisteredAlbumsAreWhatTheProjectManagerMakes) {
    const auto& make = ProjectManager::Instance().SubProjectList().GetFactory();
    ASSERT_TRUE(make);
    const Guid id;
    const auto album = std::dynamic_pointer_cast<Album>(make(PersistenceManager::Instance(),
                                                             GlobalDefs::EnumSubProjects::Album, id,
                                                             "Wedding", SubProjects::MadeFor::New));
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(album->Id(), id);
    EXPECT_EQ(album->Name, "Wedding");
    const auto collage = make(PersistenceManager::Instance(), GlobalDefs::EnumSubProjects::BlogCollage, id,
                              "Blog", SubProjects::MadeFor::New);
    EXPECT_EQ(std::dynamic_pointer_cast<Album>(collage), nullptr);
    EXPECT_EQ(collage->ItemType, GlobalDefs::EnumSubProjects::BlogCollage);
}

class AlbumCoverPictureTest : public AlbumTest {};

TEST_F(AlbumCoverPictureTest, IsStoredAsBase64LinesOfPngAndDecodedOnce) {
    Album album(PersistenceManager::Instance());
    album.SetCoverImage(Picture(300, 200));
    const auto stored = album.GetItemData(Album::kCoverImageKey, Variant());
    ASSERT_TRUE(stored.IsText());
    std::istringstream lines(stored.ToText());
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        EXPECT_LE(line.size(), 76u);
    }
    EXPECT_GT(count, 1);

    Album reread(PersistenceManager::Instance());
    reread.ItemData = album.ItemData;
    const auto picture = reread.CoverImage();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 300);
    EXPECT_EQ(picture->Height(), 200);
    EXPECT_EQ(picture->Pixel(7, 7) & 0x00FFFFFF, 0x336699u);
    EXPECT_EQ(reread.CoverImage(), picture);

    album.SetCoverImage(nullptr);
    const auto none = album.GetItemData(Album::kCoverImageKey, Variant());
    ASSERT_TRUE(none.Is<bool>());
    EXPECT_FALSE(none.ToBoolean());
    EXPECT_EQ(album.CoverImage(), nullptr);
}

TEST_F(AlbumCoverPictureTest, APictureThatCannotBeDecodedIsReportedOnce) {
    for (const char* damaged : {"not a picture at all!", "aGVsbG8gd29ybGQ="}) {
        AppLog::ResetForTesting();
        Album album(PersistenceManager::Instance());
        album.SetItemData(Album::kCoverImageKey, Variant(std::string(damaged)));
        for (int read = 0; read < 3; ++read)
            EXPECT_EQ(album.CoverImage(), nullptr) << damaged;
        EXPECT_EQ(LinesContaining("ERROR: Album"), 1) << damaged;
        // A picture set later is shown.
        album.SetCoverImage(Picture(20, 10));
        ASSERT_NE(album.CoverImage(), nullptr);
        EXPECT_EQ(album.CoverImage()->Width(), 20);
    }
}

class AlbumUsedImagesTest : public AlbumTest {
protected:
    AlbumUsedImagesTest() : album(OpenAlbum(Size(20, 10))) {}

    std::shared_ptr<Album> album;
};

TEST_F(AlbumUsedImagesTest, CountsDistinctPlacedImagesButNotPatternsOrEmptyFrames) {
    const auto a = Landscape(), b = Portrait(), unused = Landscape();
    const auto pattern = std::make_shared<PatternImage>(nullptr, nullptr, Guid());
    const auto first = AddSpread(*album);
    const auto zone = AddZone(*first, {a, b, a});
    AddEmptyFrame(zone);
    const auto background = AddZone(*first, {pattern});
    background->SetBackgroundDZ(true, {});
    AddZone(*AddSpread(*album), {b});

    EXPECT_EQ(album->UsedImageCount(), 0); // nothing worked out yet
    album->UpdateUsedImages();
    EXPECT_EQ(album->UsedImageCount(), 2);
    EXPECT_TRUE(album->ImageIsUsed(a->Id()));
    EXPECT_TRUE(album->ImageIsUsed(b->Id()));
    EXPECT_FALSE(album->ImageIsUsed(unused->Id()));
    EXPECT_FALSE(album->ImageIsUsed(pattern->Id()));
    EXPECT_EQ(album->UsedImages()->at(UsedImageKey(a->Id())), a);
    EXPECT_EQ(album->GetImageRefCount(a), 2);
    EXPECT_EQ(album->GetImageRefCount(b), 2);
    EXPECT_EQ(album->GetImageRefCount(unused), 0);

    const auto paths = album->GetImageStats("FolderPath");
    EXPECT_EQ(paths.size(), 1u); // every photo here has the same (empty) path
}

TEST_F(AlbumUsedImagesTest, IsWorkedOutOnTheMainThreadOnly) {
    AddZone(*AddSpread(*album), {Landscape()});
    std::atomic<bool> refused = false;
    std::thread([&] {
        try {
            album->UpdateUsedImages();
        } catch (const FException&) {
            refused = true;
        }
    }).join();
    EXPECT_TRUE(refused);
    EXPECT_EQ(album->UsedImageCount(), 0);
}

TEST_F(AlbumUsedImagesTest, ReadersOnOtherThreadsSeeOnlyWholeRecords) {
    const auto page = AddSpread(*album);
    Images images;
    for (int i = 0; i < 40; ++i)
        images.push_back(i % 2 ? Landscape() : Portrait());
    const auto zone = AddZone(*page, images);
    album->UpdateUsedImages();

    std::atomic<bool> done = false;
    std::set<int> seen;
    std::thread reader([&] {
        while (!done)
            seen.insert(album->UsedImageCount());
    });
    const auto all = zone->ImageFrames();
    for (int round = 0; round < 300; ++round) {
        zone->SetImageFrames({all.begin(), all.begin() + (round % 2 ? 10 : 40)}, {});
        album->UpdateUsedImages();
    }
    done = true;
    reader.join();
    for (const int count : seen)
        EXPECT_TRUE(count == 10 || count == 40) << count;
}

class AlbumWizardTest : public StoredAlbumTest {
protected:
    static std::shared_ptr<PrintSize> LabSize(double width, double height, const std::string& units, int dpi,
                                              double outerBleed, double innerBleed, bool singles = false) {
        auto size = Size(width, height, dpi, singles);
        size->SetUnits(units);
        size->SetOuterBleed(outerBleed);
        size->SetInnerBleed(innerBleed);
        size->VendorId = Guid();
        return size;
    }
};

// The project saves the fractions of the guides a zone's edges lie on, not what a view rounded: a
// new size moves the safe lines, and the album's zones snapped to them take the lines' fractions
// at the new size; an edge on no guide keeps its own.
TEST_F(AlbumWizardTest, ANewSizeGivesTheZonesSnappedToGuidesTheGuidesFractions) {
    using G = GlobalDefs::EnumGuideType;
    auto album = std::make_shared<Album>(PersistenceManager::Instance());
    ProjectManager::Instance().SetCurrentAlbum(album);
    album->UpdateAlbumFromWizard(LabSize(20, 10, "Inches", 300, 0, 0), nullptr, "", "Smith");
    auto spread = std::make_shared<AlbumPage>(album->Engine(), album->Id());
    album->InsertPage(album->Pages.size(), spread);
    auto zone = DropZone::Create(spread->Engine(), 0.2, 0.2, 0.5, 0.5, spread->Id());
    spread->AddChild(zone, {});
    zone->SetLeftSnap(G::SafeLeft, {});
    zone->SetRightSnap(G::SafeRight, {});

    album->UpdateAlbumFromWizard(LabSize(24, 12, "Inches", 300, 0, 0), nullptr, "", "Smith");
    const auto safeLeft = spread->GuideFraction(G::SafeLeft);
    const auto safeRight = spread->GuideFraction(G::SafeRight);
    ASSERT_TRUE(safeLeft && safeRight);
    EXPECT_DOUBLE_EQ(zone->LeftPercent(), *safeLeft);
    EXPECT_DOUBLE_EQ(zone->LeftPercent() + zone->WidthPercent(), *safeRight);
    EXPECT_DOUBLE_EQ(zone->TopPercent(), 0.2);
}

TEST_F(AlbumWizardTest, BuildsTheAlbumForTheChosenSizesAndSavesIt) {
    const auto coverFile = home.Documents() / "cover.png";
    ASSERT_TRUE(Picture(900, 600)->Save(platform::FolderItem(coverFile), platform::Picture::FileFormat::PNG));
    struct Case {
        bool singles;
        bool cover;
        std::string file;
        std::string layout;
        int coverWidth; // of the cover page, while the album is open
    };
    const Case cases[] = {
        {false, false, "", "", 0},
        {true, false, "", "S S", 0},
        {false, true, coverFile.string(), "C", 900},
        {true, true, coverFile.string(), "C S S", 900},
        // A cover file that is not there: the cover size alone makes the cover page.
        {true, true, (home.Documents() / "missing.png").string(), "C S S", 3600},
    };
    for (const auto& c : cases) {
        auto album = std::make_shared<Album>(PersistenceManager::Instance());
        ProjectManager::Instance().SetCurrentAlbum(album);
        album->UpdateAlbumFromWizard(LabSize(24, 12, "Inches", 300, 0, 0, c.singles),
                                     c.cover ? Size(12, 12) : nullptr, c.file, "Smith");
        EXPECT_EQ(album->Name, "Smith");
        EXPECT_EQ(Layout(*album), c.layout) << c.layout;
        EXPECT_EQ(album->CoverFileName(), c.file);
        if (c.cover) {
            EXPECT_EQ(album->Pages.front()->GetWidth(), c.coverWidth) << c.file;
        }

        const auto stored = Reloaded(*album);
        EXPECT_EQ(Layout(*stored), c.layout) << "stored " << c.layout;
        EXPECT_EQ(stored->Name, "Smith");
        EXPECT_EQ(stored->CoverImage() != nullptr, c.coverWidth == 900) << c.file;
        EXPECT_EQ(stored->PrintSize()->SingleFirstLast, c.singles);
    }
    EXPECT_EQ(LinesContaining("ERROR"), 0);
}

TEST_F(AlbumWizardTest, AMissingSizeChangesNothing) {
    auto album = std::make_shared<Album>(PersistenceManager::Instance());
    album->Name = "Before";
    album->UpdateAlbumFromWizard(nullptr, Size(12, 12), "", "After");
    EXPECT_EQ(album->Name, "Before");
    EXPECT_TRUE(album->Pages.empty());
    EXPECT_EQ(LinesContaining(Album::kNoAlbumSize), 1);
}

TEST_F(AlbumWizardTest, TheLinesFollowALabSize) {
    struct Case {
        const char* name;
        std::shared_ptr<PrintSize> size;
        double trim;
        double margin;
        double buffer;
    };
    // The page buffer is at least a twentieth of the height inside both trims, in pixels: for
    // 12 inches at 300 dpi 3600 - 2 x 0.125 x 300 = 3525, so 176.25.
    const Case cases[] = {
        {"inches, no bleed", LabSize(24, 12, "Inches", 300, 0, 0), 0.125, 0.5, 176.25},
        {"millimetres", LabSize(609.6, 304.8, "Millimeters", 300, 3.175, 12.7), 0.125, 0.5, 176.25},
        {"points", LabSize(1728, 864, "Points", 300, 9, 36), 0.125, 0.5, 176.25},
        {"pixels", LabSize(7200, 3600, "pixels", 300, 75, 150), 0.25, 0.5, 172.5},
        {"wide margin", LabSize(20, 10, "Inches", 300, 0.25, 1.5), 0.25, 1.5, 375},
    };
    for (const auto& c : cases) {
        auto album = std::make_shared<Album>(PersistenceManager::Instance());
        album->UpdateAlbumFromWizard(c.size, nullptr, "", "Lab");
        EXPECT_DOUBLE_EQ(album->TrimLine(), c.trim) << c.name;
        EXPECT_DOUBLE_EQ(album->MarginLine(), c.margin) << c.name;
        EXPECT_DOUBLE_EQ(album->PageBuffer(), c.buffer) << c.name;
    }
}

TEST_F(AlbumWizardTest, ACustomSizeReplacingACustomSizeKeepsThePhotographersLines) {
    auto album = std::make_shared<Album>(PersistenceManager::Instance());
    album->SetPrintSize(Size(20, 10));
    album->SetTrimLine(0.3);
    album->SetMarginLine(0.9);
    album->SetPageBuffer(222);
    album->UpdateAlbumFromWizard(Size(24, 12), nullptr, "", "Custom");
    EXPECT_DOUBLE_EQ(album->TrimLine(), 0.3);
    EXPECT_DOUBLE_EQ(album->MarginLine(), 0.9);
    EXPECT_DOUBLE_EQ(album->PageBuffer(), 222);
    EXPECT_DOUBLE_EQ(album->PrintSize()->Width(), 24);
}

TEST_F(StoredAlbumTest, PagesComeBackAsTheirKindsInAlbumOrderAndKnowTheirAlbum) {
    auto album = OpenAlbum(Size(24, 12, 300, true));
    album->SetCoverSize(Size(12, 12));
    const auto photo = Landscape();
    photo->Save(SaveFlags::None);
    const auto spread = std::make_shared<AlbumPage>(PersistenceManager::Instance(), album->Id());
    album->InsertPage(2, spread);
    AddZone(*spread, {photo}, 0.1, 0.2, 0.3, 0.4);
    spread->SetBackgroundColor(Color(0x00112233), {});
    album->SetCoverImage(nullptr);
    album->Save(true);

    const auto stored = Reloaded(*album);
    ASSERT_EQ(stored->Pages.size(), 4u);
    EXPECT_EQ(Layout(*stored, {{stored->Pages[2].get(), "A"}}), "C S A S");
    EXPECT_EQ(stored->Pages[2]->Id(), spread->Id());
    EXPECT_EQ(stored->Pages[2]->PageType(), AlbumPage::kTypeSpread);
    EXPECT_EQ(stored->Pages[2]->GetBackgroundColor(), Color(0x00112233));
    const auto zones = ZonesOf(*stored->Pages[2]);
    ASSERT_EQ(zones.size(), 1u);
    EXPECT_DOUBLE_EQ(zones[0]->WidthPercent(), 0.3);
    EXPECT_EQ(zones[0]->ImageFrames().at(0)->ImageId(), photo->Id());
    // No cover picture reads back as none, without an error.
    EXPECT_EQ(stored->CoverImage(), nullptr);
    EXPECT_EQ(LinesContaining("ERROR"), 0);

    // The loaded pages answer from the album they were loaded with, not from the open one; a
    // shallow copy of that album, which lists the same pages, takes none of them away.
    const auto copy = stored->Clone(false);
    for (const auto& page : stored->Pages)
        EXPECT_EQ(page->ParentAlbum(), stored) << page->PageType();
    const auto storedSpread = stored->Pages[2];
    stored->SetPrintSize(Size(10, 10, 100, true));
    EXPECT_EQ(storedSpread->GetWidth(), 1000);
    EXPECT_EQ(spread->GetWidth(), 7200);
}

} // namespace
