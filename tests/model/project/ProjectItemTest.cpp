// Sub-project records: named settings with their defaults, the page and cover print sizes with
// their JSON copies and the catalogue, looks, image statistics of pages, and storage in a
// project file.
#include "PageFixtures.h"

#include "core/types/FException.h"
#include "model/page/CanvasText.h"
#include "model/page/PageWrite.h"
#include "model/project/ProjectItem.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/databases/ProjectFileInfo.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/JSONItem.h"
#include "platform/db/SQLiteDatabase.h"
#include "support/FreshAppDatabase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace pagefixtures;
using Kind = GlobalDefs::EnumSubProjects;

namespace {

// A kind with pages that counts how often its print sizes are announced.
class SizeCountingItem : public ProjectItem {
public:
    using ProjectItem::ProjectItem;
    std::vector<std::shared_ptr<CanvasContent>> GetPages() const override { return pages; }
    void Event_PrintSizeLoaded() override { ++sizeEvents; }

    std::vector<std::shared_ptr<CanvasContent>> pages;
    int sizeEvents = 0;
};

std::shared_ptr<PrintSize> Size(double width, double height, const std::string& name) {
    auto size = std::make_shared<PrintSize>(PersistenceManager::Instance());
    size->SetWidth(width);
    size->SetHeight(height);
    size->Name = name;
    return size;
}

class ProjectItemTest : public ModelTest {
protected:
    ProjectItemTest() {
        ProjectManager::Instance().SetPrintSizeLookup([this](const Guid& id) -> std::shared_ptr<PrintSize> {
            ++catalogueReads;
            // The catalogue's own objects, so that a change made to them shows.
            const auto found = catalogue.find(id.GuidString());
            return found == catalogue.end() ? nullptr : found->second;
        });
    }

    std::shared_ptr<PrintSize> InCatalogue(std::shared_ptr<PrintSize> size) {
        catalogue[size->Id().GuidString()] = size;
        return size;
    }

    std::map<std::string, std::shared_ptr<PrintSize>> catalogue;
    int catalogueReads = 0;
};

TEST_F(ProjectItemTest, SettingsWithoutRowsGiveTheirDefaultsAndAddNoRow) {
    const ProjectItem item(PersistenceManager::Instance());
    EXPECT_EQ(item.ImageSpacing(), 15.0);
    EXPECT_EQ(item.PageBuffer(), 150.0);
    EXPECT_EQ(item.MarginLine(), 0.5);
    EXPECT_EQ(item.TrimLine(), 0.125);
    EXPECT_EQ(item.KeyLineWidth(), 0.0);
    EXPECT_EQ(item.KeyLineColor(), Color(0x000000));
    EXPECT_EQ(item.BackgroundColor(), Color(0xFFFFFF));
    EXPECT_TRUE(item.ItemData.empty());
}

TEST_F(ProjectItemTest, ItemDataUpdatesTheFirstRowOfANameIgnoringCase) {
    ProjectItem item(PersistenceManager::Instance(), Kind::Album, "Wedding");
    item.SetImageSpacing(10);
    item.SetImageSpacing(12.5);
    ASSERT_EQ(item.ItemData.size(), 1u);
    EXPECT_EQ(item.ItemData[0]->ItemId, item.Id());
    EXPECT_EQ(item.ImageSpacing(), 12.5);

    item.ItemData.push_back(std::make_shared<ProjectItemData>(PersistenceManager::Instance(), item.Id(),
                                                              "IMAGESPACING", Variant(99.0)));
    item.SetItemData("imagespacing", Variant(20.0));
    EXPECT_EQ(item.ImageSpacing(), 20.0);
    EXPECT_EQ(item.ItemData[1]->Value.ToDouble(), 99.0) << "a later row of the same name stays as it was";

    item.SetItemData("CoverImage", Variant());
    EXPECT_TRUE(item.GetItemData("coverimage", Variant("default")).IsNil()) << "a nil value is still a value";
    EXPECT_EQ(item.GetItemData("Missing", Variant("default")).ToText(), "default");
}

TEST_F(ProjectItemTest, PrintSizeComesFromTheCopyThenTheCatalogueThenADefault) {
    const auto catalogued = InCatalogue(Size(12, 12, "Square 12"));

    struct Case {
        const char* name;
        std::function<void(SizeCountingItem&)> arrange;
        double expectedWidth;
        bool idFromCatalogue;
    };
    const Case cases[] = {
        {"neither copy nor id", [](SizeCountingItem&) {}, 10.0, false},
        {"id the catalogue does not know", [](SizeCountingItem& item) { item.PrintSizeId = Guid(); }, 10.0,
         false},
        {"id the catalogue knows", [&](SizeCountingItem& item) { item.PrintSizeId = catalogued->Id(); }, 12.0,
         true},
        {"copy and a catalogue entry that changed since",
         [&](SizeCountingItem& item) {
             item.SetItemData("PrintSize", Variant(Size(8, 6, "Kept")->ToJsonItem().ToString()));
             item.PrintSizeId = catalogued->Id();
         },
         8.0, false},
    };
    for (const auto& c : cases) {
        SizeCountingItem item(PersistenceManager::Instance(), Kind::Album, "Album");
        c.arrange(item);
        const auto size = item.PrintSize();
        ASSERT_NE(size, nullptr) << c.name;
        EXPECT_EQ(size->Width(), c.expectedWidth) << c.name;
        EXPECT_EQ(item.PrintSizeId, size->Id()) << c.name << ": the id follows the size";
        EXPECT_EQ(c.idFromCatalogue, item.PrintSizeId == catalogued->Id()) << c.name;
        EXPECT_EQ(item.GetItemData("PrintSize", Variant()).ToText(), size->ToJsonItem().ToString()) << c.name;
        EXPECT_EQ(item.sizeEvents, 1) << c.name;
        EXPECT_EQ(item.PrintSize(), size) << c.name << ": read once, then held";
        EXPECT_EQ(item.sizeEvents, 1) << c.name;
    }
}

TEST_F(ProjectItemTest, PrintSizeCopyThatCannotBeReadRaises) {
    ProjectItem item(PersistenceManager::Instance());
    item.SetItemData("PrintSize", Variant("{\"Id\": "));
    EXPECT_ANY_THROW(item.PrintSize());
    EXPECT_THROW(item.SetPrintSize(nullptr), FException);
}

TEST_F(ProjectItemTest, CoverWithoutCopyOrCatalogueLinkIsNothingAndQuiet) {
    SizeCountingItem item(PersistenceManager::Instance());
    item.PrintSizeId = InCatalogue(Size(12, 12, "No cover"))->Id();
    EXPECT_EQ(item.CoverSize(), nullptr);
    EXPECT_EQ(item.sizeEvents, 0);
    EXPECT_TRUE(item.ItemData.empty());
}

// Every width and height query of an album asks for its cover; a size the catalogue has no cover
// for must not cost a catalogue read each time, yet a cover the catalogue gains later is taken.
TEST_F(ProjectItemTest, ACoverTheCatalogueLacksIsAskedForOnceUntilTheCatalogueChanges) {
    const auto page = InCatalogue(Size(24, 12, "Spread"));
    SizeCountingItem item(PersistenceManager::Instance());
    item.PrintSizeId = page->Id();
    for (int query = 0; query < 5; ++query)
        EXPECT_EQ(item.CoverSize(), nullptr);
    EXPECT_EQ(catalogueReads, 1);

    page->CoverId = InCatalogue(Size(25, 13, "Linen cover"))->Id();
    EXPECT_EQ(item.CoverSize(), nullptr) << "the catalogue was not changed through its writers";
    SettingsManager::Instance().NoteCatalogueChanged();
    const auto cover = item.CoverSize();
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->Name, "Linen cover");

    // Another page size is a question of its own.
    SizeCountingItem other(PersistenceManager::Instance());
    other.PrintSizeId = InCatalogue(Size(12, 12, "Square"))->Id();
    const int before = catalogueReads;
    EXPECT_EQ(other.CoverSize(), nullptr);
    other.PrintSizeId = InCatalogue(Size(10, 10, "Small square"))->Id();
    EXPECT_EQ(other.CoverSize(), nullptr);
    EXPECT_EQ(catalogueReads, before + 2);
}

// The catalogue is shared by every project: taking its cover for one sub-project must leave the
// link in place for the next one.
TEST_F(ProjectItemTest, CoverFromTheCatalogueLinkBecomesTheSubProjectsCopyAndLeavesTheCatalogueAlone) {
    const auto cover = InCatalogue(Size(25, 13, "Linen cover"));
    const auto page = InCatalogue(Size(24, 12, "Spread"));
    page->CoverId = cover->Id();

    SizeCountingItem first(PersistenceManager::Instance());
    first.PrintSizeId = page->Id();
    const auto got = first.CoverSize();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->Name, "Linen cover");
    EXPECT_EQ(first.CoverSizeId, cover->Id());
    EXPECT_EQ(first.GetItemData("CoverSize", Variant()).ToText(), cover->ToJsonItem().ToString());
    EXPECT_EQ(first.sizeEvents, 2);
    ASSERT_TRUE(page->CoverId.has_value());
    EXPECT_EQ(*page->CoverId, cover->Id());

    SizeCountingItem second(PersistenceManager::Instance());
    second.PrintSizeId = page->Id();
    ASSERT_NE(second.CoverSize(), nullptr);
    EXPECT_EQ(second.CoverSize()->Name, "Linen cover");

    // Emptied by the user, the cover stays empty: the sub-project has decided.
    second.SetCoverSize(nullptr);
    EXPECT_TRUE(second.CoverSizeId.IsEmpty());
    SizeCountingItem reread(PersistenceManager::Instance());
    reread.PrintSizeId = page->Id();
    reread.ItemData = second.ItemData;
    EXPECT_EQ(reread.CoverSize(), nullptr);
}

TEST_F(ProjectItemTest, CoverCopyWinsOverALaterCatalogueLink) {
    const auto linked = InCatalogue(Size(25, 13, "Catalogue cover"));
    const auto page = InCatalogue(Size(24, 12, "Spread"));
    SizeCountingItem item(PersistenceManager::Instance());
    item.PrintSizeId = page->Id();
    item.SetCoverSize(Size(30, 15, "Chosen cover"));
    page->CoverId = linked->Id();

    SizeCountingItem reloaded(PersistenceManager::Instance());
    reloaded.PrintSizeId = item.PrintSizeId;
    reloaded.CoverSizeId = item.CoverSizeId;
    reloaded.ItemData = item.ItemData;
    ASSERT_NE(reloaded.CoverSize(), nullptr);
    EXPECT_EQ(reloaded.CoverSize()->Name, "Chosen cover");
    EXPECT_EQ(reloaded.sizeEvents, 1);
}

TEST_F(ProjectItemTest, LooksAreAddedOnceAndBelongToTheSubProject) {
    ProjectItem item(PersistenceManager::Instance(), Kind::ImageBrander, "Brand");
    const auto look = std::make_shared<BranderLook>(PersistenceManager::Instance());
    item.AddLook(look);
    item.AddLook(std::make_shared<BranderLook>(PersistenceManager::Instance(), look->Id()));
    ASSERT_EQ(item.Looks.size(), 1u);
    EXPECT_EQ(item.Looks[0], look);
    EXPECT_EQ(look->ProjectItemId, item.Id().GuidString());
    EXPECT_EQ(item.GetLook(look->Id()), look);
    EXPECT_EQ(item.GetLook(Guid()), nullptr);
    EXPECT_THROW(item.AddLook(nullptr), FException);
}

TEST_F(ProjectItemTest, UpdateLooksKeepsExactlyTheLooksPagesName) {
    auto item =
        std::make_shared<SizeCountingItem>(PersistenceManager::Instance(), Kind::ImageBrander, "Brand");
    ProjectManager::Instance().SetCurrentSubproject(item);
    const auto named = std::make_shared<BranderLook>(PersistenceManager::Instance());
    const auto unused = std::make_shared<BranderLook>(PersistenceManager::Instance());
    item->AddLook(named);
    item->AddLook(unused);
    const auto onPageOnly = std::make_shared<BranderLook>(PersistenceManager::Instance());

    auto first = std::make_shared<CanvasContent>(PersistenceManager::Instance());
    first->SetProjectItemId(item->Id());
    first->SetLookId(named->Id());
    auto second = std::make_shared<CanvasContent>(PersistenceManager::Instance());
    second->SetLook(onPageOnly); // not yet among the sub-project's looks
    auto third = std::make_shared<CanvasContent>(PersistenceManager::Instance());
    third->SetProjectItemId(item->Id());
    third->SetLookId(named->Id());
    item->pages = {first, second, third, std::make_shared<CanvasContent>(PersistenceManager::Instance())};

    item->UpdateLooks();
    ASSERT_EQ(item->Looks.size(), 2u);
    EXPECT_EQ(item->Looks[0], named);
    EXPECT_EQ(item->Looks[1], onPageOnly);

    ProjectItem gallery(PersistenceManager::Instance(), Kind::Gallery, "Walls");
    gallery.AddLook(std::make_shared<BranderLook>(PersistenceManager::Instance()));
    gallery.UpdateLooks();
    EXPECT_TRUE(gallery.Looks.empty()) << "without pages no look is named";
}

class ImageStatsTest : public ModelTest {
protected:
    // A page with one drop zone holding frames of the images, and a text item.
    std::shared_ptr<CanvasContent> Page(const std::vector<std::shared_ptr<Image>>& images) {
        auto page = std::make_shared<CanvasContent>(PersistenceManager::Instance());
        auto zone = DropZone::Create(page->Engine(), 0, 0, 1, 1, page->Id());
        for (const auto& image : images)
            zone->AddImage(image, {});
        page->AddChild(std::make_shared<CanvasText>(PersistenceManager::Instance(), page->Id()), {});
        page->AddChild(zone, {});
        return page;
    }
    static std::vector<std::string> Keys(const std::map<std::string, bool>& stats) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : stats) {
            EXPECT_TRUE(value);
            keys.push_back(key);
        }
        return keys;
    }
};

TEST_F(ImageStatsTest, DistinctValuesOfTheImagesThePagesShow) {
    const auto a = MakeImage(100, 100, nullptr, "/shoot/a.jpg");
    const auto b = MakeImage(100, 100, nullptr, "/shoot/b.jpg");
    const auto sameFileAsA = MakeImage(100, 100, nullptr, "/shoot/a.jpg");
    const auto otherCase = MakeImage(100, 100, nullptr, "/shoot/A.jpg");
    auto first = Page({a, a, b});
    auto second = Page({sameFileAsA, otherCase, b, b});
    auto zone = std::dynamic_pointer_cast<DropZone>(second->Children()[1]);
    zone->ImageFrames()[2]->SetImage(nullptr, {}); // an empty frame
    zone->ImageFrames()[3]->SetImage(nullptr, {});
    zone->ImageFrames()[3]->SetImageId(Guid(), {}); // an image no longer in the project
    MakeImage(100, 100, nullptr, "/shoot/unused.jpg");

    const ProjectItem item(PersistenceManager::Instance());
    EXPECT_EQ(Keys(item.GetImageStats("FolderPath", {first, second})),
              (std::vector<std::string>{"/shoot/A.jpg", "/shoot/a.jpg", "/shoot/b.jpg"}));
    EXPECT_EQ(Keys(item.GetImageStats("FileName", {first})), (std::vector<std::string>{"a.jpg", "b.jpg"}));
    EXPECT_TRUE(item.GetImageStats("NoSuchProperty", {first}).empty());
    EXPECT_TRUE(item.GetImageStats("FolderPath", {}).empty());
}

TEST_F(ImageStatsTest, APlainRecordCannotListItsImages) {
    const ProjectItem item(PersistenceManager::Instance());
    try {
        item.GetImageStats("FolderPath");
        FAIL() << "expected FException";
    } catch (const FException& e) {
        EXPECT_STREQ(e.what(), ProjectItem::kGetImageStatsMissing);
    }
}

// A real project file made by the database manager, open as the current project.
class ProjectItemStorageTest : public ProjectItemTest {
protected:
    ProjectItemStorageTest() {
        ProjectFileInfo project;
        project.ProjectDbFile = platform::FolderItem(home.Documents() / "Wedding.osd");
        project.Id = Guid();
        project.Name = "Wedding";
        DatabaseManager::Instance().CreateProjectDatabase(project);
        EXPECT_TRUE(DatabaseManager::Instance().LoadProjectDatabase(&project));
    }

    static std::shared_ptr<ProjectItem> Reload(const ProjectItem& item) {
        auto loaded = std::make_shared<ProjectItem>(PersistenceManager::Instance(), item.Id(), Kind::Album);
        loaded->Load(false, nullptr);
        return loaded;
    }
    static int Rows(const std::string& table) {
        auto db = DatabaseManager::Instance().ProjectDb();
        EXPECT_TRUE(db && db->Connect());
        auto rows = db->SQLSelect("SELECT COUNT(*) FROM " + table);
        return rows ? rows->IdxField(1)->IntegerValue() : -1;
    }

    testsupport::FreshAppDatabase database{testsupport::FreshAppDatabase::Opening::OnFirstUse};
};

TEST_F(ProjectItemStorageTest, RecordSettingsSizesAndLooksComeBackFromTheFile) {
    auto item =
        std::make_shared<SizeCountingItem>(PersistenceManager::Instance(), Kind::BlogCollage, "Blog post");
    item->Description = "Summer";
    const double spacing = 0.1 + 0.2; // no short decimal form
    const double trim = 1.0 / 3.0;
    item->SetImageSpacing(spacing);
    item->SetTrimLine(trim);
    item->SetPageBuffer(150);
    item->SetKeyLineColor(Color(0x80FF0102)); // half transparent
    item->SetBackgroundColor(Color(0x00000001));
    item->SetItemData("Direct", Variant(true));
    auto size = Size(11.5, 8.25, "Landscape");
    size->SetDpi(240);
    size->SingleFirstLast = true;
    item->SetPrintSize(size);
    item->SetCoverSize(Size(12, 9, "Cover"));
    const auto look = std::make_shared<BranderLook>(PersistenceManager::Instance());
    look->Texts.push_back(std::make_shared<BranderText>(PersistenceManager::Instance()));
    look->Texts[0]->SetRawText("© Studio");
    look->Texts[0]->LookId = look->Id().GuidString();
    item->AddLook(look);
    ProjectManager::Instance().SetCurrentSubproject(item);
    auto page = std::make_shared<CanvasContent>(PersistenceManager::Instance());
    page->SetProjectItemId(item->Id());
    page->SetLookId(look->Id());
    item->pages = {page};
    item->Save(true);

    const auto loaded = Reload(*item);
    EXPECT_EQ(loaded->ItemType, Kind::BlogCollage);
    EXPECT_EQ(loaded->Name, "Blog post");
    EXPECT_EQ(loaded->Description, "Summer");
    EXPECT_EQ(loaded->ImageSpacing(), spacing);
    EXPECT_EQ(loaded->TrimLine(), trim);
    EXPECT_EQ(loaded->PageBuffer(), 150.0);
    EXPECT_EQ(loaded->KeyLineColor(), Color(0x80FF0102));
    EXPECT_EQ(loaded->BackgroundColor(), Color(0x00000001));
    EXPECT_EQ(loaded->MarginLine(), 0.5) << "never set, so still the default";
    EXPECT_TRUE(loaded->GetItemData("Direct", Variant(false)).ToBoolean());
    EXPECT_EQ(loaded->PrintSizeId, size->Id());
    EXPECT_EQ(loaded->CoverSizeId, item->CoverSizeId);

    const int readsBefore = catalogueReads;
    const auto loadedSize = loaded->PrintSize();
    EXPECT_EQ(catalogueReads, readsBefore) << "the copy needs no catalogue";
    EXPECT_EQ(loadedSize->Id(), size->Id());
    EXPECT_EQ(loadedSize->Width(), 11.5);
    EXPECT_EQ(loadedSize->Height(), 8.25);
    EXPECT_EQ(loadedSize->Dpi(), 240);
    EXPECT_TRUE(loadedSize->SingleFirstLast);
    EXPECT_EQ(loadedSize->Name, "Landscape");
    ASSERT_NE(loaded->CoverSize(), nullptr);
    EXPECT_EQ(loaded->CoverSize()->Name, "Cover");

    ASSERT_EQ(loaded->Looks.size(), 1u);
    EXPECT_EQ(loaded->Looks[0]->Id(), look->Id());
    ASSERT_EQ(loaded->Looks[0]->Texts.size(), 1u);
    EXPECT_EQ(loaded->Looks[0]->Texts[0]->RawText(), "© Studio");
}

TEST_F(ProjectItemStorageTest, SavingDropsTheRowsOfLooksNoPageUsesAndKeepsItemDataRows) {
    auto item =
        std::make_shared<SizeCountingItem>(PersistenceManager::Instance(), Kind::ImageBrander, "Brand");
    item->AddLook(std::make_shared<BranderLook>(PersistenceManager::Instance()));
    item->SetMarginLine(0.25);
    item->PersistentObject::Save(SaveFlags::Forward); // the engine's save keeps the looks as they are
    ASSERT_EQ(Rows("BranderLook"), 1);

    item->Save(true);
    EXPECT_EQ(Rows("BranderLook"), 0);
    EXPECT_EQ(Rows("ProjectItemData"), 1);
    EXPECT_EQ(Rows("ProjectItem"), 1);
    EXPECT_EQ(Reload(*item)->MarginLine(), 0.25);
}

} // namespace
