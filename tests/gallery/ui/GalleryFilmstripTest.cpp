// The gallery film strip: its summary bar's well buttons and add-room button, the rooms well in
// the images well's place (shown by the bar, refusing drags of its own while shown, each cell's
// requests passed to the room service's commands), and the add-room drop panel that tints itself
// for the files dragged over it and hands every dropped file on.
#include "../GalleryFixture.h"
#include "model/catalogue/KeywordManager.h"

#include "gallery/ui/AddRoomDropPanel.h"
#include "gallery/ui/GDFilmstrip.h"
#include "gallery/ui/GDSummaryBar.h"
#include "images/assets/AssetGridControl.h"
#include "images/grid/ImageGridControl.h"
#include "model/catalogue/ImageMetaController.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/DragItem.h"
#include "support/RecordingGraphicsContext.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/theme/UITheme.h"
#include "ui/widgets/FlatUIImageButton.h"

namespace galleryfilmstrip_test {

using namespace galleryfixtures;
using GD::UI::GDFilmstrip;
using GD::UI::GDSummaryBar;

class OpenDropPanel : public AddRoomDropPanel {
public:
    using AddRoomDropPanel::AddRoomDropPanel;
    using AddRoomDropPanel::Event_DragEnter;
    using AddRoomDropPanel::Event_DragExit;
    using AddRoomDropPanel::Event_DropObject;
};

class GalleryFilmstripTest : public StoredGalleryTest {
protected:
    GalleryFilmstripTest() {
        parent->Reposition({0, 0, 1200, 800});
        strip->Reposition({0, 560, 1200, 240});
        parent->AddChild(strip);
    }

    std::shared_ptr<ImageMetaController> controller =
        std::make_shared<ImageMetaController>(KeywordManager::Instance());
    std::shared_ptr<GDSummaryBar> bar = std::make_shared<GDSummaryBar>(Manager(), controller, nullptr);
    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
    std::shared_ptr<GDFilmstrip> strip = std::make_shared<GDFilmstrip>(
        Manager(), Manager().Settings(), controller, bar,
        GDFilmstrip::RoomCommands{
            [this](FlatUIObject&, const std::string& file) { requests.push_back("import " + file); },
            [this](FlatUIObject&, const std::shared_ptr<Image>&) { requests.push_back("modify"); },
            [this](const std::shared_ptr<Image>&) { requests.push_back("delete"); },
        },
        FilmStrip::Services{});
    std::vector<std::string> requests;
};

TEST_F(GalleryFilmstripTest, TheBarsButtonsSwitchTheWellsAndAskForARoom) {
    ASSERT_TRUE(bar->ImagesButton());
    const auto& images = bar->ImagesButton();
    const auto& rooms = bar->RoomsButton();
    EXPECT_EQ(images->Left(), bar->Width() / 2 - 37) << "22-pixel buttons 30 apart, centred as a pair";
    EXPECT_EQ(rooms->Left(), images->Right() + 30);
    EXPECT_EQ(bar->AddRoomsButton()->Left(), bar->AddPhotosButton()->Left() - 150);
    EXPECT_EQ(bar->AddRoomsButton()->Width(), 130);
    EXPECT_TRUE(strip->Grid()->Visible());
    EXPECT_FALSE(strip->RoomsWell()->Visible());

    // Listed as the well first shows, not while the images show.
    strip->ListStoredRoomsWhenShown();
    EXPECT_TRUE(strip->RoomsWell()->Images().empty());
    bar->RoomsButtonClicked();
    const auto shown = strip->RoomsWell()->Images().size();
    EXPECT_EQ(shown, strip->StoredRooms().size()) << "the stored rooms, the built-in ones among them";
    EXPECT_EQ(rooms->OverlayColor(), GDSummaryBar::kChosenColor);
    EXPECT_EQ(images->OverlayColor(), GDSummaryBar::kOtherColor);
    EXPECT_TRUE(strip->RoomsWell()->Visible());
    EXPECT_FALSE(strip->Grid()->Visible());
    EXPECT_EQ(strip->RoomsWell()->Bounds(), strip->Grid()->Bounds()) << "both wells share one place";

    bar->ImagesButtonClicked();
    EXPECT_TRUE(strip->Grid()->Visible());
    EXPECT_EQ(strip->RoomsWell()->Images().size(), shown) << "the rooms stay";

    strip->HandleAddRoom();
    EXPECT_EQ(requests, std::vector<std::string>{"import "});
}

TEST_F(GalleryFilmstripTest, ARoomCellsRequestsGoToTheRoomServiceAndOthersAreIgnored) {
    const auto room = std::make_shared<Image>(PersistenceManager::Instance());
    for (const int request : {1, 2, 0, 7})
        strip->HandleRoomServiceRequest(request, room);
    EXPECT_EQ(requests, (std::vector<std::string>{"modify", "delete", "import "}));
}

TEST_F(GalleryFilmstripTest, TheDropPanelTintsForTheFilesDraggedAndHandsEveryDroppedFileOn) {
    std::vector<std::string> imported;
    const auto panel = std::make_shared<OpenDropPanel>(
        [&](FlatUIObject&, const std::string& file) { imported.push_back(file); });
    panel->SetHeight(180);
    parent->AddChild(panel);
    EXPECT_EQ(panel->ToolTip(), AddRoomDropPanel::kToolTip);

    const auto files = [&](int count) {
        platform::DragItem item;
        for (int i = 1; i <= count; ++i)
            item.AddFile((home.Documents() / ("room" + std::to_string(i) + ".jpg")).string());
        return item;
    };
    struct Case {
        int count;
        AddRoomDropPanel::DropState state;
    };
    for (const auto& c :
         {Case{5, AddRoomDropPanel::DropState::Few}, Case{6, AddRoomDropPanel::DropState::Many}}) {
        const auto item = files(c.count);
        panel->Event_DragEnter({{10, 10}, item});
        EXPECT_EQ(panel->State(), c.state) << c.count;
        panel->Event_DragExit({{10, 10}, item});
        EXPECT_EQ(panel->State(), AddRoomDropPanel::DropState::None);
    }

    const auto six = files(6);
    panel->Event_DragEnter({{10, 10}, six});
    testsupport::RecordingGraphicsContext g;
    panel->Paint({g, {}, 1, {0, 0}, {0, 0}});
    const auto& drawn = g.clips.empty() ? g : *g.clips.front();
    EXPECT_EQ(drawn.CallsNamed("FillRect").front().colour, UITheme::TranslucentRed());
    EXPECT_FALSE(panel->Event_DropObject({six}));
    EXPECT_EQ(imported.size(), 6u) << "a drop of six imports all six";
    EXPECT_EQ(imported.front(), six.Files().front());
    EXPECT_EQ(panel->State(), AddRoomDropPanel::DropState::None);

    // A folder dragged first is neither shown nor imported.
    platform::DragItem folder;
    folder.AddFile(home.Documents().string());
    folder.AddFile(six.Files().front());
    panel->Event_DragEnter({{10, 10}, folder});
    EXPECT_EQ(panel->State(), AddRoomDropPanel::DropState::None);
    panel->Event_DropObject({folder});
    EXPECT_EQ(imported.size(), 6u);
}

} // namespace galleryfilmstrip_test
