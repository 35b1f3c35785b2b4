// The gallery planner shows one page per wall of its gallery and a blank page, follows the
// gallery's walls, makes new walls from drops on the blank page with the settings of the walls
// before them, deletes and reorders walls, and redesigns a wall from its page's menu.
#include "PlannerTestSupport.h"

#include "core/math/Random.h"
#include "gallery/planner/PlannerPage.h"
#include "gallery/planner/PlannerView.h"
#include "gallery/planner/QuickDesign.h"
#include "gallery/planner/QuickDesignPicker.h"
#include "gallery/wall/WallView.h"
#include "model/catalogue/ImageGroup.h"
#include "model/project/History.h"
#include "model/project/ProjectManager.h"
#include "modules/framework/ModuleView.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/BuiltInCatalogue.h"
#include "platform/Clock.h"
#include "platform/DragItem.h"
#include "support/FakeClock.h"
#include "ui/core/DragPayload.h"

namespace planner_view_test {

using namespace galleryfixtures;
using namespace plannertestsupport;
using GD::UI::PlannerPage;
using GD::UI::PlannerView;

class PlannerViewTest : public GalleryTest {
protected:
    PlannerViewTest() {
        Random::SetShared(std::make_shared<Random>(7));
        catalogue.rooms = {Room(120, 80), Room(200, 100)};
        parent->SetWidth(2000);
        parent->SetHeight(2000);
        planner->SetWidth(1350);
        planner->SetHeight(600);
        parent->AddChild(planner);
    }
    ~PlannerViewTest() override { Random::SetShared(nullptr); }

    // A gallery of one wall of the second room, offering the built-in lab's canvases.
    std::shared_ptr<GD::Data::GalleryData> GalleryOfTheLabsCanvases() const {
        auto gallery = std::make_shared<GD::Data::GalleryData>(PersistenceManager::Instance(), Guid(),
                                                               "Smith living room");
        const auto wall = WallIn(catalogue.rooms[1]);
        gallery->Walls.push_back(wall);
        std::vector<std::shared_ptr<CanvasSizeData>> sizes;
        for (const auto& size : BuiltInCatalogue::WallArtSizes())
            sizes.push_back(Size(size.width, size.height));
        wall->SetAvailableSizes(std::move(sizes));
        return gallery;
    }

    std::shared_ptr<PlannerPage> PageAt(std::size_t i) const {
        return std::dynamic_pointer_cast<PlannerPage>(planner->Pages().at(i));
    }

    bool Drop(PlannerPage& page, DragPayload& payload) {
        platform::DragItem item;
        item.SetText(DragPayload::MarkerText(payload.What()));
        item.SetDropPosition({page.AbsoluteLeft() + 5, page.AbsoluteTop() + 5});
        return page.DropObject({item, platform::DragAction::Copy, &payload}, {-1, -1});
    }

    std::shared_ptr<Image> Photo() {
        auto image =
            std::make_shared<Image>(PersistenceManager::Instance(), platform::Picture::Create(300, 200, 32),
                                    "IMG_0001.jpg", (home.Root() / "Shoot").string(), std::nullopt);
        Manager().ImageRecords().AddImage(image);
        return image;
    }

    MemoryCatalogue catalogue;
    Random random{3};
    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
    std::shared_ptr<GD::UI::QuickDesignPicker> picker =
        std::make_shared<GD::UI::QuickDesignPicker>(ProjectManager::Instance(), catalogue, &random);
    std::shared_ptr<PlannerView> planner = std::make_shared<PlannerView>(catalogue, nullptr, picker);
};

TEST_F(PlannerViewTest, TheBlankPageAloneShowsAGalleryWithoutWallsAndStaysWhenInStep) {
    planner->SetCurrentGallery(GalleryOfWalls(catalogue, catalogue.rooms[0], 0));
    ASSERT_EQ(planner->Pages().size(), 1u);
    const auto blank = planner->Pages().front();
    EXPECT_TRUE(blank->IsEmpty());
    planner->SyncToProject(false);
    EXPECT_EQ(planner->Pages().front(), blank);
}

TEST_F(PlannerViewTest, PagesShowTheWallsInOrderAndAreRemadeWhenForcedOrOutOfStep) {
    const auto gallery = GalleryOfWalls(catalogue, catalogue.rooms[0], 3);
    planner->SetCurrentGallery(gallery);
    ASSERT_EQ(planner->Pages().size(), 4u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(PageAt(i)->Wall(), gallery->Walls[i]);
    EXPECT_TRUE(planner->Pages().back()->IsEmpty());

    const auto first = planner->Pages().front();
    planner->SetCurrentGallery(gallery);
    EXPECT_EQ(planner->Pages().front(), first);
    planner->SyncToProject(true);
    EXPECT_NE(planner->Pages().front(), first);
    EXPECT_EQ(PageAt(0)->Wall(), gallery->Walls[0]);

    std::swap(gallery->Walls[0], gallery->Walls[2]);
    planner->SyncToProject(false);
    EXPECT_EQ(PageAt(0)->Wall(), gallery->Walls[0]);
}

TEST_F(PlannerViewTest, PhotographsOnTheBlankPageMakeAThirdWallLikeTheSecond) {
    catalogue.materials = {"CANVAS", "METAL"};
    catalogue.sizes["METAL"] = {Size(30, 20), Size(8, 10), Size(16, 20)};
    const auto gallery = GalleryOfWalls(catalogue, catalogue.rooms[0], 2);
    gallery->Walls[0]->SetSelectedMaterial("CANVAS");
    gallery->Walls[1]->SetSelectedMaterial("METAL");
    gallery->Walls[1]->SetColorWrap(true);
    gallery->Walls[1]->SetWallTemplate(catalogue.rooms[1]);
    planner->SetCurrentGallery(gallery);

    DragPayload payload(DragPayload::Kind::Images, std::vector<std::shared_ptr<Image>>{Photo()});
    ASSERT_TRUE(Drop(*PageAt(2), payload));

    ASSERT_EQ(gallery->Walls.size(), 3u);
    const auto wall = gallery->Walls[2];
    EXPECT_EQ(PageAt(2)->Wall(), wall);
    EXPECT_EQ(wall->ParentGalleryID(), gallery->Id());
    EXPECT_EQ(wall->WallTemplate(), catalogue.rooms[1]);
    EXPECT_EQ(wall->SelectedMaterial(), "METAL");
    EXPECT_TRUE(wall->ColorWrap());
    // Smallest area first, whatever the catalogue's order.
    ASSERT_EQ(wall->AvailableSizes().size(), 3u);
    EXPECT_EQ(wall->AvailableSizes()[0]->Width(), 8);
    EXPECT_EQ(wall->AvailableSizes()[1]->Width(), 16);
    EXPECT_EQ(wall->AvailableSizes()[2]->Width(), 30);
    EXPECT_EQ(wall->Children().size(), 1u);
    ASSERT_EQ(planner->Pages().size(), 4u);
    EXPECT_TRUE(planner->Pages().back()->IsEmpty());
}

TEST_F(PlannerViewTest, ALabWithoutMaterialsGivesTheNewWallNoSizes) {
    const auto gallery = GalleryOfWalls(catalogue, catalogue.rooms[0], 0);
    planner->SetCurrentGallery(gallery);
    DragPayload payload(DragPayload::Kind::Images, std::vector<std::shared_ptr<Image>>{Photo()});
    ASSERT_TRUE(Drop(*PageAt(0), payload));
    ASSERT_EQ(gallery->Walls.size(), 1u);
    EXPECT_TRUE(gallery->Walls[0]->SelectedMaterial().empty());
    EXPECT_TRUE(gallery->Walls[0]->AvailableSizes().empty());
    // Without an existing wall the room is the first of the catalogue's.
    EXPECT_EQ(gallery->Walls[0]->WallTemplate(), catalogue.rooms[0]);
    // The photograph still hangs, as a canvas of the default size.
    EXPECT_EQ(gallery->Walls[0]->Children().size(), 1u);
}

TEST_F(PlannerViewTest, ARoomDropMakesAWallOnlyWhenTheRoomIsFound) {
    const auto gallery = GalleryOfWalls(catalogue, catalogue.rooms[0], 0);
    planner->SetCurrentGallery(gallery);
    auto unknown =
        std::make_shared<Image>(PersistenceManager::Instance(), nullptr, "room.jpg", "", std::nullopt);
    DragPayload lost(DragPayload::Kind::RoomTemplate, std::vector<std::shared_ptr<Image>>{unknown});
    EXPECT_FALSE(Drop(*PageAt(0), lost));
    EXPECT_TRUE(gallery->Walls.empty());
    EXPECT_EQ(planner->Pages().size(), 1u);

    auto record =
        std::make_shared<Image>(PersistenceManager::Instance(), nullptr, "room.jpg", "", std::nullopt);
    record->SetId(catalogue.rooms[1]->Id());
    DragPayload room(DragPayload::Kind::RoomTemplate, std::vector<std::shared_ptr<Image>>{record});
    ASSERT_TRUE(Drop(*PageAt(0), room));
    ASSERT_EQ(gallery->Walls.size(), 1u);
    EXPECT_EQ(gallery->Walls[0]->WallTemplate(), catalogue.rooms[1]);
    EXPECT_EQ(planner->Pages().size(), 2u);
    // A wall page takes no drop of its own.
    EXPECT_FALSE(Drop(*PageAt(0), room));
}

TEST_F(PlannerViewTest, APagesWallAsksForANameWithThePlannersAskerAndShowsACatalogueRoomDraggedOverIt) {
    std::vector<std::string> prompts;
    parent->RemoveChild(planner);
    planner = std::make_shared<PlannerView>(catalogue, nullptr, picker, [&](const std::string& prompt) {
        prompts.push_back(prompt);
        return std::optional<std::string>(); // cancelled
    });
    planner->Reposition({0, 0, 1350, 600});
    parent->AddChild(planner);
    const auto gallery = GalleryOfWalls(catalogue, catalogue.rooms[0], 1);
    planner->SetCurrentGallery(gallery);
    const auto wallView = PageAt(0)->WallViewControl();
    ASSERT_TRUE(wallView);
    wallView->RenameRoom();
    EXPECT_EQ(prompts, std::vector<std::string>{GD::UI::WallView::kEnterRoomName});

    auto record =
        std::make_shared<Image>(PersistenceManager::Instance(), nullptr, "room.jpg", "", std::nullopt);
    record->SetId(catalogue.rooms[1]->Id());
    DragPayload room(DragPayload::Kind::RoomTemplate, std::vector<std::shared_ptr<Image>>{record});
    platform::DragItem item;
    wallView->DragOver(
        {{wallView->Width() / 2, wallView->Height() / 2}, item, platform::DragAction::Copy, &room});
    EXPECT_EQ(gallery->Walls[0]->WallTemplate(), catalogue.rooms[1]) << "found in the planner's catalogue";
}

TEST_F(PlannerViewTest, DeletingAWallRemovesItWithoutAskingAndMovingAPageMovesItsWall) {
    const auto gallery = GalleryOfWalls(catalogue, catalogue.rooms[0], 3);
    const auto walls = gallery->Walls;
    planner->SetCurrentGallery(gallery);
    PageAt(1)->DeleteWall();
    EXPECT_EQ(gallery->Walls, (std::vector{walls[0], walls[2]}));
    ASSERT_EQ(planner->Pages().size(), 3u);
    EXPECT_EQ(PageAt(1)->Wall(), walls[2]);

    // The move is a step of the gallery's: an undo puts the rooms back in their order.
    History::SetTarget(gallery, false);
    planner->PageIndexChanged(*planner->Pages()[1], 0);
    EXPECT_EQ(gallery->Walls, (std::vector{walls[2], walls[0]}));
    History::Undo();
    ASSERT_EQ(gallery->Walls.size(), 2u);
    EXPECT_EQ(gallery->Walls[0]->Id(), walls[0]->Id());
    EXPECT_EQ(gallery->Walls[1]->Id(), walls[2]->Id());
    History::SetTarget(nullptr, false);
}

TEST_F(PlannerViewTest, AutomaticDesignKeepsAFramesSizeWhereTheWallOffersNone) {
    const auto gallery = GalleryOfWalls(catalogue, catalogue.rooms[0], 1);
    const auto wall = gallery->Walls[0];
    const auto size = wall->Children()[0]->Content()->Size();
    planner->SetCurrentGallery(gallery);
    ASSERT_TRUE(wall->AvailableSizes().empty());
    PageAt(0)->AutoDesign();
    EXPECT_EQ(wall->Children()[0]->Content()->Size(), size);
    EXPECT_EQ(wall->Children()[0]->Width(), 20);
}

// A page's automatic design and its shuffle over a landscape and two portraits on the built-in
// lab's canvases: neither ever hangs a photograph on a canvas of the other shape.
TEST_F(PlannerViewTest, APagesAutomaticDesignAndShuffleKeepEveryPhotographsShape) {
    const auto gallery = GalleryOfTheLabsCanvases();
    const auto wall = gallery->Walls.front();
    struct Shot {
        const char* folder;
        int width, height;
    };
    for (const auto& shot :
         {Shot{"bodyA", 6000, 4000}, Shot{"bodyB", 4000, 6000}, Shot{"phone", 3024, 4032}}) {
        const auto photo = Photo();
        photo->SetFile((home.Root() / shot.folder / "IMG_0001.JPG").string());
        photo->SetOriginalSize(shot.width, shot.height);
        // Hung as a square first: the design gives each its own shape.
        Show(*Hang(wall, wall->AvailableSizes()[0], 10, 10)->Content(), {photo});
    }
    planner->SetCurrentGallery(gallery);
    const auto misshapen = [&] {
        int count = 0;
        for (const auto& frame : wall->Children()) {
            std::vector<std::shared_ptr<Image>> shown;
            frame->Content()->MarshallImages(shown);
            count += (shown.front()->Width() < shown.front()->Height()) != (frame->Width() < frame->Height());
        }
        return count;
    };
    for (int seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        Random::SetShared(std::make_shared<Random>(seed));
        PageAt(0)->AutoDesign();
        EXPECT_EQ(misshapen(), 0) << "automatic design";
        PageAt(0)->Shuffle();
        EXPECT_EQ(misshapen(), 0) << "shuffle";
    }
}

// The planner's commands on a page are undone as the wall's own: each is one undo step of the
// gallery the planner shows.
TEST_F(PlannerViewTest, APagesAutomaticDesignAndShuffleAreUndoStepsOfTheGallery) {
    const auto gallery = GalleryOfTheLabsCanvases();
    const auto wall = gallery->Walls.front();
    for (int i = 0; i < 3; ++i) {
        const auto photo = Photo();
        photo->SetOriginalSize(6000, 4000);
        Show(*Hang(wall, wall->AvailableSizes()[0], 10 + 30.0 * i, 10)->Content(), {photo});
    }
    planner->SetCurrentGallery(gallery);
    const auto clock = std::make_shared<testsupport::FakeClock>();
    platform::SetClock(clock);
    const std::shared_ptr<void> restore(nullptr, [](void*) {
        platform::SetClock(nullptr);
        History::SetTarget(nullptr, false);
        Random::SetShared(nullptr);
    });
    History::Reset();
    History::SetTarget(gallery, false);
    // Where the canvases hang; undo brings the walls back as fresh copies, which the gallery's view
    // gives their wall again.
    const auto placed = [&] {
        const auto& shown = gallery->Walls.front();
        shown->AttachFrames();
        std::vector<std::vector<double>> corners;
        for (const auto& frame : shown->Children())
            corners.push_back({frame->Left(), frame->Top()});
        return corners;
    };
    const auto before = placed();
    Random::SetShared(std::make_shared<Random>(3));
    PageAt(0)->AutoDesign();
    const auto designed = placed();
    ASSERT_NE(designed, before);
    // The first shuffle that trades places, a click later.
    clock->AdvanceMilliseconds(500);
    for (int seed = 1; seed <= 10 && placed() == designed; ++seed) {
        Random::SetShared(std::make_shared<Random>(seed));
        PageAt(0)->Shuffle();
    }
    ASSERT_NE(placed(), designed);

    History::Undo();
    EXPECT_EQ(placed(), designed);
    History::Undo();
    EXPECT_EQ(placed(), before);
}

TEST_F(PlannerViewTest, TheLayoutsButtonOpensThePickerOnThePagesWall) {
    const auto gallery = GalleryOfWalls(catalogue, catalogue.rooms[0], 2);
    planner->SetCurrentGallery(gallery);
    picker->SetVisible(false);
    PageAt(1)->SelectLayoutHandlers().Raise(*PageAt(1));
    EXPECT_TRUE(picker->Visible());
    EXPECT_EQ(picker->WallViewControl(), PageAt(1)->WallViewControl());
    ASSERT_EQ(picker->Designs().size(), 12u);
    // The picker lies over the whole of the planner's host, its designs in the grid.
    EXPECT_EQ(picker->Parent(), parent);
    EXPECT_EQ(picker->Bounds(), (platform::Rect{0, 0, 2000, 2000}));
    EXPECT_GT(picker->Designs()[0]->Width(), 0);
    EXPECT_EQ(picker->Designs()[0]->Parent(), picker->ScrollPanel());
}

} // namespace planner_view_test

namespace planner_view_test {

TEST_F(PlannerViewTest, APressSelectsAWallPageAndADoubleClickOpensItsWall) {
    const auto gallery = GalleryOfWalls(catalogue, catalogue.rooms[0], 2);
    planner->SetCurrentGallery(gallery);
    std::vector<int> selected;
    std::vector<int> opened;
    planner->PageSelectedHandlers().Add([&](GenericPlannerView&, int index) { selected.push_back(index); });
    planner->PageDoubleClickedHandlers().Add(
        [&](GenericPlannerView&, int index) { opened.push_back(index); });
    const auto page = PageAt(1);
    const MouseEvent onPage{{page->Left() + page->Width() / 2, page->Top() + page->Height() / 2}};
    ASSERT_TRUE(planner->MouseDown(onPage));
    planner->MouseUp(onPage);
    planner->DoubleClick(onPage);
    EXPECT_EQ(selected, (std::vector<int>{1}));
    EXPECT_EQ(opened, (std::vector<int>{1}));
    EXPECT_EQ(planner->SelectedPageIndex(), 1);

    // The blank page is no wall to open.
    const auto blank = PageAt(2);
    const MouseEvent onBlank{{blank->Left() + 10, blank->Top() + 10}};
    planner->MouseDown(onBlank);
    planner->DoubleClick(onBlank);
    EXPECT_EQ(opened.size(), 1u);
}

} // namespace planner_view_test

namespace planner_view_test {

TEST_F(PlannerViewTest, TheWallViewKeepsTheWallsProportionsInThePage) {
    const auto gallery = GalleryOfWalls(catalogue, catalogue.rooms[1], 1);                // 200 x 100 inches
    gallery->Walls.push_back(std::make_shared<WallData>(PersistenceManager::Instance())); // no room
    planner->SetCurrentGallery(gallery);
    for (std::size_t i = 0; i < 2; ++i)
        planner->Pages()[i]->Reposition({0, 0, 300, 200});
    EXPECT_EQ(PageAt(0)->WallViewControl()->Bounds(), (platform::Rect{0, 25, 300, 150}));
    EXPECT_EQ(PageAt(1)->WallViewControl()->Bounds(), (platform::Rect{0, 0, 300, 200}));
}

} // namespace planner_view_test

namespace planner_view_test {

TEST_F(PlannerViewTest, ThePickerLiesOverTheWholeModuleViewThePlannerIsPartOf) {
    auto module = std::make_shared<ModuleView>(
        ProjectSession(Manager(), SettingsManager::Instance(), ImageGroupManager::Instance()),
        GlobalDefs::EnumModuleView::GalleryZudodadu, "938C91A8-9039-4BBD-9CC8-144B41C34272", false);
    module->Reposition({0, 0, 1400, 900});
    auto band = std::make_shared<FlatUIObject>();
    band->Reposition({0, 100, 1400, 600});
    module->AddChild(band);
    band->AddChild(planner);
    module->AddChild(std::make_shared<FlatUIObject>()); // a film strip added after the planner
    planner->SetCurrentGallery(GalleryOfWalls(catalogue, catalogue.rooms[0], 1));
    PageAt(0)->SelectLayoutHandlers().Raise(*PageAt(0));
    EXPECT_EQ(picker->Parent(), module);
    EXPECT_EQ(module->Children().back(), picker);
    EXPECT_EQ(picker->Bounds(), (platform::Rect{0, 0, 1400, 900}));
}

} // namespace planner_view_test
