// The wall view paints the room photograph over its whole size with the canvases at the wall's
// scale (a wall without a room, or a zoomed drawing, on a light grey ground), renders parts of the
// wall for the actual-size display, keeps the favourite mark, and names the room.
#include "WallFixture.h"

#include "gallery/wall/WallArtCanvas.h"
#include "model/dropzones/DropZone.h"
#include "model/page/CanvasText.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"
#include "model/project/History.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/gallery/WallTemplateData.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Graphics.h"
#include "platform/MainThread.h"
#include "platform/Picture.h"
#include "support/FakeSurfaceHost.h"
#include "support/ScriptedDialogs.h"
#include "support/StoredState.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/widgets/FlatUIDynamicLabel.h"
#include "ui/widgets/FlatUIImageButton.h"

namespace wall_view_test {

using namespace wallfixtures;

class WallViewTest : public WallViewFixture {};

constexpr platform::Colour kRoomColour = 0x3A6E91;

std::vector<int> DestinationOf(const testsupport::RecordedDraw& d) {
    return {d.destX, d.destY, d.destWidth, d.destHeight};
}

TEST_F(WallViewTest, TheRoomFillsTheViewAndTheCanvasesHangAtItsScale) {
    Canvas(20, 16, 30, 12);
    const auto g = Painted();
    ASSERT_FALSE(g.draws.empty());
    // The room scaled once to the view's size, then copied in at its corner unscaled.
    EXPECT_EQ(g.draws.front().destX, 0);
    EXPECT_EQ(g.draws.front().destY, 0);
    EXPECT_EQ(g.draws.front().destWidth, -1);
    EXPECT_EQ(DestinationOf(g.draws.back()), std::vector<int>({120, 48, 80, 64}));
    EXPECT_TRUE(g.CallsNamed("FillRect").empty()) << "no grey ground under a room";
}

// Shown in a window, a wall is measured from the size its room's photograph declares and painted
// at once with its canvases; the photograph is decoded and resampled on a thread of its own, never
// on the main thread, and the view repaints with it when it has come.
// The wall view and the canvas that edits a wall canvas's page only read the wall: a wall of two
// canvases, one of them holding a text never measured and a picture whose zone it names not (as a
// zone built as a template leaves it), keeps every stored value and every count of change of its
// pages' zones, frames and texts as they were through the view's paint at two zooms and the editing
// canvas's.
TEST_F(WallViewTest, TheWallAndTheCanvasEditorShowTheWallWritingNothing) {
    Canvas(20, 16, 30, 12);
    const auto frame = Canvas(20, 20, 60, 10);
    const auto page = frame->Content();
    const auto zone = std::dynamic_pointer_cast<DropZone>(page->Children().front());
    const auto picture = std::make_shared<ImageFrame>(page->Engine());
    picture->SetImage(zone->ImageFrames().front()->GetImage(), {});
    zone->SetImageFrames({picture}, {});
    const auto text = std::make_shared<CanvasText>(page->Engine(), page->Id());
    text->SetText("Anna & Ben", {});
    text->SetWidthPercent(0.5, {});
    text->SetCentre(0.5, 0.8, {});
    page->AddChild(text, {});
    const auto before = testsupport::StoredState(*wall);

    Painted();
    EXPECT_EQ(testsupport::StoredState(*wall), before) << "the wall";
    testsupport::RecordingGraphicsContext zoomed;
    view->Draw(zoomed, true);
    EXPECT_EQ(testsupport::StoredState(*wall), before) << "the wall zoomed";
    const auto editor = std::make_shared<GD::UI::WallArtCanvas>();
    editor->SetPage(page);
    editor->ScaleToExact(600, 600);
    testsupport::RecordingGraphicsContext g;
    editor->Draw(g, nullptr);
    EXPECT_EQ(testsupport::StoredState(*wall), before) << "the canvas's editor";
}

TEST_F(WallViewTest, AWallPaintsAtOnceAndItsRoomsPhotographComesFromAThreadOfItsOwn) {
    class RoomsOnRecord : public SettingsManager {
    public:
        RoomsOnRecord() : SettingsManager(PersistenceManager::Instance()) {}
        RoomPhotograph RoomFullImageToDecode(const std::optional<Guid>&) override {
            return {platform::Size{2000, 1000}, [this] {
                        ++(platform::IsMainThread() ? decodedOnTheMainThread : decodedElsewhere);
                        auto photograph = platform::Picture::Create(2000, 1000, 32);
                        photograph->Graphics()->SetForeColor(kRoomColour);
                        photograph->Graphics()->FillRect(0, 0, 2000, 1000);
                        return photograph;
                    }};
        }
        std::atomic<int> decodedOnTheMainThread{0};
        std::atomic<int> decodedElsewhere{0};
    };
    RoomsOnRecord settings;
    // 1000 pixels of the photograph are 100 inches of the wall.
    const auto room =
        std::make_shared<WallTemplateData>(PersistenceManager::Instance(), nullptr, nullptr, 0, 0, 1000, 0,
                                           100, 0.33, 0.82, 0.15, 0.45, Guid().GuidString());
    room->SetSettings(settings);
    wall->SetWallTemplate(room);
    view->SetWall(wall);
    EXPECT_DOUBLE_EQ(wall->Width(), 200);
    EXPECT_DOUBLE_EQ(wall->Height(), 100);
    const auto canvas = Canvas(20, 16, 30, 12);
    testsupport::FakeSurfaceHost* host = nullptr;
    auto fake = std::make_unique<testsupport::FakeSurfaceHost>();
    fake->bounds = {0, 0, 1000, 600};
    host = fake.get();
    const auto root = FlatUIRoot::FlatUIRoot::Create(std::move(fake));
    root->AddChild(parent);
    const auto shown = [&](int x, int y) { return root->BackBuffer()->Pixel(x, y) & 0xFFFFFFu; };

    root->Event_Paint({}, 1);
    EXPECT_FALSE(room->HeldBackgroundImage());
    EXPECT_NE(shown(view->AbsoluteLeft() + 400, view->AbsoluteTop() + 300), kRoomColour) << "no room yet";
    EXPECT_TRUE(canvas->CacheTexture()) << "the canvas is on the wall at once";
    host->wholeInvalidations = 0;
    host->invalidated.clear();
    ASSERT_TRUE(platform::RunEventsUntil([&] { return room->HeldBackgroundImage() != nullptr; },
                                         std::chrono::seconds(10)));
    EXPECT_EQ(settings.decodedOnTheMainThread, 0);
    EXPECT_EQ(settings.decodedElsewhere, 1);
    EXPECT_TRUE(host->wholeInvalidations > 0 || !host->invalidated.empty()) << "the view asks to repaint";
    root->Event_Paint({}, 1);
    EXPECT_EQ(shown(view->AbsoluteLeft() + 400, view->AbsoluteTop() + 300), kRoomColour);
    EXPECT_EQ(settings.decodedOnTheMainThread, 0);
    EXPECT_EQ(settings.decodedElsewhere, 1) << "decoded once";
}

TEST_F(WallViewTest, ZoomedTheCanvasesOnThePreferredAreaFillTheViewOnGrey) {
    Canvas(20, 10, 90, 30);
    // One 20 x 10 canvas in a 300 x 100 view: a box of 33 x 11 inches round it.
    view->SetWidth(300);
    view->SetHeight(100);
    const auto box = view->GetZoomedRect();
    EXPECT_NEAR(box.Width, 33, 1e-9);
    EXPECT_NEAR(box.Height, 11, 1e-9);
    EXPECT_NEAR(box.Center().X, 100, 1e-9);
    EXPECT_NEAR(box.Center().Y, 35, 1e-9);
    testsupport::RecordingGraphicsContext g;
    view->Draw(g, true);
    const auto fills = g.CallsNamed("FillRect");
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills.front().args, std::vector<int>({0, 0, 300, 100}));
    EXPECT_EQ(fills.front().colour, WallView::kZoomedGround);
    ASSERT_FALSE(g.draws.empty());
    EXPECT_NEAR(g.draws.back().destWidth, 20 * 300 / 33.0, 1);
}

TEST_F(WallViewTest, AWallWhoseRoomHasNoPhotographIsAlwaysDrawnZoomed) {
    Canvas(20, 10, 90, 30);
    const auto bare =
        std::make_shared<WallTemplateData>(PersistenceManager::Instance(), nullptr, nullptr, 0, 0, 1000, 0,
                                           100, 0.33, 0.82, 0.15, 0.45, Guid().GuidString());
    wall->SetWallTemplate(bare);
    view->SetWall(wall);
    testsupport::RecordingGraphicsContext plain;
    testsupport::RecordingGraphicsContext zoomed;
    view->Draw(plain, false);
    view->Draw(zoomed, true);
    ASSERT_FALSE(plain.calls.empty());
    EXPECT_EQ(plain.calls.front().colour, WallView::kZoomedGround);
    ASSERT_EQ(plain.calls.size(), zoomed.calls.size());
    for (std::size_t i = 0; i < plain.calls.size(); ++i) {
        EXPECT_EQ(plain.calls[i].name, zoomed.calls[i].name) << i;
        EXPECT_EQ(plain.calls[i].args, zoomed.calls[i].args) << i;
    }
}

// A wall view out of sight (its planner or its module left) lets go of the shipped room's
// photograph it drew, tens of megabytes, keeping the wall's measures; drawn again it has it again.
// A room of the photographer's own, which may not be stored yet, keeps its photograph.
TEST_F(WallViewTest, OutOfSightItLetsGoOfAShippedRoomsPhotographAndDrawsItAgainWhenShown) {
    const auto rooms = Manager().Settings().GetGalleryWallTemplates();
    ASSERT_GT(rooms.size(), 2u);
    const auto shipped = rooms.back();
    ASSERT_TRUE(shipped->HasUsableScale());
    wall->SetWallTemplate(shipped);
    view->SetWall(wall);
    const double width = wall->Width();
    const double height = wall->Height();
    ASSERT_GT(width, 0);
    view->PrepareToPaint();
    ASSERT_TRUE(platform::RunEventsUntil([&] { return shipped->HeldBackgroundImage() != nullptr; },
                                         std::chrono::seconds(10)));
    const std::weak_ptr<platform::Picture> photograph = shipped->HeldBackgroundImage();

    parent->SetVisible(false);
    EXPECT_FALSE(shipped->HeldBackgroundImage()) << "the room's photograph is kept out of sight";
    EXPECT_TRUE(photograph.expired()) << "something else keeps the room's photograph";
    EXPECT_EQ(wall->Width(), width);
    EXPECT_EQ(wall->Height(), height);
    EXPECT_FALSE(shipped->HeldBackgroundImage()) << "the wall's measures fetched the photograph again";

    parent->SetVisible(true);
    const auto again = Painted();
    ASSERT_FALSE(again.draws.empty());
    EXPECT_EQ(again.draws.front().destX, 0);
    EXPECT_TRUE(again.CallsNamed("FillRect").empty()) << "the room was not drawn again";

    const auto own = Room(200, 100);
    wall->SetWallTemplate(own);
    view->SetWall(wall);
    Painted();
    parent->SetVisible(false);
    EXPECT_TRUE(own->HeldBackgroundImage()) << "a room of the photographer's own let go of its photograph";
}

TEST_F(WallViewTest, ATileOfTheActualSizeDisplayGetsTheCanvasesOverlappingItAtItsScale) {
    const auto inside = Canvas(10, 10, 20, 20);
    Canvas(10, 10, 150, 20); // right of the left half
    testsupport::RecordingGraphicsContext g;
    view->RenderClipAtSize(g, {0, 0, 2000, 1000}, Math::AABB(0, 0, 0.5, 1), true);
    const auto fills = g.CallsNamed("FillRect");
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills.front().colour, WallView::kBlankGround);
    ASSERT_EQ(g.draws.size(), 2u) << "one canvas with its shadow";
    EXPECT_EQ(DestinationOf(g.draws.back()), std::vector<int>({400, 400, 200, 200}))
        << "half of a 200-inch wall over 2000 pixels: 20 pixels an inch";
}

TEST_F(WallViewTest, TheFavouriteButtonTogglesTheMarkAndFollowsTheRightEdge) {
    ASSERT_TRUE(view->FavoriteButton()) << "made when the view opened with a wall";
    EXPECT_EQ(view->FavoriteButton()->Left(), 800 - 24 - 3);
    EXPECT_EQ(view->FavoriteButton()->Top(), 3);
    EXPECT_EQ(view->FavoriteButton()->Width(), 24);
    using Status = GlobalDefs::EnumReviewStatus;
    for (const auto expected : {Status::Favorite, Status::NotFavorite, Status::Favorite}) {
        view->FavoriteButtonClicked();
        EXPECT_EQ(wall->ReviewStatus(), expected);
    }
    view->SetWidth(900);
    EXPECT_EQ(view->FavoriteButton()->Left(), 900 - 24 - 3);

    view->AddFavoriteButton(24);
    const auto buttons = std::count_if(view->Children().begin(), view->Children().end(), [](const auto& c) {
        return std::dynamic_pointer_cast<FlatUIImageButton>(c) != nullptr;
    });
    EXPECT_EQ(buttons, 1);
}

class WallRoomNameTest : public WallViewFixture {
protected:
    WallRoomNameTest()
        : WallViewFixture([this](const std::string& prompt) {
              prompts.push_back(prompt);
              return answer;
          }) {
        other->SetName("Living Room");
        gallery->Walls.push_back(other);
    }

    std::shared_ptr<WallData> other = std::make_shared<WallData>(PersistenceManager::Instance());
    std::optional<std::string> answer;
    std::vector<std::string> prompts;
    testsupport::ScopedDialogs dialogs;
};

TEST_F(WallRoomNameTest, AnUnnamedWallIsNamedWhenItsLabelIsBuilt) {
    ASSERT_TRUE(view->NameLabel());
    EXPECT_EQ(wall->Name().rfind("Room ", 0), 0u) << wall->Name();
    EXPECT_EQ(view->NameLabel()->Text(), wall->Name());
    EXPECT_EQ(view->NameLabel()->Top(), -21);
    EXPECT_EQ(view->NameLabel()->Width(), 300);
}

TEST_F(WallRoomNameTest, TheLabelAndTheDialogRefuseAnotherRoomsNameButNotTheRoomsOwn) {
    wall->SetName("Den");
    view->AddRoomLabel();
    auto& label = *view->NameLabel();

    struct Case {
        std::string typed;
        std::string kept;
    };
    // The blanks around a typed name are left off; a name of blanks alone is not taken.
    for (const auto& c : {Case{"living room", "Den"}, Case{"den", "den"}, Case{" Living Room ", "den"},
                          Case{"   ", "den"}, Case{"Kitchen\t", "Kitchen"}}) {
        label.SetText(c.typed);
        view->HandleNameChanged(label, c.typed);
        EXPECT_EQ(wall->Name(), c.kept) << "label: " << c.typed;
        EXPECT_EQ(label.Text(), c.kept) << "label shows what the room is called after " << c.typed;
    }
    ASSERT_EQ(dialogs->ShownDialogs().size(), 2u);
    EXPECT_EQ(dialogs->ShownDialogs()[0].message, GD::Data::GalleryData::kRoomNameExists);

    answer = "LIVING ROOM ";
    view->RenameRoom();
    EXPECT_EQ(wall->Name(), "Kitchen");
    EXPECT_EQ(dialogs->ShownDialogs().size(), 3u);
    EXPECT_EQ(prompts, std::vector<std::string>({WallView::kEnterRoomName}));

    answer = std::nullopt;
    view->RenameRoom();
    EXPECT_EQ(wall->Name(), "Kitchen") << "cancelled";
}

TEST_F(WallRoomNameTest, TheContextMenuOffersRemovalOverACanvasAndRemovesItWithAnUndoStep) {
    Canvas(20, 20, 10, 10);
    platform::MenuItem onCanvas;
    ASSERT_TRUE(view->ConstructContextualMenu(onCanvas, {80, 80}));
    std::vector<std::string> captions;
    for (const auto& item : onCanvas.Children())
        captions.push_back(item->Text());
    EXPECT_EQ(captions, std::vector<std::string>(
                            {WallView::kRemoveCanvas, WallView::kRenameRoom, WallView::kFavorite}));
    ASSERT_TRUE(view->PrimaryControl()) << "the canvas clicked is the one removed";

    view->ContextualMenuAction(onCanvas.Children().front());
    EXPECT_TRUE(wall->Children().empty());
    History::Undo();
    EXPECT_EQ(wall->Children().size(), 1u);

    platform::MenuItem onWall;
    view->ConstructContextualMenu(onWall, {600, 300});
    EXPECT_EQ(onWall.Children().size(), 2u);
    view->ContextualMenuAction(std::make_shared<platform::MenuItem>("make favorite"));
    EXPECT_EQ(wall->ReviewStatus(), GlobalDefs::EnumReviewStatus::Favorite);
}

class WallRenameStoredTest : public StoredGalleryTest {};

TEST_F(WallRenameStoredTest, AnAcceptedRenameIsSavedAtOnceAndTheLabelKeepsTheOldNameUntilRebuilt) {
    auto gallery =
        std::make_shared<GD::Data::GalleryData>(PersistenceManager::Instance(), Guid(), "Smith living room");
    auto wall = WallIn(Room(200, 100));
    wall->SetName("Den");
    gallery->Walls.push_back(wall);
    Manager().SetCurrentGallery(gallery);
    const auto view = std::make_shared<WallView>(GD::UI::WallViewServices{
        &Manager().Settings(), [](const std::string&) { return std::optional<std::string>("Sun Room "); }});
    view->SetGalleryFinder([gallery] { return gallery; });
    view->SetWall(wall);
    view->SetWidth(800);
    view->SetHeight(400);
    const auto parent = std::make_shared<FlatUIObject>();
    parent->AddChild(view);

    view->RenameRoom();
    EXPECT_EQ(wall->Name(), "Sun Room");
    EXPECT_EQ(Column("SELECT Name FROM GalleryWall WHERE Id = ?", {wall->Id().GuidString()}),
              std::vector<std::string>({"Sun Room"}));
    EXPECT_EQ(view->NameLabel()->Text(), "Den");
}

} // namespace wall_view_test
