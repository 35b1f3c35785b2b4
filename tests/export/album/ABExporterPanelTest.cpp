// The export panel: the options it lists for each module, how it lays them out and fits them to
// its height, and the options that hand the work to a wizard.
#include "ExportPanelFixture.h"

#include "core/types/FException.h"
#include "ui/styled/InfoButton.h"
#include "ui/styled/TextMenu.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace exportpanelfixtures;

namespace {

using Captions = std::vector<std::string>;

Captions CaptionsOf(const ABExporterPanel& panel) {
    Captions captions;
    for (const auto& button : panel.ItemsPanel()->Buttons())
        captions.push_back(button->Label());
    return captions;
}

// Presses the option with that caption, as a click does.
void Press(ABExporterPanel& panel, const std::string& caption) {
    for (const auto& button : panel.ItemsPanel()->Buttons())
        if (button->Label() == caption) {
            button->Action().Raise(*button);
            return;
        }
    FAIL() << "no option " << caption;
}

class ABExporterPanelTest : public ExportPanelTest {};

TEST_F(ABExporterPanelTest, EachModuleListsItsOptionsAboveTheInformationButton) {
    const Captions album = {"Export for Print", "Export for Proofer", "Export for Web", "Export for Splits",
                            "Export to PSD"};
    struct Case {
        GlobalDefs::EnumModuleView module;
        bool direct;
        Captions captions;
        int height;
    };
    Captions direct = album;
    direct.insert(direct.begin(), "Order");
    const Case cases[] = {
        {GlobalDefs::EnumModuleView::AlbumZudodadu, false, album, 205},
        {GlobalDefs::EnumModuleView::AlbumZudodadu, true, direct, 246},
        {GlobalDefs::EnumModuleView::GalleryZudodadu,
         false,
         {"Export for Print", "Export for Proofer", "Export for Web"},
         123},
        {GlobalDefs::EnumModuleView::ProjectHome, false, {}, 0},
    };
    for (const auto& c : cases) {
        OpenAlbum("CSDS", Size(12, 6, c.direct));
        ModuleManager::Instance().SetActiveModule(c.module);
        const auto panel = OpenPanel();
        EXPECT_EQ(panel->Width(), 240);
        EXPECT_EQ(CaptionsOf(*panel), c.captions);
        EXPECT_EQ(panel->ItemPanelBaseHeight(), c.height);
        EXPECT_EQ(panel->ItemsPanel()->Height(), c.height);
        EXPECT_EQ(panel->HelpButton()->Left(), 10);
        EXPECT_EQ(panel->HelpButton()->Top(), c.height + 10);
        EXPECT_TRUE(panel->HelpButton()->Link().ends_with("/v7-ordering-exporting-and-proofing-tutorials"));
        panel->Close();
    }
}

TEST_F(ABExporterPanelTest, APanelShorterThanItsListScrollsTheListAndATallerOneLeavesItWhole) {
    OpenAlbum("CSDS", Size(12, 6, true));
    const auto panel = OpenPanel();
    panel->Reposition({0, 0, -1, 150});
    EXPECT_EQ(panel->ItemsPanel()->Height(), 150);
    EXPECT_EQ(panel->HelpButton()->Top(), 256) << "the information button stays";
    panel->Reposition({0, 0, -1, 800});
    EXPECT_EQ(panel->ItemsPanel()->Height(), 246);
}

TEST_F(ABExporterPanelTest, BuildingTheListAgainReplacesItAndKeepsOneInformationButton) {
    OpenAlbum("CD");
    const auto panel = OpenPanel();
    const auto first = panel->ItemsPanel();
    panel->DrawItems();
    EXPECT_TRUE(first->Closed());
    EXPECT_NE(panel->ItemsPanel(), first);
    EXPECT_EQ(panel->Children().size(), 2u) << "one list and one information button";
    EXPECT_EQ(panel->HelpButton()->Top(), 215);
}

class OrderOptionTest : public ABExporterPanelTest {
protected:
    OrderOptionTest() {
        album = OpenAlbum("CSDS", Size(12, 6, true));
        ABExporterPanel::Services services;
        services.CountOrders = [this](const std::string& id) {
            countedId = id;
            if (throws)
                throw FException("The project database is not open, so the album's orders cannot be read.");
            return orders;
        };
        services.OpenAlbumOrderWizard = [this](FlatUIObject& host) { wizardHosts.push_back(&host); };
        panelServices = services;
    }

    std::shared_ptr<Album> album;
    std::int32_t orders = 0;
    bool throws = false;
    std::string countedId;
    std::vector<FlatUIObject*> wizardHosts;
};

TEST_F(OrderOptionTest, AnAlbumWithoutOrdersOpensTheWizardInThePanelsPlaceWithoutAsking) {
    const auto panel = OpenPanel();
    Press(*panel, "Order");
    EXPECT_EQ(countedId, album->Id().GuidString());
    EXPECT_TRUE(dialogs->ShownDialogs().empty());
    EXPECT_EQ(wizardHosts, std::vector<FlatUIObject*>{top.get()});
    EXPECT_TRUE(panel->Closed());
}

TEST_F(OrderOptionTest, WithOrdersTheUserIsAskedAndCancelLeavesThePanelOpen) {
    orders = 2;
    const auto panel = OpenPanel();
    dialogs->QueueAnswer(1); // Cancel
    Press(*panel, "Order");
    ASSERT_EQ(dialogs->ShownDialogs().size(), 1u);
    EXPECT_EQ(dialogs->ShownDialogs()[0].message, ABExporterPanel::kOrdersExistForAlbum);
    EXPECT_EQ(dialogs->ShownDialogs()[0].buttons, (Captions{"Submit New Order", "Cancel"}));
    EXPECT_TRUE(wizardHosts.empty());
    EXPECT_FALSE(panel->Closed());

    dialogs->QueueAnswer(0); // Submit New Order
    Press(*panel, "Order");
    EXPECT_EQ(wizardHosts.size(), 1u);
    EXPECT_TRUE(panel->Closed());
}

TEST_F(OrderOptionTest, OrdersThatCannotBeCountedOrderNothingAndSayWhy) {
    throws = true;
    const auto panel = OpenPanel();
    Press(*panel, "Order");
    EXPECT_TRUE(wizardHosts.empty()) << "an additional order must not go out unasked";
    EXPECT_TRUE(
        Shown("The orders of this album could not be checked: The project database is not open, so the "
              "album's orders cannot be read."));
    EXPECT_TRUE(panel->Closed());
}

TEST_F(ABExporterPanelTest, AnOptionWhoseWizardWasNotRegisteredFailsLoudlyAndSaysNothing) {
    panelServices = {};
    const std::pair<GlobalDefs::EnumModuleView, const char*> options[] = {
        {GlobalDefs::EnumModuleView::AlbumZudodadu, "Order"},
        {GlobalDefs::EnumModuleView::AlbumZudodadu, "Export to PSD"},
        {GlobalDefs::EnumModuleView::GalleryZudodadu, "Export for Print"},
        {GlobalDefs::EnumModuleView::GalleryZudodadu, "Export for Web"},
    };
    for (const auto& [module, caption] : options) {
        SCOPED_TRACE(caption);
        OpenAlbum("CSDS", Size(12, 6, true));
        ModuleManager::Instance().SetActiveModule(module);
        const auto panel = OpenPanel();
        EXPECT_THROW(Press(*panel, caption), FException);
        panel->Close();
    }
    EXPECT_TRUE(dialogs->ShownDialogs().empty()) << "nothing said to the user in the wizard's place";
    EXPECT_EQ(panelServices.Missing(),
              (Captions{"CountOrders", "OpenAlbumOrderWizard", "VerifyPhotoshopExport",
                        "CreatePhotoshopWizard", "CreateGalleryExportWizard"}));
}

TEST_F(ABExporterPanelTest, ThePhotoshopOptionChecksTheAlbumBeforeItsWizardTakesThePanelsPlace) {
    OpenAlbum("CD");
    bool verified = false;
    std::shared_ptr<FlatUIObject> wizard;
    ABExporterPanel::Services services;
    services.VerifyPhotoshopExport = [&](const std::shared_ptr<ProjectItem>&) { return verified; };
    services.CreatePhotoshopWizard = [&](const std::shared_ptr<ProjectItem>&) {
        wizard = std::make_shared<FlatUIObject>();
        return wizard;
    };
    panelServices = services;

    auto panel = OpenPanel();
    Press(*panel, "Export to PSD");
    EXPECT_FALSE(wizard) << "a failed check opens no wizard";
    EXPECT_TRUE(panel->Closed());

    verified = true;
    panel = OpenPanel();
    Press(*panel, "Export to PSD");
    ASSERT_TRUE(wizard);
    EXPECT_EQ(wizard->Parent(), top);
    EXPECT_TRUE(panel->Closed());
}

TEST_F(ABExporterPanelTest, ThePhotoshopOptionWithoutAnAlbumAsksForOneAndStaysOpen) {
    OpenAlbum("CD");
    const auto panel = OpenPanel();
    ProjectManager::Instance().SetCurrentSubproject(nullptr);
    Press(*panel, "Export to PSD");
    EXPECT_TRUE(Shown("Please create or activate an album for Photoshop export"));
    EXPECT_FALSE(panel->Closed());
}

TEST_F(ABExporterPanelTest, TheGalleryOptionsOpenTheGalleryWizardOfTheirKind) {
    std::vector<GlobalDefs::EnumExportType> types;
    ABExporterPanel::Services services;
    services.CreateGalleryExportWizard = [&](const std::shared_ptr<ProjectItem>&,
                                             GlobalDefs::EnumExportType type) {
        types.push_back(type);
        return std::make_shared<FlatUIObject>();
    };
    panelServices = services;
    ModuleManager::Instance().SetActiveModule(GlobalDefs::EnumModuleView::GalleryZudodadu);
    for (const auto* caption : {"Export for Print", "Export for Proofer", "Export for Web"}) {
        const auto panel = OpenPanel();
        Press(*panel, caption);
        EXPECT_TRUE(panel->Closed());
    }
    using T = GlobalDefs::EnumExportType;
    EXPECT_EQ(types, (std::vector<T>{T::Print, T::Proofer, T::Web}));
    EXPECT_EQ(top->Children().size(), 3u) << "each wizard took its panel's place";
}

} // namespace
