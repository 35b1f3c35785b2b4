// The wall gallery module wired into the program: the film strip's rooms well lists the shipped
// rooms and the project's own, whose cell menus edit them in the room wizard and forget them (the
// well then shows the rooms left; a shipped room is never forgotten); a room photograph dropped on
// the add-room panel opens the room wizard on it; a room dragged from the well is previewed behind
// the wall and kept where dropped; the "Lab" button opens the gallery wizard on the gallery shown,
// which takes the choices made there; the wall tools open the quick design picker, the pricing
// totals and the actual-size window, the planner mode the gallery planner, the top bar the
// gallery's export panel and its lab's pricing; a reopened gallery shows its canvases; and only a
// gallery that is not an Orvix Direct one is offered to become one when ordered.
#include "GalleryWindowFixture.h"
#include "app/mainwindow/MainFrame.h"
#include "core/events/EventId.h"
#include "core/events/EventListener.h"
#include "core/events/EventManager.h"
#include "export/album/ABExporterPanel.h"
#include "gallery/actualsize/ClientViewWindow.h"
#include "gallery/data/GalleryData.h"
#include "gallery/data/WallData.h"
#include "gallery/planner/PlannerView.h"
#include "gallery/planner/QuickDesignPicker.h"
#include "gallery/pricing/EditProductPricingPanel.h"
#include "gallery/pricing/PricingDialogs.h"
#include "gallery/pricing/ProductPricingTotalsPanel.h"
#include "gallery/rooms/RoomWizard.h"
#include "gallery/ui/AddRoomDropPanel.h"
#include "gallery/ui/GDFilmstrip.h"
#include "gallery/ui/GalleryWallActions.h"
#include "gallery/ui/GalleryWallMenus.h"
#include "gallery/ui/MainView.h"
#include "gallery/wall/WallView.h"
#include "gallery/wizard/GalleryReviewStep.h"
#include "gallery/wizard/GalleryWizard.h"
#include "images/assets/AssetGridControl.h"
#include "images/assets/RoomDataTemplate.h"
#include "model/project/Image.h"
#include "model/project/ModuleManager.h"
#include "model/project/ProjectManager.h"
#include "modules/chrome/ZudodaduTopBar.h"
#include "modules/framework/MainTopBar.h"
#include "ordering/galleryorder/GDExportWizard.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/gallery/WallTemplateData.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/DragItem.h"
#include "platform/MenuItem.h"
#include "platform/Picture.h"
#include "support/media/JpegFiles.h"
#include "ui/core/DragPayload.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/minimenu/MiniMenu.h"
#include "ui/minimenu/MiniMenuButton.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/styled/TextMenu.h"
#include "ui/widgets/FlatUITextField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace gallery_services_test {

using GlobalDefs::EnumModuleView;

class GalleryServicesTest : public GalleryWindowTest {
protected:
    ~GalleryServicesTest() override { PricingDialogs::SetRunner(nullptr); }

    // A room the room wizard saved in the project: its photograph measured along 120 inches.
    static std::shared_ptr<GD::Data::WallTemplateData> ProjectRoom() {
        auto room = GD::RoomWizard::RoomWizard::NewRoom(PersistenceManager::Instance(),
                                                        platform::Picture::Create(2400, 1600, 32));
        room->SetSegmentLength(120);
        room->Save(SaveFlags::None);
        return room;
    }
    // A photograph of a living room as a camera makes it.
    std::filesystem::path RoomPhotograph() const {
        const auto file = home.Documents() / "IMG_4417.JPG";
        testsupport::FixtureJpeg photo;
        photo.width = 4800;
        photo.height = 3200;
        photo.pixel = [](int, int y) { return y < 2200 ? 0xE8E2D4u : 0x6B4F3Au; };
        testsupport::WriteFixtureJpeg(file, photo);
        return file;
    }
    std::vector<Guid> RoomsShown() const {
        std::vector<Guid> ids;
        for (const auto& room : view->Filmstrip()->RoomsWell()->Images())
            ids.push_back(room->Id());
        return ids;
    }
    std::shared_ptr<RoomDataTemplate> CellOf(const Guid& id) const {
        for (const auto& cell : view->Filmstrip()->RoomsWell()->GetImageContainers()) {
            const auto room = std::dynamic_pointer_cast<RoomDataTemplate>(cell);
            if (room && room->Image() && room->Image()->Id() == id)
                return room;
        }
        return nullptr;
    }
    static std::vector<std::string> MenuOf(RoomDataTemplate& cell) {
        platform::MenuItem base;
        cell.ConstructContextualMenu(base, {1, 1});
        std::vector<std::string> texts;
        for (const auto& item : base.Children())
            texts.push_back(item->Text());
        return texts;
    }
    template <typename Shown> std::shared_ptr<Shown> TopMost() const {
        const auto& children = MainFrame::Instance()->FlatUI()->FlatUI()->Children();
        return children.empty() ? nullptr : std::dynamic_pointer_cast<Shown>(children.back());
    }

    // Three photographs dropped on the wall.
    void HangPhotos() {
        std::vector<std::shared_ptr<Image>> photos;
        for (const auto& [name, width, height] : std::vector<std::tuple<std::string, int, int>>{
                 {"IMG_0001.JPG", 6000, 4000}, {"IMG_0001.JPG", 4000, 6000}, {"DSC_0001.JPG", 4000, 4000}}) {
            auto image = std::make_shared<Image>(PersistenceManager::Instance(), nullptr, name, "/photos",
                                                 std::nullopt);
            image->SetOriginalWidth(width);
            image->SetOriginalHeight(height);
            ProjectManager::Instance().ImageRecords().AddImage(image);
            photos.push_back(image);
        }
        DropOnTheWall(photos);
    }
    // A press and a release inside the button of the wall-tool menu with that tool tip.
    void ClickWallTool(const std::string& toolTip) {
        for (const auto& child : view->Menus().ActualSizeViewMenu()->Children()) {
            const auto button = std::dynamic_pointer_cast<MiniMenuButton>(child);
            if (!button || button->ToolTip() != toolTip)
                continue;
            const MouseEvent inside{{button->Width() / 2, button->Height() / 2}};
            button->MouseDown(inside);
            button->MouseUp(inside);
            return;
        }
        ADD_FAILURE() << "no wall tool " << toolTip;
    }
    // What the pricing dialogs would show, kept instead of shown.
    void RecordPricingDialogs() {
        PricingDialogs::SetRunner([this](const std::shared_ptr<FlatUIDialogPanelBase>& panel) {
            pricingShown.push_back(panel);
            return false;
        });
    }

    std::vector<std::shared_ptr<FlatUIDialogPanelBase>> pricingShown;
};

TEST_F(GalleryServicesTest, TheRoomsWellEditsAndForgetsTheProjectsRoomsButNeverAShippedOne) {
    const auto own = ProjectRoom();
    ModuleManager::Instance().IsolateModule(EnumModuleView::GalleryZudodadu);
    view->Filmstrip()->HandleShowRooms();
    const auto before = RoomsShown();
    ASSERT_NE(std::find(before.begin(), before.end(), own->Id()), before.end());
    const auto shipped = std::find_if(before.begin(), before.end(), [](const Guid& id) {
        return SettingsManager::Instance().IsBuiltInGalleryWallTemplateId(id);
    });
    ASSERT_NE(shipped, before.end()) << "the shipped rooms are listed too";
    const auto shippedCell = CellOf(*shipped);
    ASSERT_TRUE(shippedCell);
    EXPECT_EQ(MenuOf(*shippedCell), std::vector<std::string>{RoomDataTemplate::kAddRoom});

    // "Edit this room" opens the room wizard on it over the main window.
    const auto cell = CellOf(own->Id());
    ASSERT_TRUE(cell);
    cell->ContextualMenuAction(std::make_shared<platform::MenuItem>(RoomDataTemplate::kModifyRoom));
    const auto wizard = TopMost<GD::RoomWizard::RoomWizard>();
    ASSERT_TRUE(wizard);
    EXPECT_EQ(wizard->Room()->Id(), own->Id());
    wizard->Close();

    // "Forget this room", answered Yes: the room goes from the project and from the well.
    dialogs->QueueAnswer(0);
    cell->ContextualMenuAction(std::make_shared<platform::MenuItem>(RoomDataTemplate::kDeleteRoom));
    EXPECT_FALSE(SettingsManager::Instance().GetGalleryWallTemplate(own->Id()));
    auto after = RoomsShown();
    EXPECT_EQ(after.size(), before.size() - 1);
    EXPECT_EQ(std::find(after.begin(), after.end(), own->Id()), after.end());

    // A shipped room asked to be forgotten all the same stays.
    dialogs->QueueAnswer(0);
    view->Filmstrip()->HandleRoomServiceRequest(
        static_cast<int>(RoomDataTemplate::RoomRequest::Delete),
        std::make_shared<Image>(PersistenceManager::Instance(), *shipped));
    EXPECT_TRUE(SettingsManager::Instance().GetGalleryWallTemplate(*shipped));
    EXPECT_EQ(RoomsShown(), after);
}

TEST_F(GalleryServicesTest, ARoomPhotographDroppedOnTheAddRoomPanelOpensTheRoomWizardOnIt) {
    ModuleManager::Instance().IsolateModule(EnumModuleView::GalleryZudodadu);
    view->Filmstrip()->HandleShowRooms();
    const auto& panel = view->Filmstrip()->NewRoomDropPanel();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->Visible());
    platform::DragItem item;
    item.AddFile(RoomPhotograph().string());
    item.SetDropPosition(
        {panel->AbsoluteLeft() + panel->Width() / 2, panel->AbsoluteTop() + panel->Height() / 2});
    view->Filmstrip()->DropObject({item, platform::DragAction::Copy, nullptr}, {-1, -1});
    const auto wizard = TopMost<GD::RoomWizard::RoomWizard>();
    ASSERT_TRUE(wizard);
    const auto photograph = wizard->WorkingCopy()->BackgroundImage();
    ASSERT_TRUE(photograph);
    EXPECT_EQ(photograph->Width(), 2400) << "read at the room's size, not whole";

    // "+ ADD ROOM" asks for the photograph first; a cancel opens nothing more.
    wizard->Close();
    dialogs->QueueFile(std::nullopt);
    view->Filmstrip()->HandleAddRoom();
    ASSERT_EQ(dialogs->ShownDialogs().size(), 1u);
    EXPECT_FALSE(TopMost<GD::RoomWizard::RoomWizard>());
}

TEST_F(GalleryServicesTest, TheLabButtonOpensTheGalleryWizardOnTheGalleryShownWhichTakesItsChoices) {
    ModuleManager::Instance().IsolateModule(EnumModuleView::GalleryZudodadu);
    const auto& lab = view->Actions().UpdateLabButton();
    ASSERT_TRUE(lab);
    const MouseEvent inside{{lab->Width() / 2, lab->Height() / 2}};
    lab->MouseDown(inside);
    lab->MouseUp(inside);
    const auto wizard = TopMost<GD::GalleryWizard::Wizard>();
    ASSERT_TRUE(wizard);
    EXPECT_EQ(wizard->Name(), "Living room");
    EXPECT_TRUE(std::dynamic_pointer_cast<GD::GalleryWizard::ReviewStep>(wizard->MainPanel()->CurrentStep()))
        << "a gallery is edited from its review page";
    EXPECT_NE(wizard->WorkingCopy(), gallery) << "the wizard works on a copy";

    // Finished, the gallery takes the name, and the view brings its lab menu in step.
    int updates = 0;
    const auto token = std::make_shared<int>(0);
    EventManager::Current()->AddEventListener(
        EventListener(
            EventIds::kProjectItemUpdated, [&](const auto&) { ++updates; }, token),
        false);
    auto* review = dynamic_cast<GD::GalleryWizard::ReviewStep*>(wizard->MainPanel()->CurrentStep().get());
    ASSERT_TRUE(review);
    review->NameField()->SetText("Smith living room");
    wizard->MainPanel()->GotoNextStep();
    EXPECT_TRUE(wizard->Closed());
    EXPECT_EQ(gallery->Name, "Smith living room");
    EXPECT_EQ(updates, 1);
}

TEST_F(GalleryServicesTest, OnlyADesignAndExportGalleryIsOfferedToBecomeAnOrvixDirectOneWhenOrdered) {
    // The service is out of reach here: the order stops at the health check.
    const auto bar = MainTopBar::Registered();
    ASSERT_TRUE(bar);
    auto services = bar->GetServices();
    services.IsOnline = [] { return false; };
    bar->SetServices(std::move(services));
    const auto messages = [&] {
        std::vector<std::string> shown;
        for (const auto& dialog : dialogs->ShownDialogs())
            shown.push_back(dialog.message);
        return shown;
    };

    // The shipped catalogue knows no partner lab: a reformat could only leave the canvases without
    // products, so none is offered.
    bar->HandleDirectOrder();
    EXPECT_EQ(messages(), std::vector<std::string>{MainTopBar::kNoDirectLabForGallery});

    auto withPartner = bar->GetServices();
    withPartner.HasDirectLab = [](GlobalDefs::EnumSubProjects) { return true; };
    bar->SetServices(std::move(withPartner));
    dialogs->QueueAnswer(1); // Cancel
    bar->HandleDirectOrder();
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[1], MainTopBar::kNotADirectGalleryOrder);

    gallery->SetDirect(true);
    bar->HandleDirectOrder();
    ASSERT_EQ(messages().size(), 3u);
    EXPECT_EQ(messages()[2], MainTopBar::kUnableToConnect) << "an Orvix Direct gallery goes on to the order";
}

TEST_F(GalleryServicesTest, TheWallToolsOpenTheQuickDesignPickerThePricingAndTheActualSizeWindow) {
    ModuleManager::Instance().IsolateModule(EnumModuleView::GalleryZudodadu);
    HangPhotos();
    const auto wall = view->CurrentWall();
    ASSERT_EQ(wall->Children().size(), 3u);

    ClickWallTool(GD::UI::MainView::kLayoutsToolTip);
    const auto picker =
        std::dynamic_pointer_cast<GD::UI::QuickDesignPicker>(view->Actions().QuickDesignPicker());
    ASSERT_TRUE(picker);
    EXPECT_TRUE(picker->Visible());
    EXPECT_EQ(picker->Parent(), view);
    EXPECT_EQ(picker->WallViewControl(), view->WallViewControl());
    EXPECT_EQ(picker->Designs().size(), 12u) << "the twelve automatic designs of the wall's frames";
    EXPECT_EQ(wall->Children().size(), 3u) << "nothing changes before a design is picked";
    picker->SetVisible(false);

    RecordPricingDialogs();
    ClickWallTool(GD::UI::MainView::kPricingToolTip);
    ASSERT_EQ(pricingShown.size(), 1u);
    const auto totals = std::dynamic_pointer_cast<ProductPricingTotalsPanel>(pricingShown[0]);
    ASSERT_TRUE(totals);
    EXPECT_EQ(totals->Wall(), wall);

    ClickWallTool(GD::UI::MainView::kActualSizeViewToolTip);
    const auto windows = ClientViewWindow::ClientViewWindow::OpenWindows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_FALSE(windows[0]->IsClosed());
}

TEST_F(GalleryServicesTest, ThePlannerModeShowsEveryWallOfTheGalleryAsAPage) {
    ModuleManager::Instance().IsolateModule(EnumModuleView::GalleryZudodadu);
    view->Actions().AddRoom();
    ASSERT_EQ(gallery->Walls.size(), 2u);
    const auto& button = view->Actions().ViewButton();
    const MouseEvent inside{{button->Width() / 2, button->Height() / 2}};
    button->MouseDown(inside);
    button->MouseUp(inside);
    EXPECT_TRUE(view->PlannerViewObjects()->Visible());
    const auto planner = std::dynamic_pointer_cast<GD::UI::PlannerView>(view->Planner());
    ASSERT_TRUE(planner);
    EXPECT_EQ(planner->CurrentGallery(), gallery);
    EXPECT_EQ(planner->Pages().size(), 3u) << "the two walls, then the blank page for a new one";
}

TEST_F(GalleryServicesTest, TheTopBarsButtonsOpenTheGallerysExportPanelAndItsLabsProductPricing) {
    ModuleManager::Instance().IsolateModule(EnumModuleView::GalleryZudodadu);
    view->TopBar()->LaunchExportPanel();
    const auto panel = TopMost<ABExporterPanel>();
    ASSERT_TRUE(panel);
    view->TopBar()->LaunchExportPanel();
    EXPECT_TRUE(panel->Closed()) << "the second press closes it";

    // An option puts its wizard in the panel's place; once the photographer closes the wizard,
    // the first press opens the panel again.
    view->TopBar()->LaunchExportPanel();
    const auto options = TopMost<ABExporterPanel>();
    ASSERT_TRUE(options);
    for (const auto& button : options->ItemsPanel()->Buttons())
        if (button->Label() == ABExporterPanel::kExportForPrint)
            button->Action().Raise(*button);
    EXPECT_TRUE(options->Closed());
    const auto wizard = TopMost<GDExportWizard>();
    ASSERT_TRUE(wizard);
    wizard->Close();
    view->TopBar()->LaunchExportPanel();
    const auto again = TopMost<ABExporterPanel>();
    ASSERT_TRUE(again) << "the first press after the wizard did nothing";
    EXPECT_FALSE(again->Closed());

    RecordPricingDialogs();
    view->TopBar()->LaunchSettingsPanel();
    ASSERT_EQ(pricingShown.size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<EditProductPricingPanel>(pricingShown[0]));
}

// A project reopened on its wall gallery knows, as the open returns and before the window's first
// frame, which photographs its wall uses: the film strip's first frame marks them, not a later one.
TEST_F(GalleryServicesTest, AProjectReopenedOnItsGalleryMarksTheWallsPhotographsAsTheOpenReturns) {
    ModuleManager::Instance().IsolateModule(EnumModuleView::GalleryZudodadu);
    HangPhotos();
    auto spare = std::make_shared<Image>(PersistenceManager::Instance(), nullptr, "IMG_0002.JPG", "/photos",
                                         std::nullopt);
    ProjectManager::Instance().ImageRecords().AddImage(spare);
    auto& projects = ProjectManager::Instance();
    for (const auto& image : projects.Images())
        image->Save(SaveFlags::None);
    projects.SaveProject("Saving");
    projects.CloseProject();

    ASSERT_TRUE(projects.Open(platform::FolderItem(home.Documents() / "Shoots/Smith.osd"), true));
    ASSERT_EQ(projects.Images().size(), 4u);
    for (const auto& image : projects.Images())
        EXPECT_EQ(image->IsUsedInActiveModule, image->FileName() != "IMG_0002.JPG") << image->FileName();
}

TEST_F(GalleryServicesTest,
       AReopenedGalleryOfTwoRoomsShowsTheRoomLeftAndItsCanvasesAtTheirSizesInThePlanner) {
    ModuleManager::Instance().IsolateModule(EnumModuleView::GalleryZudodadu);
    HangPhotos();
    std::vector<Math::AABB> hung;
    for (const auto& frame : view->CurrentWall()->Children())
        hung.push_back(frame->GetBounds());
    view->Actions().AddRoom();
    const auto added = view->CurrentWall()->Id();
    auto& projects = ProjectManager::Instance();
    projects.SaveProject("Saving");
    projects.CloseProject();

    ASSERT_TRUE(projects.Open(platform::FolderItem(home.Documents() / "Shoots/Smith.osd"), true));
    const auto reopened = std::dynamic_pointer_cast<GD::Data::GalleryData>(projects.CurrentGallery());
    ASSERT_TRUE(reopened);
    ASSERT_EQ(reopened->Walls.size(), 2u);
    ModuleManager::Instance().IsolateModule(EnumModuleView::GalleryZudodadu);
    // It opens on the room it was left on, the one added last.
    ASSERT_TRUE(view->InWallMode());
    EXPECT_EQ(view->CurrentWall()->Id(), added);
    view->SwitchToPlannerView();
    ASSERT_TRUE(view->PlannerViewObjects()->Visible());
    std::vector<Math::AABB> shown;
    for (const auto& frame : reopened->Walls.front()->Children())
        shown.push_back(frame->GetBounds());
    ASSERT_EQ(shown.size(), hung.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].Width, hung[i].Width) << i;
        EXPECT_EQ(shown[i].Height, hung[i].Height) << i;
    }
}

TEST_F(GalleryServicesTest, ARoomDraggedFromTheWellIsPreviewedBehindTheWallAndKeptWhereDropped) {
    ModuleManager::Instance().IsolateModule(EnumModuleView::GalleryZudodadu);
    view->Filmstrip()->HandleShowRooms();
    const auto wall = view->CurrentWall();
    const Guid before = wall->WallTemplateId();
    const auto rooms = view->Filmstrip()->RoomsWell()->Images();
    const auto other = std::find_if(rooms.begin(), rooms.end(), [&](const auto& room) {
        const auto stored = SettingsManager::Instance().GetGalleryWallTemplate(room->Id());
        return room->Id() != before && stored && stored->BackgroundImage();
    });
    ASSERT_NE(other, rooms.end());
    auto& shown = *view->WallViewControl();
    DragPayload payload(DragPayload::Kind::RoomTemplate, std::vector<std::shared_ptr<Image>>{*other});
    platform::DragItem item;

    // Over the wall the room shows behind it; leaving the wall puts the old room back.
    shown.DragOver({{20, 20}, item, platform::DragAction::Copy, &payload});
    EXPECT_EQ(wall->WallTemplateId(), (*other)->Id());
    shown.DragOver({{-20, -20}, item, platform::DragAction::Copy, &payload});
    EXPECT_EQ(wall->WallTemplateId(), before);

    // Dropped, it stays, as one undo step.
    shown.DragOver({{20, 20}, item, platform::DragAction::Copy, &payload});
    item.SetDropPosition({shown.AbsoluteLeft() + 20, shown.AbsoluteTop() + 20});
    EXPECT_TRUE(shown.DropObject({item, platform::DragAction::Copy, &payload}, {-1, -1}));
    EXPECT_EQ(wall->WallTemplateId(), (*other)->Id());
    EXPECT_TRUE(view->KeyDown(KeyEvent{"z", {GlobalDefs::EnumKeyboardModifier::Command}}));
    EXPECT_EQ(view->CurrentWall()->WallTemplateId(), before);
}

} // namespace gallery_services_test
