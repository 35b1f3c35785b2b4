// The wall gallery's main view off screen, over the program's own catalogue (which offers no
// wall-art sizes): the mode each activation chooses and the undo target it follows, the wall fitted
// between the bars in its own proportions with its menus and arrows beside it, adding and stepping
// rooms, photographs dropped on an empty room hung in an automatic design on common canvas sizes,
// the design keys and the other module keys, the colour-filter drop-down, and undo of the wall's
// commands.
#include "../GalleryFixture.h"
#include "model/page/PageWrite.h"
#include "persistence/engine/PersistenceManager.h"

#include "canvas/design/OrvixCanvas.h"
#include "core/drawing/HostGraphicsContext.h"
#include "core/events/EventRecords.h"
#include "core/math/Random.h"
#include "core/types/FException.h"
#include "gallery/data/GalleryData.h"
#include "gallery/data/SavedWallLayouts.h"
#include "gallery/layout/AutoDesign.h"
#include "gallery/rooms/RoomService.h"
#include "gallery/ui/GDFilmstrip.h"
#include "gallery/ui/GalleryCanvasSizes.h"
#include "gallery/ui/GalleryKeys.h"
#include "gallery/ui/GalleryWallActions.h"
#include "gallery/ui/GalleryWallMenus.h"
#include "gallery/ui/MainView.h"
#include "gallery/ui/MiniMenuPopupMenu.h"
#include "gallery/wall/FrameControl.h"
#include "gallery/wall/WallView.h"
#include "images/browser/FilmStrip.h"
#include "images/grid/ImageGridControl.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/ImageFrame.h"
#include "model/project/History.h"
#include "model/project/ProjectEvents.h"
#include "modules/chrome/ZudodaduTopBar.h"
#include "modules/framework/GenericPlannerView.h"
#include "modules/framework/ShownPlace.h"
#include "persistence/gallery/LayoutTemplateData.h"
#include "persistence/gallery/WallTemplateData.h"
#include "persistence/settings/CatalogueRecords.h"
#include "platform/Clock.h"
#include "platform/DragItem.h"
#include "platform/MainThread.h"
#include "platform/SurfaceHost.h"
#include "platform/Timer.h"
#include "support/FakeClock.h"
#include "support/FakeSurfaceHost.h"
#include "support/GridClicks.h"
#include "support/Notices.h"
#include "support/RecordingGraphicsContext.h"
#include "support/ScriptedDialogs.h"
#include "support/SingletonSession.h"
#include "ui/core/DragPayload.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/minimenu/MiniMenu.h"
#include "ui/minimenu/MiniMenuButton.h"
#include "ui/minimenu/SliderFieldMenuItems.h"
#include "ui/minimenu/SubMenuPanel.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/styled/CircleButton.h"

#include <functional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace galleryMainView_test {

using namespace galleryfixtures;
using GD::Data::GalleryData;
using Modifier = GlobalDefs::EnumKeyboardModifier;

class OpenMainView : public GD::UI::MainView {
public:
    using MainView::Event_KeyDown;
    using MainView::Event_ViewActivated;
    using MainView::MainView;
};

class MainViewTest : public StoredGalleryTest {
protected:
    MainViewTest() {
        platform::SetClock(clock);
        auto fake = std::make_unique<testsupport::FakeSurfaceHost>();
        fake->bounds = {0, 0, 1280, 800};
        host = fake.get();
        root = FlatUIRoot::FlatUIRoot::Create(std::move(fake));
        parent->Reposition({0, 0, 1280, 800});
        root->AddChild(parent);
        Manager().AddSubProject(GlobalDefs::EnumSubProjects::Gallery, "Living room");
        gallery = std::dynamic_pointer_cast<GalleryData>(Manager().CurrentGallery());
    }
    ~MainViewTest() override { platform::SetClock(nullptr); }

    void Open() {
        parent->AddChild(view);
        view->Event_ViewActivated();
    }
    // What the view's wall shows as it stands.
    std::shared_ptr<platform::Picture> DrawnWall() const {
        const auto& wallView = view->WallViewControl();
        auto picture = platform::Picture::Create(wallView->Width(), wallView->Height());
        HostGraphicsContext g(picture->Graphics());
        wallView->Draw(g, false);
        return picture;
    }
    // How many of every other pixel of every other row of two drawings of one size differ.
    static int PixelsDiffering(const platform::Picture& a, const platform::Picture& b) {
        int count = 0;
        for (int y = 0; y < a.Height(); y += 2)
            for (int x = 0; x < a.Width(); x += 2)
                count += a.Pixel(x, y) != b.Pixel(x, y);
        return count;
    }
    // A second room named and placed as the user would add it.
    std::shared_ptr<WallData> AnotherWall(const std::string& name) {
        auto wall = std::make_shared<WallData>(PersistenceManager::Instance());
        wall->SetWallTemplate(gallery->Walls.front()->WallTemplate());
        wall->SetName(name);
        gallery->Walls.push_back(wall);
        return wall;
    }
    std::shared_ptr<Image> Photo(const std::string& name, int width, int height,
                                 const std::string& folder = "/photos") {
        auto image =
            std::make_shared<Image>(PersistenceManager::Instance(), nullptr, name, folder, std::nullopt);
        image->SetOriginalWidth(width);
        image->SetOriginalHeight(height);
        return image;
    }
    bool Key(const std::string& key, std::vector<Modifier> modifiers = {}) {
        clock->AdvanceMilliseconds(500);
        return view->Event_KeyDown(KeyEvent{key, std::move(modifiers)});
    }
    // A photograph of the open project, as the film strip offers it.
    std::shared_ptr<Image> ProjectPhoto(const std::string& name, int width, int height,
                                        const std::string& folder) {
        auto image = Photo(name, width, height, folder);
        Manager().ImageRecords().AddImage(image);
        return image;
    }
    // Dragged over the middle of the wall and dropped there, as the window delivers a drag from
    // the film strip.
    bool DropOnWall(const std::vector<std::shared_ptr<Image>>& photos) {
        const auto& wallView = view->WallViewControl();
        DragPayload payload(DragPayload::Kind::Images, photos);
        platform::DragItem item;
        const platform::Point middle{wallView->Width() / 2, wallView->Height() / 2};
        wallView->DragOver({middle, item, platform::DragAction::Copy, &payload});
        item.SetDropPosition({wallView->AbsoluteLeft() + middle.X, wallView->AbsoluteTop() + middle.Y});
        return wallView->DropObject({item, platform::DragAction::Copy, &payload}, {-1, -1});
    }
    // The canvases of the wall that show a photograph of another orientation than their own.
    static std::vector<std::string> MisshapenCanvases(const WallData& wall) {
        const auto orientation = [](double width, double height) {
            return width < height ? "portrait" : height < width ? "landscape" : "square";
        };
        std::vector<std::string> misshapen;
        for (const auto& frame : wall.Children()) {
            std::vector<std::shared_ptr<Image>> shown;
            frame->Content()->MarshallImages(shown);
            if (shown.empty() || !shown.front()) {
                misshapen.push_back("a canvas showing no photograph");
                continue;
            }
            const auto photo = orientation(shown.front()->Width(), shown.front()->Height());
            const auto canvas = orientation(frame->Width(), frame->Height());
            if (std::string(photo) != canvas)
                misshapen.push_back(shown.front()->FolderPath() + "/" + shown.front()->FileName() + " (" +
                                    photo + ") on " + std::to_string(frame->Width()) + " x " +
                                    std::to_string(frame->Height()));
        }
        return misshapen;
    }
    std::vector<Math::AABB> Bounds(const WallData& wall) const {
        std::vector<Math::AABB> all;
        for (const auto& frame : wall.Children())
            all.push_back(frame->GetBounds());
        return all;
    }

    testsupport::ScopedDialogs dialogs;
    std::shared_ptr<testsupport::FakeClock> clock = std::make_shared<testsupport::FakeClock>();
    std::shared_ptr<FlatUIRoot::FlatUIRoot> root;
    // The desktop under the root, which tells where the pointer is.
    testsupport::FakeSurfaceHost* host = nullptr;
    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
    std::shared_ptr<OpenMainView> view = std::make_shared<OpenMainView>(testsupport::SingletonSession());
    std::shared_ptr<GalleryData> gallery;
};

TEST_F(MainViewTest, AGalleryOpensOnTheRoomItWasLeftOnOrOneWallOnItAndSeveralInThePlanner) {
    ASSERT_TRUE(gallery);
    ASSERT_EQ(gallery->Walls.size(), 1u);
    Open();
    const auto wall = gallery->Walls.front();
    EXPECT_TRUE(view->InWallMode());
    EXPECT_EQ(view->CurrentWall(), wall);
    EXPECT_EQ(History::Target(), wall);
    EXPECT_FALSE(view->PlannerViewObjects()->Visible());
    EXPECT_TRUE(std::dynamic_pointer_cast<GD::UI::GDFilmstrip>(view->ImageWell()));
    EXPECT_EQ(view->Actions().ViewButton()->Right(), 1280 - 25);
    EXPECT_EQ(view->Actions().AddRoomButton()->Right(), view->Actions().ViewButton()->Left() - 15);
    EXPECT_EQ(view->Actions().ViewButton()->Top(), view->TopBar()->Height() + 7);
    EXPECT_EQ(view->Menus().MaterialDropDown()->List(), std::vector<std::string>{"Canvas"});
    EXPECT_EQ(view->Menus().WrapDropDown()->List(), (std::vector<std::string>{"Image Wrap", "Color Wrap"}));
    EXPECT_EQ(view->Menus().WrapDropDown()->ListIndex(), 0);

    // Activated again, it shows the room it was left on, however many there are now.
    const auto second = AnotherWall("Room 2");
    view->Event_ViewActivated();
    for (const char* command : {GD::UI::MainView::kUndoEvent, GD::UI::MainView::kViewSizesEvent})
        EXPECT_EQ(bus.ListenerCount(std::string(command)), 1u) << command << " reaches the view once";
    EXPECT_TRUE(view->InWallMode());
    EXPECT_EQ(view->CurrentWall(), wall);
    // Left in the planner with the second room chosen there, it comes back so.
    view->SwitchToPlannerView();
    view->SetCurrentWall(second);
    view->Event_ViewActivated();
    EXPECT_TRUE(view->PlannerViewObjects()->Visible());
    EXPECT_EQ(view->CurrentWall(), second);
    // A gallery not shown before (another's place noted last) opens its rooms in the planner.
    ShownPlace{Guid(), ShownPlace::Kind::Wall, second->Id()}.Write(SettingsManager::Instance(),
                                                                   Manager().CurrentProject()->Id());
    view->Event_ViewActivated();
    EXPECT_TRUE(view->PlannerViewObjects()->Visible());
    EXPECT_FALSE(view->ZudodaduViewObjects()->Visible());
    EXPECT_EQ(History::Target(), gallery);

    // "v" steps planner, wall, planner; the wall mode takes the gallery's first wall.
    EXPECT_TRUE(Key("v"));
    EXPECT_TRUE(view->InWallMode());
    EXPECT_TRUE(Key("V"));
    EXPECT_FALSE(view->InWallMode());
}

TEST_F(MainViewTest, TheWallKeepsItsProportionsBetweenTheBarsWithItsMenusAndArrowsBeside) {
    Open();
    const auto wall = view->CurrentWall();
    wall->SetWallTemplate(Room(120, 60));
    view->ImageWell()->Reposition({0, 650, 1280, 150});
    view->CenterWallView();
    const auto& shown = view->WallViewControl();
    // Free height 590 less 80 and the 20 above: 490, and the width from the wall's proportions.
    EXPECT_EQ(shown->Bounds(), (platform::Rect{150, 130, 980, 490}));
    EXPECT_EQ(view->Menus().WallControls()->Left(), 1135);
    EXPECT_EQ(view->Menus().WallControls()->Top(), 130);
    EXPECT_EQ(view->Menus().ActualSizeViewMenu()->Right(), shown->Right());
    EXPECT_EQ(view->Menus().ActualSizeViewMenu()->Bottom(), shown->Top() - 5);
    const auto& previous = view->PreviousButton();
    const auto& next = view->NextButton();
    EXPECT_EQ(previous->Left(), std::max(20, std::min(50, 150 - previous->Width() - 20)));
    EXPECT_EQ(next->Left(), std::min(1280 - next->Width() - 20, std::max(1280 - next->Width() - 50, 1150)));
    EXPECT_EQ(previous->Top(), (650 + 60 - previous->Height()) / 2);

    // A narrow view: the width bound wins and the height follows the proportions.
    parent->SetWidth(600);
    EXPECT_EQ(shown->Width(), 520);
    EXPECT_EQ(shown->Height(), 260);

    const auto picture = view->GetSpreadAsImage();
    ASSERT_TRUE(picture);
    EXPECT_EQ(std::make_pair(picture->Width(), picture->Height()), std::make_pair(2400, 1200));
}

TEST_F(MainViewTest, ANewRoomFollowsTheShownOneWithItsRoomAndMaterialAndUndoTakesItAway) {
    gallery->Walls.front()->SetName("Room 1");
    AnotherWall("Room 2");
    Open();
    view->SetCurrentWall(gallery->Walls.front());
    view->SwitchToZudodaduView();
    const auto first = gallery->Walls.front();
    first->SetColorWrap(true);
    first->SetColorWrapColor(Color(0x00336699));
    Hang(first, Size(20, 16), 60, 20);

    view->Actions().AddRoom();
    ASSERT_EQ(gallery->Walls.size(), 3u);
    const auto added = gallery->Walls[1];
    EXPECT_EQ(added->Name(), "Room 3");
    EXPECT_EQ(gallery->Walls[2]->Name(), "Room 2");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(gallery->Walls[static_cast<std::size_t>(i)]->Index(), i);
    EXPECT_EQ(view->CurrentWall(), added);
    EXPECT_EQ(added->HeldWallTemplate(), first->HeldWallTemplate());
    EXPECT_EQ(added->SelectedMaterial(), first->SelectedMaterial());
    EXPECT_TRUE(added->ColorWrap());
    EXPECT_EQ(added->ColorWrapColor().value, 0x00336699u);
    EXPECT_TRUE(added->Children().empty());
    EXPECT_FALSE(added->AvailableSizes().empty());

    // The add is the gallery's step: undo takes the room away and shows the one it followed, with
    // its canvas; redo brings it back and shows it.
    EXPECT_EQ(History::Target(), gallery) << "the gallery holds the add's step";
    const auto addedId = added->Id();
    view->Undo();
    ASSERT_EQ(gallery->Walls.size(), 2u);
    ASSERT_TRUE(view->CurrentWall());
    EXPECT_EQ(view->CurrentWall()->Id(), first->Id());
    EXPECT_EQ(view->CurrentWall(), gallery->Walls.front());
    EXPECT_EQ(view->CurrentWall()->Children().size(), 1u);
    view->Redo();
    ASSERT_EQ(gallery->Walls.size(), 3u);
    ASSERT_TRUE(view->CurrentWall());
    EXPECT_EQ(view->CurrentWall()->Id(), addedId);
    EXPECT_EQ(view->CurrentWall(), gallery->Walls[1]);
    EXPECT_EQ(view->CurrentWall()->Name(), "Room 3");

    // The arrows step round the rooms in order and re-target the history.
    const auto second = gallery->Walls[2];
    EXPECT_TRUE(Key(std::string(1, char(29))));
    EXPECT_EQ(view->CurrentWall(), second);
    EXPECT_EQ(History::Target(), second);
    view->Actions().NextRoom();
    EXPECT_EQ(view->CurrentWall(), gallery->Walls.front());
    EXPECT_TRUE(Key(std::string(1, char(28))));
    EXPECT_EQ(view->CurrentWall(), second);
}

TEST_F(MainViewTest, PhotographsDroppedOnAnEmptyRoomHangInADesignOnCommonCanvasSizes) {
    WithoutWallArtSizes();
    Open();
    const auto wall = view->CurrentWall();
    ASSERT_TRUE(wall);
    EXPECT_EQ(wall->AvailableSizes().size(),
              GD::UI::GalleryCanvasSizes::DefaultCanvasSizes(PersistenceManager::Instance()).size())
        << "the catalogue has no wall-art sizes: the room offers common canvases";
    const std::vector<std::shared_ptr<Image>> photos = {
        Photo("IMG_0001.JPG", 6000, 4000), Photo("DSC_0001.JPG", 4000, 6000),
        Photo("IMG_0002.JPG", 4000, 4000), Photo("DSC_0002.JPG", 6000, 4000)};
    // Dragged over the room and dropped there, as the window delivers a drag from the film strip.
    const auto& wallView = view->WallViewControl();
    DragPayload payload(DragPayload::Kind::Images, photos);
    platform::DragItem item;
    wallView->DragOver({{10, 10}, item, platform::DragAction::Copy, &payload});
    item.SetDropPosition({wallView->AbsoluteLeft() + 10, wallView->AbsoluteTop() + 10});
    ASSERT_TRUE(wallView->DropObject({item, platform::DragAction::Copy, &payload}, {-1, -1}));
    ASSERT_EQ(wall->Children().size(), 4u);
    EXPECT_TRUE(wall->GetExcludedRects(Bounds(*wall)).empty()) << "every canvas on the preferred area";
    EXPECT_TRUE(view->WallViewControl()->Visible());
}

// A wall is filled by the keys too: photographs chosen in the film strip (a click and a Shift
// range) hang on the wall on Return pressed there, as their drop on the wall's middle hangs them,
// in one undo step; Return with the focus elsewhere hangs none.
TEST_F(MainViewTest, ReturnInTheFilmStripHangsEveryChosenPhotographOnTheWall) {
    const std::vector<std::shared_ptr<Image>> photos = {
        ProjectPhoto("IMG_0001.JPG", 6000, 4000, "/photos/bodyA"),
        ProjectPhoto("IMG_0001.JPG", 4000, 6000, "/photos/bodyB"),
        ProjectPhoto("PXL_20240512_101522.jpg", 4032, 3024, "/photos/phone")};
    Open();
    const auto wall = view->CurrentWall();
    ASSERT_TRUE(wall);
    view->ImageWell()->SetImages(photos);
    auto& grid = *view->ImageWell()->Grid();
    const std::string kReturn(1, platform::KeyCodes::kReturn);

    ASSERT_TRUE(testsupport::ClickPhotograph(grid, photos[0]));
    grid.SetHasFocus(false);
    root->Event_KeyDown({kReturn, {}});
    EXPECT_TRUE(wall->Children().empty()) << "Return away from the film strip hung photographs";

    ASSERT_TRUE(testsupport::ClickPhotograph(grid, photos[2], {.Shift = true}));
    const auto steps = History::SnapshotCount();
    EXPECT_TRUE(root->Event_KeyDown({kReturn, {}}));
    ASSERT_EQ(wall->Children().size(), 3u);
    EXPECT_EQ(MisshapenCanvases(*wall), std::vector<std::string>{});
    EXPECT_EQ(History::SnapshotCount(), steps + 1);
    // Laid out as a drop lays them out, side by side, not heaped in the middle.
    const auto bounds = Bounds(*wall);
    for (std::size_t i = 0; i < bounds.size(); ++i)
        for (std::size_t j = i + 1; j < bounds.size(); ++j)
            EXPECT_FALSE(bounds[i].Intersects(bounds[j])) << "canvases " << i << " and " << j << " overlap";
}

// A landscape and two portraits (and two landscapes and a portrait) dropped together on an empty
// wall of every room the program ships, on the built-in lab's canvases: whatever design the drop
// draws, every photograph hangs on a canvas of its own orientation. On the room a new gallery
// opens on, each of the twelve designs keeps every photograph's shape on its own.
TEST_F(MainViewTest, PhotographsDroppedTogetherOnAnEmptyRoomHangOnCanvasesOfTheirOwnShape) {
    Open();
    const auto wall = view->CurrentWall();
    ASSERT_TRUE(wall);
    ASSERT_FALSE(wall->AvailableSizes().empty());
    const auto livingRoom = wall->WallTemplate();
    // Two bodies numbering their files alike, and a phone.
    const auto landscape = Photo("IMG_0001.JPG", 6000, 4000, "/photos/bodyA");
    const auto portrait = Photo("IMG_0001.JPG", 4000, 6000, "/photos/bodyB");
    const auto phoneLandscape = Photo("PXL_20240512_101522.jpg", 4032, 3024, "/photos/phone");
    const auto phonePortrait = Photo("PXL_20240512_101607.jpg", 3024, 4032, "/photos/phone");
    const std::vector<std::vector<std::shared_ptr<Image>>> drops = {{landscape, portrait, phonePortrait},
                                                                    {landscape, phoneLandscape, portrait}};
    const auto dropAll = [&](GD::Layout::AutoDesign kind, int seed) {
        for (const auto& photos : drops) {
            SCOPED_TRACE(std::to_string(photos.size()) + " photographs, the second from " +
                         photos[1]->FolderPath());
            Random::SetShared(std::make_shared<Random>(seed));
            wall->SetChildren({});
            view->WallViewControl()->Preview().InsertDesign = kind;
            ASSERT_TRUE(DropOnWall(photos));
            ASSERT_EQ(wall->Children().size(), photos.size());
            EXPECT_EQ(MisshapenCanvases(*wall), std::vector<std::string>{});
        }
    };
    int rooms = 0;
    for (const auto& room : SettingsManager::Instance().GetGalleryWallTemplates()) {
        if (!room->HasUsableScale())
            continue;
        ++rooms;
        wall->SetWallTemplate(room);
        for (int seed = 1; seed <= 30; ++seed) {
            SCOPED_TRACE("room " + room->Id().GuidString() + ", seed " + std::to_string(seed));
            dropAll(GD::Layout::AutoDesign::RandomKind, seed);
        }
    }
    EXPECT_GE(rooms, 3) << "the program's rooms";
    wall->SetWallTemplate(livingRoom);
    for (int kind = 0; kind < GD::Layout::kDesignKinds; ++kind) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        dropAll(static_cast<GD::Layout::AutoDesign>(kind), 1);
    }
    Random::SetShared(nullptr);
}

// The design keys and the wall's shuffle button, pressed over a photographer's mix of landscapes
// and portraits dropped on the room: every key lays the wall out anew in its design as one undo
// step (none when the design is the one the wall has), and neither a key nor the shuffle ever puts
// a photograph on a canvas of the other shape.
TEST_F(MainViewTest, DesignKeysAndTheShuffleLayTheWallOutAnewKeepingEveryPhotographsShape) {
    WithoutWallArtSizes();
    Open();
    const auto wall = view->CurrentWall();
    // The drop draws its design too: a fixed draw makes the wall the shuffle starts from the same
    // at every run.
    Random::SetShared(std::make_shared<Random>(7));
    ASSERT_TRUE(DropOnWall({ProjectPhoto("IMG_0001.JPG", 6000, 4000, "/photos/bodyA"),
                            ProjectPhoto("IMG_0001.JPG", 4000, 6000, "/photos/bodyB"),
                            ProjectPhoto("PXL_20240512_101607.jpg", 3024, 4032, "/photos/phone")}));
    ASSERT_EQ(MisshapenCanvases(*wall), std::vector<std::string>{});
    const auto before = Bounds(*wall);

    struct Case {
        std::string key;
        std::vector<Modifier> modifiers;
    };
    std::vector<Case> keys = {{"\u00A1", {Modifier::Alt, Modifier::Option}}};
    for (const char* key : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "-", "="})
        keys.push_back({key, {}});
    const auto same = [](const std::vector<Math::AABB>& a, const std::vector<Math::AABB>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& r, const auto& q) {
            return r.X == q.X && r.Y == q.Y && r.Width == q.Width && r.Height == q.Height;
        });
    };
    std::size_t steps = 0;
    for (const auto& c : keys) {
        SCOPED_TRACE(c.key);
        Random::SetShared(std::make_shared<Random>(static_cast<std::uint64_t>(c.key[0])));
        const auto laidOut = Bounds(*view->CurrentWall());
        const auto snapshots = History::SnapshotCount();
        EXPECT_TRUE(Key(c.key, c.modifiers));
        EXPECT_EQ(view->CurrentWall()->Children().size(), before.size());
        EXPECT_EQ(MisshapenCanvases(*view->CurrentWall()), std::vector<std::string>{});
        const bool moved = !same(Bounds(*view->CurrentWall()), laidOut);
        EXPECT_EQ(History::SnapshotCount(), snapshots + (moved ? 1 : 0));
        steps += moved;
    }
    EXPECT_GT(steps, keys.size() / 2);
    EXPECT_EQ(GD::UI::GalleryKeys::DesignOfKey("1"), GD::Layout::AutoDesign::FlankedColumn);
    EXPECT_EQ(GD::UI::GalleryKeys::DesignOfKey("-"), GD::Layout::AutoDesign::InsetRows);
    EXPECT_EQ(GD::UI::GalleryKeys::DesignOfKey("q"), std::nullopt);

    for (std::size_t i = 0; i < steps; ++i)
        view->Undo();
    const auto restored = Bounds(*view->CurrentWall());
    ASSERT_EQ(restored.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_NEAR(restored[i].X, before[i].X, 1e-9);
        EXPECT_EQ(restored[i].Width, before[i].Width) << "the restored canvases keep their common sizes";
    }

    // The shuffle trades places between photographs of one orientation, each press an undo step.
    History::Reset();
    History::SetTarget(view->CurrentWall(), false);
    std::set<std::vector<double>> places;
    for (int seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        Random::SetShared(std::make_shared<Random>(seed));
        view->Actions().OnShuffleWall();
        EXPECT_EQ(MisshapenCanvases(*view->CurrentWall()), std::vector<std::string>{});
        // Two portraits sharing a column trade places up and down: both coordinates count.
        std::vector<double> placed;
        for (const auto& r : Bounds(*view->CurrentWall())) {
            placed.push_back(r.X);
            placed.push_back(r.Y);
        }
        places.insert(placed);
    }
    EXPECT_GT(places.size(), 1u) << "the shuffle moved nothing";
    EXPECT_TRUE(History::CanUndo());
    Random::SetShared(nullptr);
}

TEST_F(MainViewTest, KeysThatWouldActOnNothingAreLeftToOthers) {
    Open();
    EXPECT_FALSE(Key(std::string(1, char(8)))) << "Backspace with no canvas picture";
    EXPECT_FALSE(Key("s")) << "canvas keys outside canvas mode";
    EXPECT_FALSE(Key(std::string(1, char(30))));

    const bool shown = SettingsManager::Instance().GetPreference("ViewFileNames").ToBoolean();
    EXPECT_FALSE(Key("n", {Modifier::Command})) << "a chord is no file-names key";
    EXPECT_TRUE(Key("n"));
    EXPECT_EQ(SettingsManager::Instance().GetPreference("ViewFileNames").ToBoolean(), !shown);
    EXPECT_TRUE(Key("N"));
    EXPECT_EQ(SettingsManager::Instance().GetPreference("ViewFileNames").ToBoolean(), shown);

    // Without a gallery there is no wall: a digit does nothing.
    gallery->Walls.clear();
    view->WallViewControl()->SetWall(nullptr);
    EXPECT_FALSE(Key("3"));
    view->Actions().AddRoom();
    EXPECT_EQ(gallery->Walls.size(), 1u) << "a gallery left without rooms gets one again";
}

TEST_F(MainViewTest, TheColourFilterDropDownOffersItsFiltersAndTheContrastOnceAllCarryOne) {
    Open();
    const auto wall = view->CurrentWall();
    const auto frame =
        Hang(wall, GD::UI::GalleryCanvasSizes::DefaultCanvasSizes(PersistenceManager::Instance())[7], 60, 20);
    const auto zone = Show(*frame->Content(), {Photo("IMG_0001.JPG", 6000, 4000)});
    const auto button = std::make_shared<FlatUIObject>();
    view->AddChild(button);

    view->Menus().OnBWButton(*button);
    ASSERT_TRUE(view->Menus().DropDown());
    EXPECT_EQ(view->Menus().DropDown()->Buttons().size(), 7u);
    EXPECT_FALSE(view->Menus().ContrastSlider()) << "a picture without a filter";
    view->Menus().ChangeColorFilter("Sepia 1");
    EXPECT_EQ(zone->ImageFrames().front()->RecolorType(), GlobalDefs::EnumRecolorType::Sepia10);
    EXPECT_TRUE(view->Menus().ContrastSlider());
    EXPECT_TRUE(view->Menus().DropDown()) << "stays open";
    view->Menus().OnContrastChanged(7);
    EXPECT_EQ(zone->Contrast(), 7);

    view->Menus().ChangeColorFilter("Original Color");
    EXPECT_FALSE(view->Menus().DropDown());
    EXPECT_EQ(zone->ImageFrames().front()->Contrast(), 0);

    view->Menus().OnBWButton(*button);
    view->Menus().OnBWButton(*button);
    EXPECT_FALSE(view->Menus().DropDown()) << "a second click closes it";
}

TEST_F(MainViewTest, APickedRoomGoesBehindTheShownWallAsAnUndoStep) {
    Open();
    const auto wall = view->CurrentWall();
    const auto rooms = SettingsManager::Instance().GetGalleryWallTemplates();
    ASSERT_GE(rooms.size(), 2u);
    const auto other = rooms.back()->Id() == wall->WallTemplateId() ? rooms.front() : rooms.back();
    History::Reset();
    History::SetTarget(wall, false);
    bus.FireEvent(std::make_shared<GalleryRoomSelectedEvent>(other->Id()));
    EXPECT_EQ(wall->WallTemplateId(), other->Id());
    EXPECT_TRUE(History::CanUndo());
}

// A room photograph of another shape dragged from the rooms well onto the wall shows in its own
// proportions as it is dropped, not in the box of the room before it.
TEST_F(MainViewTest, ARoomOfAnotherShapeDroppedOnTheWallShowsInItsOwnProportions) {
    Open();
    const auto wall = view->CurrentWall();
    ASSERT_TRUE(wall);
    const auto ratio = [](double width, double height) { return height > 0 ? width / height : 0; };
    const auto rooms = SettingsManager::Instance().GetGalleryWallTemplates();
    ASSERT_FALSE(rooms.empty());
    const auto other = rooms.front();
    // The wall shows a room of its own first, far wider than the program's.
    wall->SetWallTemplate(Room(3 * other->Width(), other->Height()));
    view->CenterWallView();
    // As the film strip shows a room: stored nowhere, under the room's Id.
    auto roomImage = std::make_shared<Image>(StoredNowhere{}, other->Id());
    DragPayload payload(DragPayload::Kind::RoomTemplate, std::vector<std::shared_ptr<Image>>{roomImage});
    const auto& wallView = view->WallViewControl();
    platform::DragItem item;
    const platform::Point middle{wallView->Width() / 2, wallView->Height() / 2};
    wallView->DragOver({middle, item, platform::DragAction::Copy, &payload});
    item.SetDropPosition({wallView->AbsoluteLeft() + middle.X, wallView->AbsoluteTop() + middle.Y});
    ASSERT_TRUE(wallView->DropObject({item, platform::DragAction::Copy, &payload}, {-1, -1}));
    ASSERT_EQ(wall->WallTemplate()->Id(), other->Id());
    const double wanted = ratio(other->Width(), other->Height());
    EXPECT_NEAR(ratio(wallView->Width(), wallView->Height()), wanted, 0.01 * wanted);
}

TEST_F(MainViewTest, ARoomWhoseScaleCannotBeUsedIsNeverPutBehindAWall) {
    Open();
    const auto wall = view->CurrentWall();
    const auto before = wall->WallTemplateId();
    // Measured over four pixels: 84 inches typed, but no scale a canvas can be drawn at.
    auto room = std::make_shared<GD::Data::WallTemplateData>(
        PersistenceManager::Instance(), platform::Picture::Create(2400, 1600, 32), nullptr, 800, 900, 804,
        900, 84, 0.3, 0.7, 0.2, 0.6, Guid().GuidString());
    room->Save(SaveFlags::None);
    History::Reset();
    History::SetTarget(wall, false);
    bus.FireEvent(std::make_shared<GalleryRoomSelectedEvent>(room->Id()));
    EXPECT_EQ(wall->WallTemplateId(), before);
    EXPECT_FALSE(History::CanUndo());
    ASSERT_EQ(dialogs->ShownDialogs().size(), 1u);
    EXPECT_EQ(dialogs->ShownDialogs().front().message, GD::Services::RoomService::kRoomNotMeasured);
}

TEST_F(MainViewTest, TheShareButtonPostsTheWallDrawnWithItsRoom) {
    std::function<std::shared_ptr<platform::Picture>()> render;
    ModuleServices sharing;
    sharing.Share = [&](auto picture) { render = std::move(picture); };
    view = std::make_shared<OpenMainView>(testsupport::SingletonSession(), sharing);
    Open();
    const auto& share = view->ShareButton();
    ASSERT_TRUE(share);
    EXPECT_EQ(share->Bounds(), (platform::Rect{10, 70, 32, 32}));
    EXPECT_TRUE(share->Visible());
    testsupport::RecordingGraphicsContext g;
    share->Paint({g, {}, 1, {0, 0}, {0, 0}});
    EXPECT_FALSE((g.clips.empty() ? g : *g.clips.front()).draws.empty()) << "the logo in its own colours";
    view->SwitchToPlannerView();
    EXPECT_FALSE(share->Visible());
}

TEST_F(MainViewTest, TheWrapAndMaterialChoicesReachEveryCanvasOfTheWallAsUndoSteps) {
    WithoutWallArtSizes();
    Open();
    const auto wall = view->CurrentWall();
    const auto frame =
        Hang(wall, GD::UI::GalleryCanvasSizes::DefaultCanvasSizes(PersistenceManager::Instance())[7], 60, 20);
    History::Reset();
    History::SetTarget(wall, false);

    view->Menus().SetWrapChoice(GD::UI::MainView::kColorWrap);
    EXPECT_TRUE(wall->ColorWrap());
    EXPECT_TRUE(view->Menus().WrapColorButton()->Visible());
    EXPECT_TRUE(History::CanUndo());
    clock->AdvanceMilliseconds(500);
    view->Menus().SetWrapColor(0x00AA3300);
    EXPECT_EQ(wall->ColorWrapColor().value, 0x00AA3300u);
    EXPECT_EQ(frame->Content()->GetBackgroundColor().value, 0x00AA3300u);
    clock->AdvanceMilliseconds(500);
    view->Menus().SetWrapChoice("image wrap");
    EXPECT_FALSE(wall->ColorWrap());
    EXPECT_FALSE(view->Menus().WrapColorButton()->Visible());

    clock->AdvanceMilliseconds(500);
    view->Menus().SetMaterialChoice("canvas");
    EXPECT_EQ(wall->SelectedMaterial(), "canvas");
    EXPECT_EQ(frame->Content()->Size(),
              GD::UI::GalleryCanvasSizes::DefaultCanvasSizes(PersistenceManager::Instance())[7])
        << "its size is kept";
    view->Undo();
    EXPECT_EQ(view->CurrentWall()->SelectedMaterial(), "") << "a lab without materials left the wall's own";
}

TEST_F(MainViewTest, TheCanvasModeEditsOnePageWhichUndoFindsAgainByItsId) {
    Open();
    const auto wall = view->CurrentWall();
    const auto frame =
        Hang(wall, GD::UI::GalleryCanvasSizes::DefaultCanvasSizes(PersistenceManager::Instance())[7], 60, 20);
    const auto zone = Show(*frame->Content(), {Photo("IMG_0001.JPG", 6000, 4000)});
    History::Reset();
    History::SetTarget(wall, false);
    view->OnEditCanvas(frame->Content());
    EXPECT_TRUE(view->InCanvasMode());
    EXPECT_EQ(view->Canvas()->Page(), frame->Content());
    EXPECT_TRUE(Key("1")) << "a digit in canvas mode lays out nothing";
    EXPECT_FALSE(Key("x")) << "no zone selected";

    History::Record();
    frame->Content()->SetBackgroundColor(Color(0x00123456), {});
    view->Undo();
    const auto restored = view->CurrentWall()->Children().front()->Content();
    EXPECT_NE(restored, frame->Content()) << "undo brings the page back as a fresh copy";
    EXPECT_EQ(view->Canvas()->Page(), restored);
    EXPECT_EQ(restored->Id(), frame->Content()->Id());

    EXPECT_TRUE(Key("v"));
    EXPECT_TRUE(view->InWallMode());
}

// A photograph panned with the pointer in the designer of one of the room's canvases: Ctrl+Z over
// that canvas takes the pan back and Ctrl+Y brings it again, and back on the wall the pan is still
// a step of the room's, which Undo takes back and Redo brings again.
TEST_F(MainViewTest, APanInACanvasesDesignerIsUndoneThereAndFromTheWall) {
    Open();
    const auto wall = view->CurrentWall();
    const auto frame =
        Hang(wall, GD::UI::GalleryCanvasSizes::DefaultCanvasSizes(PersistenceManager::Instance())[9], 40,
             20); // 20 x 20
    const auto zone = Show(*frame->Content(), {ProjectPhoto("IMG_0001.JPG", 6000, 4000, "/photos")});
    History::Reset();
    view->SwitchToZudodaduView();
    view->OnEditCanvas(frame->Content());
    ASSERT_TRUE(view->InCanvasMode());
    const auto& canvas = view->Canvas();
    // The window painted, which lays out the canvas's page as the designer shows it.
    root->Event_Paint({}, 1);
    // The middle of the photograph, which covers the canvas's page.
    const auto& area = canvas->WorkArea();
    const platform::Point middle{canvas->AbsoluteLeft() + area.Left + area.Width / 2,
                                 canvas->AbsoluteTop() + area.Top + area.Height / 2};
    const auto pan = [&] {
        clock->AdvanceMilliseconds(500);
        root->TextCanvas_MouseDown(middle, false);
        root->TextCanvas_MouseUp(middle);
        clock->AdvanceMilliseconds(500);
        root->TextCanvas_MouseDown(middle, false);
        // The pan follows the pointer at the drag's own pace, between the steps.
        for (int step = 1; step <= 4; ++step) {
            host->mouse = {middle.X - 15 * step, middle.Y};
            root->TextCanvas_MouseDrag(host->mouse);
            for (int ms = 0; ms < 40; ++ms) {
                clock->AdvanceMilliseconds(1);
                platform::RunPostedWork();
                platform::RunDueTimers();
            }
        }
        root->TextCanvas_MouseUp({middle.X - 60, middle.Y});
    };
    const auto centre = [&] {
        const auto content = view->CurrentWall()->Children().front()->Content();
        for (const auto& item : content->Children())
            if (const auto each = std::dynamic_pointer_cast<DropZone>(item);
                each && !each->ImageFrames().empty())
                return each->ImageFrames().front()->CenterX();
        return -1.0;
    };
    const double before = centre();
    pan();

    const double panned = centre();
    ASSERT_NE(panned, before) << "the drag did not pan the photograph";
    ASSERT_TRUE(History::CanUndo());

    // Over the canvas, as the keyboard reaches it there.
    clock->AdvanceMilliseconds(500);
    root->TextCanvas_MouseMove(middle);
    EXPECT_TRUE(root->Event_KeyDown({"z", platform::ModifierKeys{.Command = true}}));
    EXPECT_EQ(centre(), before) << "Ctrl+Z over the canvas did not take the pan back";
    EXPECT_TRUE(root->Event_KeyDown({"y", platform::ModifierKeys{.Command = true}}));
    EXPECT_EQ(centre(), panned) << "Ctrl+Y over the canvas did not bring the pan again";

    view->OnEditCanvasFinished();
    ASSERT_TRUE(view->InWallMode());
    ASSERT_TRUE(History::CanUndo()) << "back on the wall, the pan can no longer be undone";
    view->Undo();
    EXPECT_EQ(centre(), before);
    ASSERT_TRUE(History::CanRedo());
    view->Redo();
    EXPECT_EQ(centre(), panned);
}

// Undo and redo bring the canvases back as fresh copies: the selection box follows them, and
// dragging it moves the canvas the wall shows.
TEST_F(MainViewTest, TheSelectionFollowsWhatUndoAndRedoPutBack) {
    WithoutWallArtSizes();
    Open();
    const auto wall = view->CurrentWall();
    const auto& sizes = GD::UI::GalleryCanvasSizes::DefaultCanvasSizes(PersistenceManager::Instance());
    const auto frame = Hang(wall, sizes[7], 20, 10);
    const auto& wallView = view->WallViewControl();
    ASSERT_TRUE(wallView);
    History::Reset();
    History::SetTarget(wall, false);
    wallView->SetPrimaryControl(std::make_shared<GD::UI::FrameControl>(frame));
    const auto boxOf = [&] { return wallView->PrimaryControl()->Bounds(); };
    const auto startBox = boxOf();
    History::Record();
    frame->MoveTo(50, 30);
    wallView->PrimaryControl()->ResyncPosition();
    const auto movedBox = boxOf();
    ASSERT_NE(movedBox, startBox);

    view->Undo();
    const auto restored = view->CurrentWall()->Children().front();
    ASSERT_NE(restored, frame) << "undo brings the canvas back as a fresh copy";
    const auto control = std::dynamic_pointer_cast<GD::UI::FrameControl>(wallView->PrimaryControl());
    ASSERT_TRUE(control);
    EXPECT_EQ(control->GetFrames(), GD::UI::FrameList({restored}));
    EXPECT_EQ(boxOf(), startBox) << "the box stands where the canvas is again";

    view->Redo();
    const auto redone = std::dynamic_pointer_cast<GD::UI::FrameControl>(wallView->PrimaryControl());
    ASSERT_TRUE(redone);
    EXPECT_EQ(redone->GetFrames(), GD::UI::FrameList({view->CurrentWall()->Children().front()}));
    EXPECT_EQ(boxOf(), movedBox);
}

// A design key lays the wall out anew under a selected canvas: the selection box goes with it.
TEST_F(MainViewTest, TheSelectionFollowsACanvasADesignKeyOrTheShuffleMoves) {
    WithoutWallArtSizes();
    Open();
    const auto wall = view->CurrentWall();
    const auto& sizes = GD::UI::GalleryCanvasSizes::DefaultCanvasSizes(PersistenceManager::Instance());
    const auto frame = Hang(wall, sizes[7], 20, 10);
    Hang(wall, sizes[7], 60, 10);
    Hang(wall, sizes[3], 100, 10);
    const auto& wallView = view->WallViewControl();
    ASSERT_TRUE(wallView);
    const auto place = [&] {
        const auto b = frame->GetBounds();
        return std::tuple(b.X, b.Y, b.Width, b.Height);
    };
    const std::vector<std::pair<const char*, std::function<void()>>> moves{
        {"the design key 4", [&] { EXPECT_TRUE(Key("4")); }},
        {"the shuffle", [&] { view->Actions().OnShuffleWall(); }},
    };
    for (const auto& [what, move] : moves) {
        SCOPED_TRACE(what);
        wallView->SetPrimaryControl(std::make_shared<GD::UI::FrameControl>(frame));
        const auto placed = place();
        // A few draws until the selected canvas is among those the move takes elsewhere.
        for (int seed = 4; seed < 16 && place() == placed; ++seed) {
            Random::SetShared(std::make_shared<Random>(seed));
            move();
            Random::SetShared(nullptr);
        }
        ASSERT_NE(place(), placed) << "the move took the selected canvas elsewhere";
        const auto control = std::dynamic_pointer_cast<GD::UI::FrameControl>(wallView->PrimaryControl());
        ASSERT_TRUE(control);
        EXPECT_EQ(control->GetFrames(), GD::UI::FrameList({frame}));
        const auto shown = control->Bounds();
        control->ResyncPosition();
        EXPECT_EQ(shown, control->Bounds()) << "the box stands where the canvas is now";
    }
}

TEST_F(MainViewTest, PinningTheWallSavesItsLayoutUntilFiftyAreSavedAndSaysWhichHappened) {
    Open();
    const auto wall = view->CurrentWall();
    Hang(wall, Size(20, 16), 10, 12);
    auto& settings = SettingsManager::Instance();
    for (auto count = settings.GetGalleryLayoutTemplates().size(); count < 49; ++count)
        GD::Data::SaveWallLayout(PersistenceManager::Instance(), *wall);

    view->Actions().PinLayout();
    EXPECT_EQ(settings.GetGalleryLayoutTemplates().size(), 50u) << "49 saved layouts take one more";
    EXPECT_EQ(testsupport::NoticesUnder(*root->FlatUI()),
              (std::vector<std::string>{GD::UI::MainView::kPagePinned}));

    view->Actions().PinLayout();
    EXPECT_EQ(settings.GetGalleryLayoutTemplates().size(), 50u) << "50 take none";
    ASSERT_EQ(testsupport::NoticesUnder(*root->FlatUI()).size(), 2u);
    EXPECT_EQ(testsupport::NoticesUnder(*root->FlatUI()).back(), GD::UI::MainView::kTooManyPagesPinned);
}

// A catalogue whose database fails as a damaged file does.
class FailingCatalogue : public SettingsManager {
public:
    FailingCatalogue() : SettingsManager(PersistenceManager::Instance()) {}
    std::vector<std::shared_ptr<Company>> GetCanvasPrintCompanies(bool) override {
        throw FException("APPDB: database disk image is malformed");
    }
};

TEST_F(MainViewTest, ACatalogueThatFailsIsReportedAndTheRoomStillShows) {
    FailingCatalogue failing;
    const auto shown = std::make_shared<OpenMainView>(
        ProjectSession(ProjectManager::Instance(), failing, ImageGroupManager::Instance()));
    parent->AddChild(shown);
    EXPECT_NO_THROW(shown->Event_ViewActivated());
    EXPECT_TRUE(shown->InWallMode());
    EXPECT_EQ(shown->CurrentWall(), gallery->Walls.front());
    EXPECT_GE(LinesContaining("database disk image is malformed"), 1);
}

TEST_F(MainViewTest, ThePlannerModeShowsTheRegisteredPlannerAndItsPagesPickTheWall) {
    std::vector<std::string> calls;
    auto planner = std::make_shared<GenericPlannerView>();
    GD::UI::GalleryViewServices services;
    services.MakePlanner = [&](ProjectManager&, GD::UI::WallView&) {
        return GD::UI::MainView::PlannerParts{
            planner,
            [&](const std::shared_ptr<GalleryData>& shown) { calls.push_back(shown ? "gallery" : "none"); },
            [&](bool force) { calls.push_back(force ? "rebuild" : "sync"); }};
    };
    view = std::make_shared<OpenMainView>(testsupport::SingletonSession(), ModuleServices{}, services);
    const auto second = AnotherWall("Room 2");
    Open();
    ASSERT_EQ(view->Planner(), planner);
    EXPECT_EQ(planner->Parent(), view->PlannerViewObjects());
    EXPECT_EQ(planner->Top(), view->TopBar()->Height() - 3);
    EXPECT_EQ(planner->Bottom(), view->ImageWell()->Top() + 2);
    EXPECT_TRUE(view->PlannerViewObjects()->Visible());
    EXPECT_EQ(calls, (std::vector<std::string>{"gallery", "gallery"})) << "made with it, then shown";

    view->ImageWell()->Reposition({0, 500, 1280, 300});
    EXPECT_EQ(planner->Bottom(), 502) << "the planner reaches under a taller film strip";

    // No page yet: the right arrow selects none and is still taken.
    EXPECT_TRUE(Key(std::string(1, char(29))));
    EXPECT_EQ(planner->SelectedPageIndex(), -1);

    planner->PageDoubleClickedHandlers().Raise(*planner, 1);
    EXPECT_TRUE(view->InWallMode());
    EXPECT_EQ(view->CurrentWall(), second);
    calls.clear();
    view->Actions().AddRoom();
    EXPECT_EQ(calls, std::vector<std::string>{"sync"});
}

TEST_F(MainViewTest, TheRoomCommandsTheRoomNameAskerAndTheSettingsReachTheFilmStripAndTheWall) {
    std::vector<std::string> calls;
    GD::UI::GalleryViewServices services;
    services.Rooms.importRoom = [&](FlatUIObject&, const std::string& file) {
        calls.push_back("import " + file);
    };
    services.AskRoomName = [&](const std::string& prompt) {
        calls.push_back(prompt);
        return std::optional<std::string>("Sun Room");
    };
    view = std::make_shared<OpenMainView>(testsupport::SingletonSession(), ModuleServices{}, services);
    Open();
    ASSERT_TRUE(view->Filmstrip());
    view->Filmstrip()->HandleAddRoom();
    view->WallViewControl()->RenameRoom();
    EXPECT_EQ(calls, (std::vector<std::string>{"import ", GD::UI::WallView::kEnterRoomName}));
    EXPECT_EQ(view->CurrentWall()->Name(), "Sun Room");
    const auto rooms = Manager().Settings().GetGalleryWallTemplates();
    view->Filmstrip()->HandleShowRooms();
    EXPECT_EQ(view->Filmstrip()->RoomsWell()->Images().size(), rooms.size()) << "the stored rooms";

    // A room from the rooms well is found among the session's stored rooms and shown on the wall.
    const auto offered = std::find_if(rooms.begin(), rooms.end(), [&](const auto& room) {
        return room->Id() != view->CurrentWall()->WallTemplateId() && room->BackgroundImage() &&
               room->HasUsableScale();
    });
    ASSERT_NE(offered, rooms.end());
    DragPayload payload(DragPayload::Kind::RoomTemplate,
                        std::vector<std::shared_ptr<Image>>{
                            std::make_shared<Image>(PersistenceManager::Instance(), (*offered)->Id())});
    platform::DragItem item;
    view->WallViewControl()->DragOver({{50, 50}, item, platform::DragAction::Copy, &payload});
    EXPECT_EQ(view->CurrentWall()->WallTemplate()->Id().GuidString(), (*offered)->Id().GuidString());
}

TEST_F(MainViewTest, AMeasuredRoomIsReadAgainAndOtherModulesSizeChangesAreIgnored) {
    Open();
    const auto wall = view->CurrentWall();
    const auto room = wall->WallTemplate();
    ASSERT_TRUE(room);
    const double width = wall->Width();
    EXPECT_NO_THROW(
        bus.FireEvent(std::make_shared<CanvasSizeChangedEvent>(GlobalDefs::EnumModuleView::AlbumZudodadu)));
    EXPECT_NO_THROW(
        bus.FireEvent(std::make_shared<CanvasSizeChangedEvent>(GlobalDefs::EnumModuleView::GalleryZudodadu)));
    EXPECT_EQ(view->CurrentWall(), wall);
    EXPECT_DOUBLE_EQ(wall->Width(), width) << "the room as stored";
    EXPECT_EQ(LinesContaining("OnWallSizeChanged"), 0) << "read again without a failure";
    EXPECT_TRUE(view->InWallMode());
}

TEST_F(MainViewTest, TheCanvasModesKeysEditTheSelectedPictureAndZone) {
    Open();
    const auto wall = view->CurrentWall();
    const auto frame =
        Hang(wall, GD::UI::GalleryCanvasSizes::DefaultCanvasSizes(PersistenceManager::Instance())[7], 60, 20);
    const auto zone =
        Show(*frame->Content(), {Photo("IMG_0001.JPG", 6000, 4000), Photo("DSC_0001.JPG", 4000, 6000)});
    view->OnEditCanvas(frame->Content());
    const auto& canvas = view->Canvas();
    canvas->SetSelectedChild(zone);
    const auto picture = zone->ImageFrames().front();
    canvas->SetSelectedImage(picture);

    struct Case {
        std::string key;
        std::vector<Modifier> modifiers;
        bool taken;
        std::function<bool()> done;
    };
    const std::vector<Case> cases = {
        {"3", {Modifier::Command}, true, [&] { return picture->Scale() == 1.3; }},
        {"4", {Modifier::Alt}, true, [&] { return zone->Opacity() == 0.4; }},
        {"7", {}, true, [&] { return picture->Scale() == 1.3 && zone->Opacity() == 0.4; }},
        {"x", {}, true, [&] { return zone->AspectRatio() == GlobalDefs::EnumAspectRatio(1); }},
        {"X", {}, false, [&] { return zone->AspectRatio() == GlobalDefs::EnumAspectRatio(1); }},
        {"z", {}, true, [&] { return zone->AspectRatio() == GlobalDefs::EnumAspectRatio(0); }},
        {"z", {}, true, [&] { return zone->AspectRatio() == GlobalDefs::EnumAspectRatio(0); }},
        {"f", {}, true, [&] { return zone->Fill(); }},
        {"g", {}, true, [&] { return canvas->ShowGuides(); }},
        {"-", {}, false, [] { return true; }},
    };
    const bool filled = zone->Fill();
    ASSERT_FALSE(filled);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Key(c.key, c.modifiers), c.taken);
        EXPECT_TRUE(c.done());
    }
    EXPECT_TRUE(Key(std::string(1, char(8)))) << "Backspace deletes the selected picture";
    EXPECT_EQ(zone->ImageFrames().size(), 1u);
}

TEST_F(MainViewTest, ADoubleClickedCanvasIsEditedAndDeleteTakesTheSelectionOffAsOneUndoStep) {
    Open();
    const auto wall = view->CurrentWall();
    const auto& size = GD::UI::GalleryCanvasSizes::DefaultCanvasSizes(PersistenceManager::Instance())[7];
    const auto kept = Hang(wall, size, 10, 5);
    const auto picked = Hang(wall, size, 60, 5);
    Show(*picked->Content(), {Photo("IMG_0001.JPG", 6000, 4000)});
    History::Reset();
    History::SetTarget(wall, false);
    const auto& wallView = view->WallViewControl();
    const MouseEvent onPicked{{wallView->InchToPixel(picked->Left() + picked->Width() / 2),
                               wallView->InchToPixel(picked->Top() + picked->Height() / 2)}};
    testsupport::RecordingGraphicsContext g;
    wallView->Draw(g, false);

    // Through the tree as the window delivers them: press, release, then the double click.
    wallView->MouseDown(onPicked);
    wallView->MouseUp(onPicked);
    wallView->DoubleClick(onPicked);
    ASSERT_TRUE(view->InCanvasMode());
    EXPECT_EQ(view->Canvas()->Page(), picked->Content());
    EXPECT_TRUE(Key("v"));
    ASSERT_TRUE(view->InWallMode());

    // A click selects one canvas alone; Delete (and Backspace) take it off the wall.
    wallView->MouseDown(onPicked);
    wallView->MouseUp(onPicked);
    clock->AdvanceMilliseconds(500);
    EXPECT_TRUE(view->KeyDown(KeyEvent{std::string(1, char(127)), {}}));
    EXPECT_EQ(wall->Children(), std::vector<std::shared_ptr<FrameData>>{kept});
    EXPECT_FALSE(view->KeyDown(KeyEvent{std::string(1, char(8)), {}})) << "nothing selected any more";

    // Command-Z brings it back, Command-Shift-Z takes it off again.
    clock->AdvanceMilliseconds(500);
    EXPECT_TRUE(view->KeyDown(KeyEvent{"z", {Modifier::Command}}));
    ASSERT_EQ(view->CurrentWall()->Children().size(), 2u);
    EXPECT_EQ(view->CurrentWall()->Children()[1]->Content()->Id(), picked->Content()->Id());
    clock->AdvanceMilliseconds(500);
    EXPECT_TRUE(view->KeyDown(KeyEvent{"Z", {Modifier::Command, Modifier::Shift}}));
    ASSERT_EQ(view->CurrentWall()->Children().size(), 1u);
    EXPECT_EQ(view->CurrentWall()->Children()[0]->Content()->Id(), kept->Content()->Id());
}

// The wall on screen is the wall its files are printed from: after each step a photographer takes
// with the wall's menus, keys, canvas mode and undo, the view draws what a drawing of the wall with
// every canvas rendered anew draws.
TEST_F(MainViewTest, AfterEveryStepOfADesignTheWallShowsWhatAFreshDrawingOfItShows) {
    Open();
    const auto wall = view->CurrentWall();
    History::Reset();
    History::SetTarget(wall, false);
    // A camera's photograph shading from red on the left to blue on the right, so that another
    // crop, filter or wrap shows.
    const auto shaded = [&](const std::string& name, int width, int height) {
        const auto photo = Photograph(name, "/photos", width, height);
        auto& picture = *photo->Proxy();
        const auto g = picture.Graphics();
        for (int x = 0; x < picture.Width(); ++x) {
            const int red = 255 * (picture.Width() - x) / picture.Width();
            g->SetForeColor(static_cast<platform::Colour>((red << 16) | (255 - red)));
            g->FillRect(x, 0, 1, picture.Height());
        }
        return photo;
    };
    // Two landscapes and a portrait on canvases of 20x16 and 16x20 inches with sides of 1.5, wrapped
    // in their pictures.
    const auto landscapeSize = Size(23, 19, "CANVAS", 1.5, 1.5);
    const auto portraitSize = Size(19, 23, "CANVAS", 1.5, 1.5);
    wall->SetAvailableSizes({landscapeSize, portraitSize});
    const auto of = [&](double width, double height) {
        return width > height ? landscapeSize : portraitSize;
    };
    int shot = 0;
    for (const auto& [size, x, photoWidth, photoHeight] :
         {std::tuple{of(20, 16), 30.0, 6000, 4000}, std::tuple{of(16, 20), 55.0, 4000, 6000},
          std::tuple{of(20, 16), 76.0, 6000, 4000}}) {
        const auto frame = Hang(wall, size, x, 18);
        Show(*frame->Content(),
             {shaded("IMG_000" + std::to_string(++shot) + ".JPG", photoWidth, photoHeight)})
            ->SetFill(true, {});
        frame->ApplyImageWrap();
    }
    const auto drawn = [&] { return DrawnWall(); };
    // What a drawing of the wall as it stands shows, every canvas rendered anew, as a file is.
    const auto drawnAfresh = [&] {
        for (const auto& frame : view->CurrentWall()->Children())
            frame->SetCache(nullptr);
        return drawn();
    };
    const auto differing = &PixelsDiffering;
    struct Step {
        const char* name;
        std::function<void()> act;
        bool shows = true; // whether the step changes what the wall shows
    };
    const std::vector<Step> steps{
        {"a colour filter", [&] { view->Menus().ChangeColorFilter("Sepia 2"); }},
        {"a contrast", [&] { view->Menus().OnContrastChanged(30); }},
        {"the filter taken off", [&] { view->Menus().ChangeColorFilter("Original Color"); }},
        {"the colour wrap", [&] { view->Menus().SetWrapChoice(GD::UI::MainView::kColorWrap); }},
        // The wrap colour lies on the canvases' sides, which the wall does not show.
        {"a wrap colour", [&] { view->Menus().SetWrapColor(0x00AA3300); }, false},
        {"the image wrap", [&] { view->Menus().SetWrapChoice(GD::UI::MainView::kImageWrap); }},
        {"a design key", [&] { EXPECT_TRUE(Key("3")); }},
        {"an undo", [&] { view->Undo(); }},
        {"a redo", [&] { view->Redo(); }},
        {"a zone made see-through in the canvas mode",
         [&] {
             const auto frame = view->CurrentWall()->Children().back();
             view->OnEditCanvas(frame->Content());
             const auto zone = std::dynamic_pointer_cast<DropZone>(frame->Content()->Children().front());
             zone->SetOpacity(0.4, {});
             zone->Invalidate();
             EXPECT_TRUE(Key("v"));
         }},
    };
    auto before = drawnAfresh();
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        clock->AdvanceMilliseconds(500);
        step.act();
        const auto shown = drawn();
        const auto afresh = drawnAfresh();
        EXPECT_EQ(differing(*shown, *afresh), 0) << "the screen shows the wall as it was before the step";
        if (step.shows)
            EXPECT_GT(differing(*before, *afresh), 0) << "the step changed nothing the wall shows";
        before = afresh;
    }
}

// Five photographs of two bodies and a phone dropped together on a room added after a first one
// (Add Gallery), as a film strip's drag brings them: in each of the orders a selection can give
// them, at the wall's left, middle and right, after a drag across the wall. After each drop the
// wall on screen is what a fresh drawing of it shows, and once saved the project file holds the
// same canvases (photograph, size and place) as the screen, both rooms.
TEST_F(MainViewTest, PhotographsDroppedOnALaterRoomAreShownAsTheyAreStored) {
    Open();
    const auto first = view->CurrentWall();
    ASSERT_TRUE(first);
    ASSERT_FALSE(first->AvailableSizes().empty());
    std::vector<std::shared_ptr<Image>> photos;
    const std::vector<std::tuple<const char*, const char*, int, int>> shoot = {
        {"IMG_0112.JPG", "/photos/bodyA", 6000, 4000},
        {"IMG_0112.JPG", "/photos/bodyB", 4000, 6000},
        {"IMG_0472.JPG", "/photos/bodyA", 6000, 4000},
        {"PXL_20240512_101522.jpg", "/photos/phone", 4032, 3024},
        {"IMG_0473.JPG", "/photos/bodyA", 4000, 6000},
        {"IMG_0474.JPG", "/photos/bodyB", 6000, 4000},
        {"IMG_0475.JPG", "/photos/bodyB", 6000, 4000},
        {"IMG_0476.JPG", "/photos/bodyA", 4000, 4000}};
    for (const auto& [name, folder, width, height] : shoot)
        photos.push_back(Photograph(name, folder, width, height));
    // Each canvas as "folder/file WxH at (x, y)", its place from the wall's top-left corner in
    // whole inches, sorted.
    const auto canvases = [](WallData& wall) {
        std::vector<std::string> all;
        wall.AttachFrames();
        for (const auto& frame : wall.Children()) {
            std::vector<std::shared_ptr<Image>> shown;
            frame->Content()->MarshallImages(shown);
            const auto b = frame->GetBounds();
            all.push_back((shown.empty() || !shown.front()
                               ? std::string("no photograph")
                               : shown.front()->FolderPath() + "/" + shown.front()->FileName()) +
                          " " + std::to_string(std::lround(b.Width)) + "x" +
                          std::to_string(std::lround(b.Height)) + " at (" + std::to_string(std::lround(b.X)) +
                          ", " + std::to_string(std::lround(b.Y)) + ")");
        }
        std::sort(all.begin(), all.end());
        return all;
    };
    const auto& wallView = view->WallViewControl();
    const auto drawn = [&] { return DrawnWall(); };
    const auto differing = &PixelsDiffering;
    // Dragged in from the left edge across the wall to the drop point, and dropped.
    const auto dragAndDrop = [&](const std::vector<std::shared_ptr<Image>>& dragged, int dropX) {
        DragPayload payload(DragPayload::Kind::Images, dragged);
        platform::DragItem item;
        const int y = wallView->Height() / 2;
        for (int x = 1; x < dropX; x += 37)
            wallView->DragOver({{x, y}, item, platform::DragAction::Copy, &payload});
        wallView->DragOver({{dropX, y}, item, platform::DragAction::Copy, &payload});
        item.SetDropPosition({wallView->AbsoluteLeft() + dropX, wallView->AbsoluteTop() + y});
        return wallView->DropObject({item, platform::DragAction::Copy, &payload}, {-1, -1});
    };
    ASSERT_TRUE(dragAndDrop({photos[5], photos[6], photos[7]}, wallView->Width() / 2));
    clock->AdvanceMilliseconds(500);
    view->Actions().AddRoom();
    const auto later = view->CurrentWall();
    ASSERT_NE(later, first);
    const std::vector<std::shared_ptr<Image>> five(photos.begin(), photos.begin() + 5);
    for (std::size_t lead = 0; lead < five.size(); ++lead)
        for (const int dropX : {wallView->Width() / 5, wallView->Width() / 2, wallView->Width() * 4 / 5}) {
            // The selection's order as a drag by its lead photograph can carry it.
            std::vector<std::shared_ptr<Image>> dragged(five.begin() + static_cast<std::ptrdiff_t>(lead),
                                                        five.end());
            dragged.insert(dragged.end(), five.begin(), five.begin() + static_cast<std::ptrdiff_t>(lead));
            SCOPED_TRACE("led by " + dragged.front()->FolderPath() + "/" + dragged.front()->FileName() +
                         ", dropped at x = " + std::to_string(dropX));
            clock->AdvanceMilliseconds(500);
            later->SetChildren({});
            wallView->Invalidate();
            drawn();
            ASSERT_TRUE(dragAndDrop(dragged, dropX));
            ASSERT_EQ(later->Children().size(), 5u);
            const auto shown = drawn();
            for (const auto& frame : later->Children())
                frame->SetCache(nullptr);
            EXPECT_EQ(differing(*shown, *drawn()), 0) << "the screen shows canvases as they no longer are";

            Manager().SaveProject("Save");
            auto stored = std::make_shared<GalleryData>(PersistenceManager::Instance(), gallery->Id(), "");
            stored->Load(true, nullptr);
            ASSERT_EQ(stored->Walls.size(), 2u);
            EXPECT_EQ(canvases(*stored->Walls[0]), canvases(*first));
            EXPECT_EQ(canvases(*stored->Walls[1]), canvases(*later));
        }
}

// A photograph edited in another program, re-read from its file or rebuilt (the image services
// announce it with ImageEditedCompleteEvent): the wall's canvases show it as it now is, in the room
// shown and in the other room once shown, as its files would print it.
TEST_F(MainViewTest, APhotographEditedElsewhereIsShownOnTheWallAsItNowIs) {
    Open();
    const auto first = view->CurrentWall();
    const auto photo = Photograph("IMG_0042.JPG", "/photos/bodyA", 6000, 4000);
    const auto paint = [](const std::shared_ptr<Image>& image, platform::Colour colour) {
        auto picture = platform::Picture::Create(60, 40, 32);
        picture->Graphics()->SetForeColor(colour);
        picture->Graphics()->FillRect(0, 0, 60, 40);
        image->SetProxyPicture(picture);
    };
    paint(photo, 0x00D02020);
    const auto size = Size(23, 19, "CANVAS", 1.5, 1.5);
    first->SetAvailableSizes({size});
    Show(*Hang(first, size, 40, 18)->Content(), {photo})->SetFill(true, {});
    const auto other = AnotherWall("Hall");
    other->SetAvailableSizes({size});
    Show(*Hang(other, size, 40, 18)->Content(), {photo})->SetFill(true, {});
    const auto drawn = [&] { return DrawnWall(); };
    // Every canvas and its page's pictures rendered anew, as a file is.
    const auto drawnAfresh = [&] {
        for (const auto& frame : view->CurrentWall()->Children()) {
            frame->Content()->DropZoneCaches();
            frame->SetCache(nullptr);
        }
        return drawn();
    };
    const auto differing = &PixelsDiffering;
    const auto red = drawn();
    view->SetCurrentWall(other);
    drawn(); // the other room's canvas drawn red too
    view->SetCurrentWall(first);

    paint(photo, 0x002020D0);
    bus.FireEvent(std::make_shared<ImageEditedCompleteEvent>());
    const auto shown = drawn();
    EXPECT_GT(differing(*red, *shown), 0) << "the wall still shows the photograph as it was";
    EXPECT_EQ(differing(*shown, *drawnAfresh()), 0);
    view->SetCurrentWall(other);
    const auto otherShown = drawn();
    EXPECT_EQ(differing(*otherShown, *drawnAfresh()), 0) << "the other room shows the photograph as it was";
}

} // namespace galleryMainView_test
