#include "images/browser/ImageFilterPanelFactory.h"

#include "BrowserFixture.h"
#include "images/browser/FilterControl.h"
#include "images/browser/FilterPanel.h"
#include "images/browser/ObjectCountDataTemplate.h"
#include "model/catalogue/ImagesSummary.h"
#include "model/catalogue/Keyword.h"
#include "model/project/ProjectManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "ui/widgets/FlatUILabel.h"

#include <algorithm>

namespace {

using namespace ImageFilterPanelFactory;

class ImageFilterPanelFactoryTest : public CatalogueFixture {
protected:
    std::vector<std::shared_ptr<v7Controls::FilterControl>> Entries(const v7Controls::FilterPanel& panel) {
        std::vector<std::shared_ptr<v7Controls::FilterControl>> entries;
        for (const auto& child : panel.ItemsPanel()->Children())
            if (auto entry = std::dynamic_pointer_cast<v7Controls::FilterControl>(child))
                entries.push_back(entry);
        return entries;
    }
    std::shared_ptr<v7Controls::FilterPanel> Opened(const ImageFilterSet::ImageList& images) {
        auto panel = CreateFilterPanel(ProjectManager::Instance(), images);
        parent->AddChild(panel);
        return panel;
    }
    // Ticks a leaf entry as a click would.
    static void Tick(v7Controls::FilterControl& entry) { entry.SetSelected(true); }
    static std::shared_ptr<ObjectCountDataTemplate> BadgeOf(const v7Controls::FilterControl& entry) {
        return std::dynamic_pointer_cast<ObjectCountDataTemplate>(entry.Label());
    }

    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
};

TEST_F(ImageFilterPanelFactoryTest, BuildsTheEntriesInOrderWithTheirGroupsAndLeavesOutAutoDesign) {
    const auto panel = Opened({});
    EXPECT_EQ(panel->Width(), 260);
    EXPECT_EQ(panel->Height(), 400);
    const auto entries = Entries(*panel);
    const auto categories = KeywordManager::Instance().Categories();
    ASSERT_EQ(entries.size(), 13 + categories.size() - 1);
    const std::vector<std::int32_t> groups = {1, 1, 0, 0, 0, 0, 0, 3, 3, 2, 2, 2, 2};
    for (std::size_t i = 0; i < groups.size(); ++i)
        EXPECT_EQ(entries[i]->Filter()->FilterGroup, groups[i]) << i;
    EXPECT_EQ(BadgeOf(*entries[7])->Label(), "USED IMAGES");
    EXPECT_EQ(BadgeOf(*entries[9])->Label(), "COVER PHOTO");
    EXPECT_EQ(BadgeOf(*entries[12])->Label(), "GROUPS");
    // The category entries follow in the catalogue's order, each holding its keywords.
    const auto wedding = entries[13];
    EXPECT_EQ(wedding->Filter(), nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<FlatUILabel>(wedding->Label())->Text(), Category("Wedding")->Name);
    EXPECT_EQ(wedding->Filters().size(), Category("Wedding")->Keywords.size());
}

TEST_F(ImageFilterPanelFactoryTest, RatingsFavouritesAndGroupsCombineAsTheFilterSetSays) {
    auto fourStars = MakeImage();
    fourStars->SetRating(4);
    auto favouriteFive = MakeImage();
    favouriteFive->SetRating(5);
    favouriteFive->SetReviewStatus(GlobalDefs::EnumReviewStatus::Favorite);
    auto grouped = MakeImage();
    grouped->SetGroups({Guid(true)});
    const ImageFilterSet::ImageList images = {fourStars, favouriteFive, grouped};
    const auto panel = Opened(images);
    std::shared_ptr<ImageFilterSet> reported;
    panel->FiltersChanged().Add([&](auto&, const auto& set) { reported = set; });
    const auto entries = Entries(*panel);
    EXPECT_EQ(panel->ActiveFilter()->Filter(images), images);
    Tick(*entries[2]);
    Tick(*entries[3]);
    EXPECT_EQ(reported, panel->ActiveFilter());
    EXPECT_EQ(reported->Filter(images), (ImageFilterSet::ImageList{fourStars, favouriteFive}));
    Tick(*entries[1]);
    EXPECT_EQ(reported->Filter(images), (ImageFilterSet::ImageList{favouriteFive}));
    EXPECT_TRUE(IsGrouped(*grouped, {}));
    EXPECT_FALSE(IsGrouped(*fourStars, {}));
}

TEST_F(ImageFilterPanelFactoryTest, AnEntryWhoseKeywordIsMissingPassesNoImage) {
    auto image = MakeImage();
    EXPECT_FALSE(HasKeyword(*image, Variant()));
    // A mark entry built while the catalogue lacks its keyword: ticking it filters everything out,
    // and revealing it leaves its caption.
    KeywordManager::ResetInstance();
    const auto panel = Opened({image});
    const auto cover = Entries(*panel)[9];
    Tick(*cover);
    EXPECT_TRUE(panel->ActiveFilter()->Filter({image}).empty());
    RevealKeywordCount(*cover, ImagesSummary({image}));
    EXPECT_EQ(BadgeOf(*cover)->Label(), "COVER PHOTO");
    EXPECT_EQ(BadgeOf(*cover)->Count(), 0);
}

TEST_F(ImageFilterPanelFactoryTest, RevealShowsKeywordNamesInCapitalsAndCountsTheImages) {
    const auto cover = KeywordManager::Instance().CoverKeyword();
    ASSERT_NE(cover, nullptr);
    auto tagged = MakeImage();
    tagged->SetKeywords({cover});
    auto twin = MakeImage();
    twin->SetKeywords({cover});
    const Guid group(true);
    auto a = MakeImage();
    a->SetGroups({group});
    const auto panel = Opened({tagged, twin, a});
    const auto entries = Entries(*panel);
    ImagesSummary summary({tagged, twin, a});
    RevealKeywordCount(*entries[9], summary);
    EXPECT_EQ(BadgeOf(*entries[9])->Label(), "COVER PHOTO");
    EXPECT_EQ(BadgeOf(*entries[9])->Count(), 2);
    Tick(*entries[9]);
    EXPECT_EQ(panel->ActiveFilter()->Filter({tagged, twin, a}), (ImageFilterSet::ImageList{tagged, twin}));
    // Keywords of two categories with the same name are separate entries testing their own Id.
    auto details = Category("Wedding")->Keywords.front();
    auto carrier = MakeImage();
    carrier->SetKeywords({details});
    EXPECT_TRUE(HasKeyword(*carrier, Variant(details)));
    auto sameName = std::make_shared<Keyword>(PersistenceManager::Instance());
    sameName->Name = details->Name;
    EXPECT_FALSE(HasKeyword(*carrier, Variant(sameName)));
}

TEST_F(ImageFilterPanelFactoryTest, WithoutADesignEveryImageIsUnused) {
    auto image = MakeImage();
    EXPECT_FALSE(IsUsed(ProjectManager::Instance(), *image, true));
    EXPECT_TRUE(IsUnused(ProjectManager::Instance(), *image, false));
}

} // namespace

// Keywords the photographs carry from their files outside the catalogue ("bride", "golden hour")
// are offered last, each once whatever its letter case, and filter and count like the others.
TEST_F(ImageFilterPanelFactoryTest, KeywordsFromTheFilesAreOfferedAndFilterTheImages) {
    auto bride = MakeImage();
    bride->SetFileKeywords({"bride", "golden hour"});
    auto sunset = MakeImage();
    sunset->SetFileKeywords({"Golden Hour"});
    auto plain = MakeImage();
    const ImageFilterSet::ImageList images = {bride, sunset, plain};
    const auto entries = Entries(*Opened(images));
    const auto others = entries.back();
    EXPECT_EQ(std::dynamic_pointer_cast<FlatUILabel>(others->Label())->Text(), kFileKeywordsCategory);
    const auto& leaves = others->Filters();
    ASSERT_EQ(leaves.size(), 2u);
    EXPECT_EQ(BadgeOf(*leaves[0])->Label(), "bride");
    EXPECT_EQ(BadgeOf(*leaves[1])->Label(), "golden hour");
    RevealFileKeywordCount(*leaves[1], ImagesSummary(images));
    EXPECT_EQ(BadgeOf(*leaves[1])->Count(), 2);

    const auto panel = Opened(images);
    const auto golden = Entries(*panel).back()->Filters()[1];
    Tick(*golden);
    EXPECT_EQ(panel->ActiveFilter()->Filter(images), (ImageFilterSet::ImageList{bride, sunset}));
    // Without such keywords the panel ends with the catalogue's categories.
    EXPECT_NE(std::dynamic_pointer_cast<FlatUILabel>(Entries(*Opened({plain})).back()->Label())->Text(),
              kFileKeywordsCategory);
}
