// What the photographer does with selections of the project's images: linking, unlinking and
// resolving groups, splitting lists by group, filtering, the summary bar's totals, the hot keys
// of the image meta controller, and the mends of the catalogue's own operations.
#include "KeywordFixture.h"
#include "model/catalogue/KeywordManager.h"

#include "core/extensions/ImageRecordExtensions.h"
#include "core/extensions/TextExtensions.h"
#include "model/catalogue/ImageFilters.h"
#include "model/catalogue/ImageMetaController.h"
#include "model/catalogue/ImagesSummary.h"

#include "model/project/ImageTasks.h"
#include "model/project/WritesWaiting.h"
#include "persistence/engine/PendingWrites.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/MainThread.h"
#include <atomic>
#include <fstream>
#include <gtest/gtest.h>

using namespace keywordfixtures;

namespace {

class ImageCatalogueOperationsTest : public KeywordTest {
protected:
    ImageCatalogueOperationsTest() {
        Create("Selections");
        Keywords().Refresh();
        bus.AddEventListener(
            EventListener(
                EventIds::kImageGroupsChanged, [this](const auto&) { ++groupEvents; }, listener),
            false);
    }

    static ImageGroupManager& Groups() { return ImageGroupManager::Instance(); }
    std::vector<std::shared_ptr<Image>> Images(int count) {
        std::vector<std::shared_ptr<Image>> images;
        for (int i = 0; i < count; ++i)
            images.push_back(AddSavedImage("IMG_" + std::to_string(i) + ".jpg"));
        return images;
    }
    static void Tag(const std::shared_ptr<Image>& image, const std::shared_ptr<Keyword>& keyword) {
        auto keywords = image->Keywords();
        keywords.push_back(keyword);
        image->SetKeywords(keywords);
    }

    int groupEvents = 0;
};

TEST_F(ImageCatalogueOperationsTest, LinkingMakesJoinsOrAsksAboutGroups) {
    const auto images = Images(6);
    Groups().LinkImages({images[0]});
    EXPECT_EQ(groupEvents, 0) << "one image links nothing";

    Groups().LinkImages({images[0], images[1]});
    ASSERT_EQ(Groups().Groups.size(), 1u);
    const Guid first = Groups().Groups[0]->Id();
    Groups().LinkImages({images[2], images[1]});
    EXPECT_EQ(images[2]->Groups(), std::vector<Guid>{first}) << "joins the one group touched";
    EXPECT_EQ(StoredGroupIds(images[2]->Id()), std::vector<std::string>{first.GuidString()});

    Groups().LinkImages({images[3], images[4]});
    ASSERT_EQ(Groups().Groups.size(), 2u);
    // Images of two groups: declined, nothing changes but the event still comes.
    dialogs->QueueAnswer(1);
    groupEvents = 0;
    Groups().LinkImages({images[0], images[3]});
    EXPECT_EQ(groupEvents, 1);
    EXPECT_EQ(Groups().GetGroupProjectImages(first).size(), 3u);
    EXPECT_EQ(dialogs->ShownDialogs().back().message, ImageGroupManager::kResolveGroupConflict);

    // Accepted, with 0 from the group of three and 3 from the group of two whose other member is
    // a panorama: 0's group keeps two, 4 stays alone in its group, and 0 and 3 (a cover photo)
    // make a new first group.
    Tag(images[4], Keywords().PanoramaKeyword());
    Tag(images[3], Keywords().CoverKeyword());
    dialogs->QueueAnswer(0);
    Groups().LinkImages({images[0], images[3]});
    ASSERT_EQ(Groups().Groups.size(), 3u);
    const Guid made = Groups().Groups[0]->Id();
    EXPECT_EQ(images[0]->Groups(), std::vector<Guid>{made});
    EXPECT_EQ(images[3]->Groups(), std::vector<Guid>{made});
    EXPECT_EQ(Groups().GetGroupProjectImages(first).size(), 2u);
    EXPECT_EQ(images[4]->Groups().size(), 1u);
}

TEST_F(ImageCatalogueOperationsTest, RemovingDissolvesAGroupThatWouldKeepOneImage) {
    const auto images = Images(5);
    const auto three = Groups().CreateImageGroup({images[0], images[1], images[2]});
    const auto two = Groups().CreateImageGroup({images[3], images[4]});
    Groups().RemoveImageFromGroup(images[0], three->Id());
    EXPECT_EQ(Groups().GetGroupProjectImages(three->Id()).size(), 2u);
    Groups().RemoveImageFromGroup(images[3], two->Id());
    EXPECT_EQ(Groups().GetGroup(two->Id()), nullptr);
    EXPECT_TRUE(images[4]->Groups().empty());
    EXPECT_TRUE(StoredGroupIds(images[4]->Id()).empty());

    // Unlinking leaves a cover image where it is and takes the others out.
    Tag(images[1], Keywords().CoverKeyword());
    groupEvents = 0;
    Groups().UnlinkImages({images[1], images[2]});
    EXPECT_EQ(images[1]->Groups().size(), 1u);
    EXPECT_TRUE(images[2]->Groups().empty());
    EXPECT_GE(groupEvents, 2);
    groupEvents = 0;
    Groups().UnlinkImages({});
    EXPECT_EQ(groupEvents, 0);
}

TEST_F(ImageCatalogueOperationsTest, SplitsByGroupAreKeyedByTheGroupTheImagesStandUnder) {
    const auto images = Images(4);
    const auto a = Groups().CreateImageGroup({images[0], images[1]});
    const auto b = Groups().CreateImageGroup({images[1], images[2]});
    // images[1] stands in both groups; the split by Id must key b's entry by b.
    const auto byId = Groups().ExtractGroupsById({images[2], images[1], images[3]});
    ASSERT_EQ(byId.size(), 2u);
    EXPECT_EQ(byId.at(a->Id().GuidString()), std::vector<std::shared_ptr<Image>>{images[1]});
    EXPECT_EQ(byId.at(b->Id().GuidString()), (std::vector<std::shared_ptr<Image>>{images[2], images[1]}));

    // A stale id: the image counts as ungrouped and loses it, in memory and stored.
    const Guid gone;
    images[3]->SetGroups({gone});
    const auto byIndex = Groups().ExtractGroupsByIndex({images[3]});
    EXPECT_EQ(byIndex.at(-1), std::vector<std::shared_ptr<Image>>{images[3]});
    EXPECT_TRUE(images[3]->Groups().empty());
    EXPECT_EQ(Groups().GetGroupCount({images[0], images[2]}), 2);
    EXPECT_EQ(Groups().GetRealGroupCount({images[0], images[2]}), 0);
    EXPECT_EQ(Groups().GetRealGroupCount({images[0], images[1], images[2]}), 2);
}

TEST_F(ImageCatalogueOperationsTest, FiltersJoinGroupsWithAndAndFiltersOfAGroupWithOr) {
    const auto images = Images(4);
    images[0]->SetReviewStatus(GlobalDefs::EnumReviewStatus::Favorite);
    images[0]->SetRating(4);
    images[1]->SetRating(4);
    images[2]->SetReviewStatus(GlobalDefs::EnumReviewStatus::Favorite);
    images[2]->SetRating(5);
    const auto favourite = std::make_shared<ImageFilter>(
        [](const Image& image, const Variant&) {
            return image.ReviewStatus() == GlobalDefs::EnumReviewStatus::Favorite;
        },
        Variant());
    favourite->FilterGroup = ImageFilter::kReviewGroup;
    const auto rated = [](std::int32_t stars) {
        auto filter = std::make_shared<ImageFilter>(
            [](const Image& image, const Variant& payload) { return image.Rating() == payload.ToInt32(); },
            Variant(stars));
        filter->FilterGroup = ImageFilter::kRatingGroup;
        return filter;
    };
    int hooks = 0;
    ImageFilterSet set;
    set.AddBeforeFilterHook(&hooks, [&] { ++hooks; });
    set.AddBeforeFilterHook(&hooks, [&] { ++hooks; });
    EXPECT_EQ(set.Filter(images), images) << "an empty set passes every image";
    const struct {
        ImageFilterSet::FilterList filters;
        std::vector<std::shared_ptr<Image>> passed;
    } cases[] = {
        {{favourite, rated(4)}, {images[0]}},
        {{rated(4), rated(5)}, {images[0], images[1], images[2]}},
        {{favourite, rated(4), rated(5)}, {images[0], images[2]}},
    };
    for (const auto& c : cases) {
        set.SetFilters(c.filters);
        EXPECT_EQ(set.Filter(images), c.passed);
    }
    EXPECT_EQ(hooks, 4) << "one hook call per Filter, the repeated hook registered once";
    EXPECT_TRUE(set.Filter({}).empty());
    EXPECT_EQ(hooks, 5);
}

TEST_F(ImageCatalogueOperationsTest, TheSummaryCountsDesignImagesGroupsAndPages) {
    const auto images = Images(6);
    Groups().CreateImageGroup({images[0], images[1], images[2]});
    Groups().CreateImageGroup({images[3], images[4]});
    Tag(images[5], Keywords().MainImageKeyword());
    Tag(images[5], Keywords().CoverKeyword());
    ImagesSummary summary(images);
    EXPECT_EQ(summary.TotalFlaggedCount(), 6);
    EXPECT_EQ(summary.GroupCount(), 2);
    EXPECT_EQ(summary.PageCount(), 4);
    EXPECT_EQ(summary.CoverCount(KeywordManager::Instance()), 1);
    EXPECT_EQ(summary.MainImageCount(KeywordManager::Instance()), 1);
    EXPECT_EQ(summary.PanoramaCount(KeywordManager::Instance()), 0);
    Tag(images[3], Keywords().CoverKeyword());
    Tag(images[4], Keywords().CoverKeyword());
    summary.SummarizeImages();
    EXPECT_EQ(summary.PageCount(), 2);
    EXPECT_EQ(summary.CoverCount(KeywordManager::Instance()), 3);
    EXPECT_EQ(ImagesSummary({}).TotalFlaggedCount(), 0);
}

TEST_F(ImageCatalogueOperationsTest, HotKeysChangeTheSelectionAsTheTableSays) {
    const auto images = Images(3);
    ImageMetaController controller(KeywordManager::Instance(), images);
    controller.SetSelectedImages({images[0], images[1]});
    int changes = 0;
    controller.ImagePropertyChanged = [&](auto&, const auto&) { ++changes; };
    const struct {
        std::string key;
        bool consumed;
    } keys[] = {
        {"3", true}, {"6", false}, {"12", false}, {"x", false},
        {"f", true}, {"m", true},  {"g", true},   {std::string(1, ImageMetaController::kArrowDown), false}};
    for (const auto& k : keys)
        EXPECT_EQ(controller.HandleHotKey({k.key, {}}), k.consumed) << k.key;
    EXPECT_EQ(images[0]->Rating(), 3);
    EXPECT_EQ(images[1]->ReviewStatus(), GlobalDefs::EnumReviewStatus::Favorite);
    EXPECT_TRUE(Extensions::IsMainImage(*images[1]));
    EXPECT_EQ(StoredKeywordIds(images[1]->Id()), IdsOf({"Main Image"}));
    EXPECT_EQ(images[2]->Rating(), 0);
    EXPECT_EQ(changes, 3);

    controller.ArrowsToggleFavorites = true;
    EXPECT_FALSE(controller.HandleHotKey({std::string(1, ImageMetaController::kArrowDown), {}}));
    EXPECT_EQ(images[0]->ReviewStatus(), GlobalDefs::EnumReviewStatus::NotFavorite);
    EXPECT_TRUE(controller.HandleHotKey({"M", {}}));
    EXPECT_FALSE(Extensions::IsMainImage(*images[1]));

    // Constrained: only the image in focus changes, the event carries the selection.
    controller.SelectionMode = GlobalDefs::EnumListSelectionMode::Constrained;
    controller.SetSelectedImage(images[1]);
    EXPECT_TRUE(controller.HandleHotKey({"5", {}}));
    EXPECT_EQ(images[1]->Rating(), 5);
    EXPECT_EQ(images[0]->Rating(), 3);
}

// A rating's, a keyword's, the favourite's or the link's key pressed as a chord is no hot key;
// Control-K (Meta+K) alone asks to reset the keywords, and Page Up, whose code a control
// character would share, asks nothing.
TEST_F(ImageCatalogueOperationsTest, OnlyTypedKeysRateOrTagAndControlKAsksToResetTheKeywords) {
    const auto images = Images(2);
    ImageMetaController controller(KeywordManager::Instance(), images);
    controller.SetSelectedImages(images);
    int changes = 0;
    controller.ImagePropertyChanged = [&](auto&, const auto&) { ++changes; };
    const platform::ModifierKeys chords[] = {
        {.Command = true}, {.Control = true}, {.Option = true}, {.Command = true, .Shift = true}};
    for (const auto& held : chords)
        for (const char* key : {"0", "3", "5", "m", "M", "c", "C", "p", "P", "g", "G", "f", "F"})
            EXPECT_FALSE(controller.HandleHotKey({key, held})) << key;
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(images[0]->Rating(), 0);
    EXPECT_TRUE(images[0]->Keywords().empty());
    EXPECT_TRUE(images[0]->Groups().empty());

    const auto asked = dialogs->ShownDialogs().size();
    EXPECT_FALSE(controller.HandleHotKey({std::string(1, platform::KeyCodes::kPageUp), {}}));
    EXPECT_FALSE(controller.HandleHotKey({"k", {.Command = true}}));
    EXPECT_FALSE(controller.HandleHotKey({"k", {}}));
    EXPECT_EQ(dialogs->ShownDialogs().size(), asked);
    dialogs->QueueAnswer(1);
    EXPECT_FALSE(controller.HandleHotKey({"k", {.Control = true}}));
    ASSERT_EQ(dialogs->ShownDialogs().size(), asked + 1);
    EXPECT_EQ(dialogs->ShownDialogs().back().message, ImageMetaController::kResetKeywordsWarning);
    EXPECT_TRUE(controller.HandleHotKey({"3", {}}));
    EXPECT_EQ(images[0]->Rating(), 3);
}

TEST_F(ImageCatalogueOperationsTest, ACoverKeywordGivesAnUngroupedImageTheFirstGroup) {
    const auto images = Images(2);
    Groups().CreateImageGroup({images[0]});
    ImageMetaController controller(KeywordManager::Instance(), images);
    controller.ApplyKeyword(images[1], Keywords().CoverKeyword());
    ASSERT_EQ(Groups().Groups.size(), 2u);
    EXPECT_EQ(images[1]->Groups(), std::vector<Guid>{Groups().Groups[0]->Id()});
    controller.ApplyKeyword(images[1], nullptr);
    EXPECT_EQ(images[1]->Keywords().size(), 1u) << "no keyword is no keyword to attach";
    // Its last design keyword gone, the image alone in its group leaves it.
    controller.RemoveKeyword(images[1], Keywords().CoverKeyword());
    EXPECT_TRUE(images[1]->Groups().empty());
    EXPECT_EQ(Groups().Groups.size(), 1u);
}

// Keywords the project file refuses are kept, none of their rows half written, named in what the
// photographer is told of the changes that wait, and stored by the next save once the file takes them.
TEST_F(ImageCatalogueOperationsTest, KeywordsTheFileRefusesAreKeptNamingThePhotographsUntilItTakesThem) {
    const auto images = Images(3);
    ImageMetaController controller(KeywordManager::Instance(), images);
    controller.SetSelectedImages({images[0], images[2]});
    {
        const auto db = DatabaseManager::Instance().ProjectDb();
        ASSERT_TRUE(db && db->Connect());
        ASSERT_TRUE(db->SQLExecute("CREATE TRIGGER Refuse BEFORE INSERT ON ProjectItemKeywords WHEN "
                                   "NEW.ProjectItemId = '" +
                                   images[2]->Id().GuidString() +
                                   "' BEGIN SELECT RAISE(ABORT, 'the disk is full'); END"));
        db->Close();
    }
    controller.ApplyKeyword(Keywords().TranslateToManagedKeyword(std::string("Ceremony")));
    EXPECT_EQ(StoredKeywordIds(images[0]->Id()), IdsOf({"Ceremony"}));
    EXPECT_TRUE(StoredKeywordIds(images[2]->Id()).empty());
    EXPECT_EQ(NamesOf(images[2]->Keywords()), std::vector<std::string>{"Ceremony"});
    const auto problems = PersistenceManager::Instance().Kept().Problems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].Reason, PendingWrites::Cause::Refused);
    const auto what = Extensions::ReplaceFirst(KeywordManager::kTheKeywordsOf, "{0}", images[2]->FileName());
    EXPECT_EQ(problems[0].What, std::vector<std::string>{what});
    EXPECT_NE(WritesWaiting::Message(problems[0]).find(what + " could not be saved yet"), std::string::npos);
    EXPECT_NE(WritesWaiting::Message(problems[0]).find("the disk is full"), std::string::npos);

    {
        const auto db = DatabaseManager::Instance().ProjectDb();
        ASSERT_TRUE(db && db->Connect());
        ASSERT_TRUE(db->SQLExecute("DROP TRIGGER Refuse"));
        db->Close();
    }
    const auto before = dialogs->ShownDialogs().size();
    Manager().SaveProject("Saving");
    EXPECT_EQ(StoredKeywordIds(images[2]->Id()), IdsOf({"Ceremony"}));
    EXPECT_FALSE(PersistenceManager::Instance().Kept().HasPending());
    EXPECT_EQ(dialogs->ShownDialogs().size(), before);
}

// Mends of the catalogue.
TEST_F(ImageCatalogueOperationsTest, ClearingDesignKeywordsRemovesEveryOccurrence) {
    const auto image = Images(1)[0];
    Keywords().SetImageKeywords(*image, {"Cover Photo", "Ceremony", "Cover Photo"});
    Keywords().ClearAllDesignKeywords();
    EXPECT_EQ(NamesOf(image->Keywords()), std::vector<std::string>{"Ceremony"});
    Keywords().SaveImageKeywords(*image);
    EXPECT_EQ(StoredKeywordIds(image->Id()), IdsOf({"Ceremony"}));
}

TEST_F(ImageCatalogueOperationsTest, SettingKeywordsReplacesTheListWhenTheClearCannotConnect) {
    const auto image = Images(1)[0];
    Keywords().SetImageKeywords(*image, {"Ceremony"});
    // The project database cannot be had: the old keyword must not stay with the new one.
    auto& databases = DatabaseManager::Instance();
    const auto file = databases.ProjectDb()->DatabaseFile();
    std::filesystem::rename(file, file.string() + ".away");
    Keywords().SetImageKeywords(*image, {"Reception"});
    std::filesystem::rename(file.string() + ".away", file);
    EXPECT_EQ(NamesOf(image->Keywords()), std::vector<std::string>{"Reception"});
}

TEST_F(ImageCatalogueOperationsTest, AFailedCatalogueReadKeepsTheCatalogueHeld) {
    const auto before = Keywords().Keywords();
    OnAppDb("ALTER TABLE KeywordCategoryAssignment RENAME TO Away");
    Keywords().Refresh();
    OnAppDb("ALTER TABLE Away RENAME TO KeywordCategoryAssignment");
    EXPECT_EQ(Keywords().Keywords(), before);
    EXPECT_NE(Keywords().CoverKeyword(), nullptr);
}

TEST_F(ImageCatalogueOperationsTest, DesignKeywordsAreFoundByIdAndKeepTheirNames) {
    OnAppDb("Update Keywords Set Name = 'Breit' Where Name = 'Panorama'");
    OnAppDb("Update Keywords Set Name = 'Panorama' Where Name = 'Ceremony'");
    Keywords().Refresh();
    ASSERT_NE(Keywords().PanoramaKeyword(), nullptr);
    EXPECT_EQ(Keywords().PanoramaKeyword()->Id(), ShippedId("Panorama"));
    EXPECT_FALSE(Keywords().RenameKeyword(Keywords().CoverKeyword(), "Titelbild"));
    EXPECT_EQ(Keywords().CoverKeyword()->Name, "Cover Photo");
    const auto reception = Keywords().TranslateToManagedKeyword(std::string("Reception"));
    EXPECT_TRUE(Keywords().RenameKeyword(reception, "Party"));
    Keywords().Refresh();
    EXPECT_TRUE(Keywords().IsManageKeyword("Party"));
}

TEST_F(ImageCatalogueOperationsTest, DeletingAnImageTakesItsKeywordAndGroupRowsWithIt) {
    const auto images = Images(2);
    Keywords().SetImageKeywords(*images[0], {"Ceremony", "Reception"});
    Groups().CreateImageGroup({images[0], images[1]});
    Manager().ImageRecords().DeleteImage(images[0]->Id());
    EXPECT_TRUE(StoredKeywordIds(images[0]->Id()).empty());
    EXPECT_TRUE(StoredGroupIds(images[0]->Id()).empty());
    EXPECT_EQ(StoredGroupIds(images[1]->Id()).size(), 1u);
}

TEST_F(ImageCatalogueOperationsTest, KeywordsReadFromAFileGroupTheImageOnTheMainThread) {
    const auto image = AddSavedImage("IMG_7.jpg");
    const auto path = home.Root() / "IMG_7.jpg";
    std::ofstream(path) << "jpeg";
    image->SetFolderPath(path.string());
    std::atomic<bool> readOnMainThread{false};
    ProjectImageFiles::Services services;
    services.ReadXmp = [&](const std::string&) {
        readOnMainThread = readOnMainThread || platform::IsMainThread();
        return ProjectImageFiles::XmpFields{3, {"Cover Photo"}};
    };
    ProjectImageFiles::Register(services);
    bool groupedOnMainThread = false;
    bus.AddEventListener(EventListener(
                             EventIds::kImageGroupsChanged,
                             [&](const auto&) { groupedOnMainThread = platform::IsMainThread(); }, listener),
                         false);
    Manager().ImageRecords().ReadImageMetaData({image});
    const bool grouped =
        platform::RunEventsUntil([&] { return !image->Groups().empty(); }, std::chrono::seconds(5));
    ProjectManager::Reset(); // the reader ends before its services go
    ProjectImageFiles::Register({});
    ASSERT_TRUE(grouped);
    EXPECT_FALSE(readOnMainThread) << "the file is read in the background";
    EXPECT_TRUE(groupedOnMainThread);
    EXPECT_EQ(image->Rating(), 3);
    EXPECT_EQ(StoredGroupIds(image->Id()), std::vector<std::string>{image->Groups()[0].GuidString()});
}

} // namespace
