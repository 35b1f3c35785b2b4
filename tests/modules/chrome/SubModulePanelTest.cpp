// The sub-module panel and its rows: texts and layout per kind, the list of one kind with the
// open sub-project highlighted, and new, open, duplicate and delete with their confirmations.
#include "ChromeFixture.h"

#include "core/config/InstallationSettings.h"
#include "model/project/ProjectEvents.h"
#include "model/project/ProjectManager.h"
#include "modules/chrome/ModulePointer.h"
#include "modules/chrome/SubModuleItemDataTemplate.h"
#include "modules/chrome/SubModulePanel.h"
#include "persistence/databases/ProjectPreview.h"
#include "ui/styled/InfoButton.h"
#include "ui/widgets/FlatUIImageButton.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUIScrollbar.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using GlobalDefs::EnumSubProjects;

using chromefixtures::Click;

class SubModulePanelTest : public chromefixtures::ChromeTest {
protected:
    SubModulePanelTest() { OpenProject(); }

    // A panel of the kind over the open project, added to the tree's top object.
    std::shared_ptr<SubModulePanel> OpenPanel(EnumSubProjects kind,
                                              std::shared_ptr<ProjectItem> active = nullptr) {
        const auto preview = Manager().CurrentProjectPreview();
        preview->UpdateSubProjects();
        auto panel = std::make_shared<SubModulePanel>(ProjectManager::Instance(), preview, kind);
        panel->SetActiveSubProject(std::move(active));
        panel->PanelClosed().Add([this](SubModulePanel&) { ++closings; });
        root->FlatUI()->AddChild(panel);
        return panel;
    }
    static std::vector<std::shared_ptr<SubModuleItemDataTemplate>> Rows(const SubModulePanel& panel) {
        std::vector<std::shared_ptr<SubModuleItemDataTemplate>> rows;
        for (const auto& child : panel.ScrollPanel()->Children())
            if (auto row = std::dynamic_pointer_cast<SubModuleItemDataTemplate>(child))
                rows.push_back(row);
        return rows;
    }
    static std::vector<std::string> Names(const SubModulePanel& panel) {
        std::vector<std::string> names;
        for (const auto& row : Rows(panel))
            names.push_back(row->Item()->Name + (row->Selected() ? " *" : ""));
        return names;
    }
    std::shared_ptr<SubModuleItemDataTemplate> RowNamed(const SubModulePanel& panel,
                                                        const std::string& name) {
        for (const auto& row : Rows(panel))
            if (row->Item()->Name == name)
                return row;
        ADD_FAILURE() << "no row " << name;
        return nullptr;
    }

    int closings = 0;
};

TEST_F(SubModulePanelTest, EachKindHasItsWordsAndTutorialPage) {
    struct Case {
        EnumSubProjects kind;
        const char* heading;
        const char* caption;
        const char* path;
    };
    const Case cases[] = {
        {EnumSubProjects::Album, "Your Albums", "New Album", "/v7-album-builder-tutorials/"},
        {EnumSubProjects::BlogCollage, "Your Collages", "New Collage", "/v7-blog-collage-tutorials/"},
        {EnumSubProjects::ImageBrander, "Your Image Brands", "New Image Brander",
         "/v7-image-brander-tutorials/"},
        {EnumSubProjects::Gallery, "Your Galleries", "New Gallery", "/v7-gallery-designer-tutorials/"}};
    for (const auto& c : cases) {
        const auto panel = std::make_shared<SubModulePanel>(ProjectManager::Instance(), nullptr, c.kind);
        EXPECT_EQ(panel->ItemsLabel()->Text(), c.heading);
        EXPECT_EQ(panel->NewItemLabel()->Text(), c.caption);
        EXPECT_EQ(panel->TutorialButton()->Link(),
                  InstallationSettings::Value(SubModulePanel::kTutorialHostSetting) + c.path);
    }
}

TEST_F(SubModulePanelTest, ThePanelLaysOutItsStripListAndPointerAtItsFixedSize) {
    const auto panel = OpenPanel(EnumSubProjects::Album);
    EXPECT_EQ(panel->Bounds().Width, 400);
    EXPECT_EQ(panel->Bounds().Height, 400);
    EXPECT_EQ(panel->NewItemPanel()->Bounds(), (platform::Rect{2, 4, 396, 76}));
    EXPECT_EQ(panel->ItemsPanel()->Bounds(), (platform::Rect{2, 81, 396, 317}));
    EXPECT_EQ(panel->ScrollPanel()->Top(), 51);
    EXPECT_EQ(panel->ScrollPanel()->Height(), 265);
    EXPECT_EQ(panel->Arrow()->Top(), 0);
    EXPECT_EQ(panel->Arrow()->Left(), static_cast<int>(200 - panel->Arrow()->Width() / 2.0));
    EXPECT_EQ(panel->TutorialButton()->Right(), 400 - 13);
    EXPECT_TRUE(Rows(*panel).empty());
    EXPECT_FALSE(panel->Scrollbar()->Visible());
}

TEST_F(SubModulePanelTest, TheListShowsOnlyItsKindInTheSummarysOrderWithTheOpenOneSelected) {
    AddSubProject(EnumSubProjects::Album, "Wedding");
    AddSubProject(EnumSubProjects::BlogCollage, "Blog");
    const auto engagement = AddSubProject(EnumSubProjects::Album, "Engagement");
    AddSubProject(EnumSubProjects::Gallery, "Walls");
    const auto panel = OpenPanel(EnumSubProjects::Album, engagement);

    std::vector<std::string> expected;
    for (const auto& record : Manager().CurrentProjectPreview()->SubProjects()) {
        const auto item = std::dynamic_pointer_cast<ProjectItem>(record);
        if (item->ItemType == EnumSubProjects::Album)
            expected.push_back(item->Name + (item->Id() == engagement->Id() ? " *" : ""));
    }
    EXPECT_EQ(Names(*panel), expected);
    ASSERT_EQ(Rows(*panel).size(), 2u);
    EXPECT_EQ(Rows(*panel)[1]->Top(), 40);
    EXPECT_EQ(Rows(*panel)[0]->Width(), panel->ItemsPanel()->Width() - 2);
    const auto selected = RowNamed(*panel, "Engagement");
    EXPECT_EQ(selected->ItemLabel()->TextColor(), SubModuleItemDataTemplate::kHighlightColor);
    EXPECT_EQ(RowNamed(*panel, "Wedding")->ItemLabel()->TextColor(), SubModuleItemDataTemplate::kPlainColor);
}

TEST_F(SubModulePanelTest, ASeventhRowBringsTheScrollBarAndNarrowsTheRows) {
    for (int i = 1; i <= 6; ++i)
        AddSubProject(EnumSubProjects::BlogCollage, "Blog " + std::to_string(i));
    auto panel = OpenPanel(EnumSubProjects::BlogCollage);
    EXPECT_FALSE(panel->Scrollbar()->Visible()) << "six rows of 40 fit in 265";
    panel->Close();

    AddSubProject(EnumSubProjects::BlogCollage, "Blog 7");
    panel = OpenPanel(EnumSubProjects::BlogCollage);
    EXPECT_TRUE(panel->Scrollbar()->Visible());
    EXPECT_EQ(panel->ScrollPanel()->Width(), panel->ItemsPanel()->Width() - panel->Scrollbar()->Width() - 2);
    EXPECT_EQ(Rows(*panel)[0]->Width(), panel->ScrollPanel()->Width());
}

TEST_F(SubModulePanelTest, TheStripClosesThePanelBeforeAskingForANewSubProject) {
    const auto panel = OpenPanel(EnumSubProjects::ImageBrander);
    std::vector<std::string> heard;
    const auto token = std::make_shared<int>(0);
    bus.AddEventListener(EventListener(
                             EventIds::kNewProjectSubItemRequested,
                             [&](const std::shared_ptr<EventObject>& e) {
                                 const auto request = EventAs<NewProjectSubItemRequestedEvent>(e);
                                 heard.push_back(std::to_string(static_cast<int>(request->SubProjectType)) +
                                                 (request->Project ? " with a project" : "") +
                                                 (panel->Closed() ? " after closing" : ""));
                             },
                             token),
                         false);
    EXPECT_TRUE(panel->NewItemPanel()->MouseDown({{300, 40}}));
    EXPECT_EQ(heard, (std::vector<std::string>{"2 after closing"}));
    EXPECT_EQ(closings, 1);
}

TEST_F(SubModulePanelTest, ARowOpensItsSubProjectAfterClosingThePanelButAReleaseOutsideCancels) {
    const auto wedding = AddSubProject(EnumSubProjects::Album, "Wedding");
    AddSubProject(EnumSubProjects::BlogCollage, "Blog");
    const auto panel = OpenPanel(EnumSubProjects::Album);
    const auto row = RowNamed(*panel, "Wedding");

    row->MouseDown({{150, 20}});
    row->MouseUp({{150, 60}});
    EXPECT_FALSE(panel->Closed()) << "released outside the row";
    EXPECT_EQ(Manager().SubProjectList().Current()->Name, "Blog");

    row->MouseDown({{150, 20}});
    row->MouseUp({{160, 25}});
    EXPECT_TRUE(panel->Closed());
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(Manager().SubProjectList().Current()->Id(), wedding->Id());
    EXPECT_EQ(ModuleManager::Instance().ActiveModule(), GlobalDefs::EnumModuleView::AlbumZudodadu);
}

TEST_F(SubModulePanelTest, ALongNameAndItsCopyReadApartInTheList) {
    const std::string name = "Katharina und Maximilian Hochzeit auf Schloss Neuschwanstein";
    AddSubProject(EnumSubProjects::Album, name);
    const auto copy = AddSubProject(EnumSubProjects::Album, name + " - Copy");
    const auto panel = OpenPanel(EnumSubProjects::Album, copy);
    const auto& original = *RowNamed(*panel, name)->ItemLabel();
    const auto& copied = *RowNamed(*panel, name + " - Copy")->ItemLabel();
    ASSERT_LT(copied.Width(), copied.GetTextWidth()) << "the names must be too long for the row";
    EXPECT_NE(original.ShownText(), copied.ShownText());
    const std::string shown = copied.ShownText();
    EXPECT_EQ(shown.rfind("Katharina", 0), 0u);
    EXPECT_EQ(shown.substr(shown.size() - 6), "- Copy");
    EXPECT_NE(shown.find(FlatUILabel::kEllipsis), std::string::npos);
    EXPECT_EQ(copied.ToolTip(), name + " - Copy");
}

TEST_F(SubModulePanelTest, DuplicatingAnAlbumAsksFirstThenListsTheCopyAndStaysOpen) {
    const auto wedding = AddSubProject(EnumSubProjects::Album, "Wedding");
    const auto panel = OpenPanel(EnumSubProjects::Album, wedding);

    dialogs->QueueAnswer(1);
    Click(*RowNamed(*panel, "Wedding")->DuplicateButton());
    EXPECT_EQ(Names(*panel), (std::vector<std::string>{"Wedding *"})) << "cancelled";

    dialogs->QueueAnswer(0);
    Click(*RowNamed(*panel, "Wedding")->DuplicateButton());
    dialogs->QueueAnswer(0);
    Click(*RowNamed(*panel, "Wedding - Copy")->DuplicateButton());
    EXPECT_FALSE(panel->Closed());
    auto names = Names(*panel);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Wedding *", "Wedding - Copy", "Wedding - Copy - Copy"}));

    const auto shown = dialogs->ShownDialogs();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].message, "Duplicate Item: 'Wedding'?");
    EXPECT_EQ(shown[0].buttons, (std::vector<std::string>{"OK", "Cancel"}));
    EXPECT_EQ(shown[2].message, "Duplicate Item: 'Wedding - Copy'?");
}

TEST_F(SubModulePanelTest, KindsTheProjectManagerCannotCopyOfferNoDuplicate) {
    AddSubProject(EnumSubProjects::Album, "Wedding");
    for (const auto kind :
         {EnumSubProjects::BlogCollage, EnumSubProjects::ImageBrander, EnumSubProjects::Gallery})
        AddSubProject(kind, "Other " + std::to_string(static_cast<int>(kind)));
    EXPECT_TRUE(Rows(*OpenPanel(EnumSubProjects::Album))[0]->DuplicateButton()->Visible());
    for (const auto kind :
         {EnumSubProjects::BlogCollage, EnumSubProjects::ImageBrander, EnumSubProjects::Gallery}) {
        const auto rows = Rows(*OpenPanel(kind));
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_FALSE(rows[0]->DuplicateButton()->Visible()) << static_cast<int>(kind);
        EXPECT_TRUE(rows[0]->DeleteButton()->Visible());
    }
}

TEST_F(SubModulePanelTest, DeletingAnotherSubProjectKeepsThePanelOpenWithoutItsRow) {
    AddSubProject(EnumSubProjects::Album, "Wedding");
    const auto engagement = AddSubProject(EnumSubProjects::Album, "Engagement");
    const auto panel = OpenPanel(EnumSubProjects::Album, engagement);

    dialogs->QueueAnswer(1);
    Click(*RowNamed(*panel, "Wedding")->DeleteButton());
    EXPECT_EQ(Rows(*panel).size(), 2u) << "cancelled";

    dialogs->QueueAnswer(0);
    Click(*RowNamed(*panel, "Wedding")->DeleteButton());
    EXPECT_FALSE(panel->Closed());
    EXPECT_EQ(Names(*panel), (std::vector<std::string>{"Engagement *"}));
    EXPECT_EQ(dialogs->ShownDialogs().back().message, "Delete Item: 'Wedding'?");
    EXPECT_EQ(Manager().SubProjectList().Current()->Id(), engagement->Id());
}

// The open album deleted, the screen is never left empty: the album after it in the list opens
// (else the one before); the last one deleted, the project's page inviting to choose a module
// shows, over its film strip.
TEST_F(SubModulePanelTest, DeletingTheOpenSubProjectOpensItsNeighbourOrTheProjectsPage) {
    AddSubProject(EnumSubProjects::BlogCollage, "Blog");
    AddSubProject(EnumSubProjects::Album, "Wedding");
    AddSubProject(EnumSubProjects::Album, "Engagement");
    const auto listed = Rows(*OpenPanel(EnumSubProjects::Album));
    ASSERT_EQ(listed.size(), 2u);
    const auto first = listed[0]->Item();
    const auto second = listed[1]->Item();
    Manager().LoadSubProject(first);
    const auto deleteOpen = [&] {
        const auto open = Manager().SubProjectList().Current();
        const auto panel = OpenPanel(EnumSubProjects::Album, open);
        const int before = closings;
        dialogs->QueueAnswer(0);
        Click(*RowNamed(*panel, open->Name)->DeleteButton());
        EXPECT_TRUE(panel->Closed());
        EXPECT_EQ(closings, before + 1);
    };
    deleteOpen();
    ASSERT_TRUE(Manager().SubProjectList().Current());
    EXPECT_EQ(Manager().SubProjectList().Current()->Id(), second->Id()) << "the album after it opens";
    EXPECT_EQ(ModuleManager::Instance().ActiveModule(), GlobalDefs::EnumModuleView::AlbumZudodadu);
    deleteOpen();
    EXPECT_EQ(Manager().SubProjectList().Current(), nullptr) << "not the collage, of another module";
    EXPECT_EQ(ModuleManager::Instance().ActiveModule(), GlobalDefs::EnumModuleView::GetStarted);
}

TEST_F(SubModulePanelTest, NamesAreShownAsTypedInTheRowsAndTheConfirmations) {
    AddSubProject(EnumSubProjects::Album, "Smith & {0} <b>Jones</b> with a name far too long for the row");
    const auto panel = OpenPanel(EnumSubProjects::Album);
    const auto row = Rows(*panel).at(0);
    const std::string name = "Smith & {0} <b>Jones</b> with a name far too long for the row";
    EXPECT_EQ(row->ItemLabel()->Text(), name);
    EXPECT_EQ(row->ItemLabel()->ToolTip(), name);
    EXPECT_EQ(row->ItemLabel()->Right(), row->DuplicateButton()->Left() - 10) << "cut before the buttons";
    dialogs->QueueAnswer(1);
    Click(*row->DeleteButton());
    EXPECT_EQ(dialogs->ShownDialogs().back().message, "Delete Item: '" + name + "'?");
}

TEST_F(SubModulePanelTest, ARowIsHighlightedWhileHoveredUnlessItIsTheOpenOne) {
    const auto wedding = AddSubProject(EnumSubProjects::Album, "Wedding");
    AddSubProject(EnumSubProjects::Album, "Party");
    const auto panel = OpenPanel(EnumSubProjects::Album, wedding);
    const auto party = RowNamed(*panel, "Party");
    const auto origin = platform::Point{party->AbsoluteLeft(), party->AbsoluteTop()};
    root->FlatUI()->MouseMove({{origin.X + 150, origin.Y + 20}});
    EXPECT_EQ(party->ItemLabel()->TextColor(), SubModuleItemDataTemplate::kHighlightColor);
    EXPECT_TRUE(party->ItemTypeButton()->UseOverlay());
    root->FlatUI()->MouseMove({{5, 850}});
    EXPECT_EQ(party->ItemLabel()->TextColor(), SubModuleItemDataTemplate::kPlainColor);
    EXPECT_FALSE(party->ItemTypeButton()->UseOverlay());
    EXPECT_EQ(RowNamed(*panel, "Wedding")->ItemLabel()->TextColor(),
              SubModuleItemDataTemplate::kHighlightColor);
}

} // namespace
