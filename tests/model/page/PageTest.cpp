#include "PageFixtures.h"
#include "model/page/CanvasText.h"
#include "model/page/PageWrite.h"
#include "persistence/engine/PersistenceManager.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

using namespace pagefixtures;

namespace {

class PageTest : public ModelTest {};

TEST_F(PageTest, NewPageHasThePlainPageValues) {
    const auto page = std::make_shared<CanvasContent>(PersistenceManager::Instance());
    EXPECT_EQ(page->Width(), 100);
    EXPECT_EQ(page->Height(), 100);
    EXPECT_EQ(page->GetBackgroundColor(), Color(0x00FFFFFF));
    EXPECT_EQ(page->DPI(), 300);
    EXPECT_TRUE(page->Children().empty());
    EXPECT_NE(page->Id(), std::make_shared<CanvasContent>(PersistenceManager::Instance())->Id());
    EXPECT_TRUE(page->SizeId().IsEmpty());
}

TEST_F(PageTest, OrderChildExchangesWithTheTargetOrDoesNothing) {
    struct Case {
        int item;
        int offset;
        std::vector<int> order;
    };
    const std::vector<Case> cases{
        {0, 1, {1, 0, 2}}, {2, -2, {2, 1, 0}}, {2, 1, {0, 1, 2}}, {0, -1, {0, 1, 2}}, {1, 0, {0, 1, 2}}};
    for (const auto& c : cases) {
        CanvasContent page(PersistenceManager::Instance());
        std::vector<std::shared_ptr<ICanvasItem>> items;
        for (int i = 0; i < 3; ++i)
            items.push_back(std::make_shared<CanvasText>(PersistenceManager::Instance(), page.Id()));
        page.SetChildren(items, {});
        page.OrderChild(items[static_cast<std::size_t>(c.item)], c.offset, {});
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(page.Children()[i], items[static_cast<std::size_t>(c.order[i])])
                << c.item << " by " << c.offset;
    }
    CanvasContent page(PersistenceManager::Instance());
    page.AddChild(std::make_shared<CanvasText>(PersistenceManager::Instance()), {});
    page.OrderChild(std::make_shared<CanvasText>(PersistenceManager::Instance()), 0, {}); // not a child
    EXPECT_EQ(page.Children().size(), 1u);
}

TEST_F(PageTest, LookIsLoadedOnceAndAgainAfterTheCacheIsCleared) {
    auto item = std::make_shared<ProjectItem>(PersistenceManager::Instance(), Guid(),
                                              GlobalDefs::EnumSubProjects::ImageBrander);
    auto look = std::make_shared<BranderLook>(PersistenceManager::Instance());
    item->AddLook(look);
    ProjectManager::Instance().SetCurrentSubproject(item);
    auto page = std::make_shared<CanvasContent>(PersistenceManager::Instance());
    page->SetProjectItemId(item->Id());
    page->SetLookId(look->Id());

    EXPECT_EQ(page->Look(), look);
    auto replacement = std::make_shared<BranderLook>(PersistenceManager::Instance(), look->Id());
    ProjectManager::Reset();
    item = std::make_shared<ProjectItem>(PersistenceManager::Instance(), page->ProjectItemId(),
                                         GlobalDefs::EnumSubProjects::ImageBrander);
    item->AddLook(replacement);
    ProjectManager::Instance().SetCurrentSubproject(item);
    EXPECT_EQ(page->Look(), look) << "the cached look is kept while its Id matches";
    page->ClearLookCache();
    EXPECT_EQ(page->Look(), replacement);
}

TEST_F(PageTest, SettingALookAddsItOnceAndNilClearsTheLink) {
    auto item = std::make_shared<ProjectItem>(PersistenceManager::Instance(), Guid(),
                                              GlobalDefs::EnumSubProjects::ImageBrander);
    ProjectManager::Instance().SetCurrentSubproject(item);
    auto page = std::make_shared<CanvasContent>(PersistenceManager::Instance());
    page->SetProjectItemId(item->Id());
    auto look = std::make_shared<BranderLook>(PersistenceManager::Instance());
    page->SetLook(look);
    page->SetLook(look);
    EXPECT_EQ(page->LookId(), look->Id());
    EXPECT_EQ(item->Looks.size(), 1u);
    EXPECT_EQ(look->ProjectItemId, item->Id().GuidString());
    page->SetLook(nullptr);
    EXPECT_TRUE(page->LookId().IsEmpty());
    EXPECT_EQ(page->Look(), nullptr);
}

TEST_F(PageTest, MissingLookIsStoodInForButItsIdIsKept) {
    auto item = std::make_shared<ProjectItem>(PersistenceManager::Instance(), Guid(),
                                              GlobalDefs::EnumSubProjects::ImageBrander);
    ProjectManager::Instance().SetCurrentSubproject(item);
    auto page = std::make_shared<CanvasContent>(PersistenceManager::Instance());
    page->SetProjectItemId(item->Id());
    const Guid missing;
    page->SetLookId(missing);

    const auto standIn = page->Look();
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(page->Look(), standIn);
    EXPECT_EQ(LinesContaining("Unable to load a Look that is promised to exist"), 1);
    EXPECT_EQ(page->LookId(), missing) << "saving the page must keep the link to its look";
    EXPECT_TRUE(item->Looks.empty());

    // Once the look is there again (a restored sub-project), it is found.
    auto found = std::make_shared<BranderLook>(PersistenceManager::Instance(), missing);
    item->AddLook(found);
    page->ClearLookCache();
    EXPECT_EQ(page->Look(), found);
}

TEST_F(PageTest, LookWithoutItsSubProjectDoesNotFail) {
    auto page = std::make_shared<CanvasContent>(PersistenceManager::Instance());
    page->SetLookId(Guid());
    EXPECT_NE(page->Look(), nullptr);
}

// A zone's and its frames' changes reach whoever shows the page that lists the zone, though no view
// ever placed it; a zone the page no longer lists, or a copy of one, tells the page nothing.
TEST_F(PageTest, AZoneTellsThePageThatListsItOfItsChanges) {
    const auto page = std::make_shared<CanvasContent>(PersistenceManager::Instance());
    std::vector<const ICanvasItem*> heard;
    const auto listening = page->ListenToItems([&](ICanvasItem& item) { heard.push_back(&item); });
    const auto zone = DropZone::Create(page->Engine(), 0.1, 0.1, 0.5, 0.5, page->Id());
    zone->AddImage(MakeImage(30, 20), {});
    const auto told = [&](const std::function<void()>& change) {
        heard.clear();
        change();
        return heard == std::vector<const ICanvasItem*>{zone.get()};
    };
    const auto changes = [&] {
        const bool byZone = told([&] { zone->Invalidate(); });
        return told([&] { zone->ImageFrames()[0]->Invalidate(); }) && byZone;
    };

    const std::vector<std::pair<std::string, std::function<void()>>> listings{
        {"added", [&] { page->AddChild(zone, {}); }},
        {"inserted", [&] { page->InsertChild(0, zone, {}); }},
        {"set", [&] { page->SetChildren({zone}, {}); }}};
    for (const auto& [name, list] : listings) {
        SCOPED_TRACE(name);
        page->SetChildren({}, {});
        EXPECT_FALSE(changes());
        list();
        EXPECT_EQ(zone->ListedPage(), page);
        EXPECT_TRUE(changes());
    }

    const auto copy = std::dynamic_pointer_cast<DropZone>(zone->CloneDeep());
    ASSERT_NE(copy, nullptr);
    heard.clear();
    copy->Invalidate();
    EXPECT_TRUE(heard.empty()) << "a copy is listed by no page";

    // Moved to another page: the zone tells that page, even once the first lets it go.
    const auto other = std::make_shared<CanvasContent>(PersistenceManager::Instance());
    int otherHeard = 0;
    const auto otherListening = other->ListenToItems([&](ICanvasItem&) { ++otherHeard; });
    other->AddChild(zone, {});
    page->RemoveChild(zone, {});
    EXPECT_EQ(zone->ListedPage(), other);
    EXPECT_FALSE(changes());
    EXPECT_EQ(otherHeard, 2);
    other->SetChildren({}, {});
    EXPECT_EQ(zone->ListedPage(), nullptr);
}

} // namespace
