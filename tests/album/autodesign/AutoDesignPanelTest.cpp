// The automatic design panel: the counts it suggests, its controls and their handlers, the
// overview, and the Design button that designs the current album and announces it.
#include "album/autodesign/AutoDesignPanel.h"
#include "AutoDesignFixture.h"
#include "album/model/AlbumCover.h"
#include "core/config/InstallationSettings.h"
#include "model/catalogue/ImageFilters.h"
#include "model/project/ProjectManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/GuiSession.h"
#include "platform/SurfaceHost.h"
#include "support/FakeSurfaceHost.h"
#include "support/ScriptedDialogs.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/dialogs/FlatUINotification.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/styled/InfoButton.h"
#include "ui/styled/TextMenuDropDown.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUINumberField.h"
#include "ui/widgets/LinkText.h"

using namespace autodesignfixtures;
using Panel = AutoDesignPanel;

namespace {

// Passes the images of at least that many stars.
class StarsAtLeast : public ImageFilterSet {
public:
    explicit StarsAtLeast(int stars) : mStars(stars) {}
    ImageList Filter(const ImageList& images) const override {
        ImageList passed;
        for (const auto& image : images)
            if (image->Rating() >= mStars)
                passed.push_back(image);
        return passed;
    }

private:
    int mStars;
};

TEST(AutoDesignPanelCountsTest, SuggestionsCountImagesAndNeverAskForMorePagesThanImages) {
    using Set = Panel::ImageSet;
    const struct {
        int images, keptGroups, ungrouped;
        Set set;
        Panel::Suggestion suggestion;
    } cases[] = {
        {0, 0, 0, Set::EntireCollection, {0, 0}},
        // One image suggests one page, not none.
        {1, 0, 1, Set::EntireCollection, {1, 1}},
        {5, 0, 5, Set::EntireCollection, {5, 5}},
        {20, 0, 20, Set::EntireCollection, {10, 20}},
        {21, 0, 21, Set::EntireCollection, {20, 21}},
        {41, 0, 41, Set::EntireCollection, {30, 41}},
        {36, 8, 20, Set::EntireCollection, {26, 36}},
        // Nine groups and more: the groups alone, with exactly their images.
        {50, 9, 20, Set::EntireCollection, {18, 30}},
        {50, 9, 20, Set::FilteredImages, {28, 50}},
        {12, 9, 0, Set::FilteredImages, {12, 12}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Panel::SuggestCounts(c.images, c.keptGroups, c.ungrouped, c.set), c.suggestion)
            << c.images << " images, " << c.keptGroups << " groups, " << c.ungrouped << " ungrouped";
}

TEST(AutoDesignPanelCountsTest, ImagesPerSpreadShowOneOrTwoDecimals) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{4.1, "4.1"},       {50 / 9.0 * 0.6222, "3.46"},
                 {10 / 1.5, "6.67"}, {12, "12.0"},
                 {0, "0.0"},         {100, "100.0"},
                 {0.005, "0.01"}};
    for (const auto& c : cases)
        EXPECT_EQ(Panel::FormatImagesPerSpread(c.value), c.text) << c.value;
}

class AutoDesignPanelTest : public AutoDesignTest {
protected:
    AutoDesignPanelTest() : album(OpenAlbum(Size(24, 12))) {
        platform::EnsureGuiApplication();
        parent->Reposition({0, 0, 800, 600});
        parent->AddChild(panel);
        panel->AutoDesignComplete().Add([this](Panel&) { ++completed; });
    }

    void Reveal() {
        panel->SetVisible(false);
        panel->SetVisible(true);
    }
    // Replaces the field's text by typing, as a user with the field focused does.
    static void Type(FlatUINumberField& field, const std::string& keys) {
        field.SetHasFocus(true);
        field.SelectAll();
        field.KeyDown(KeyEvent{"\b", {}});
        for (const char c : keys)
            field.KeyDown(KeyEvent{std::string(1, c), {}});
    }
    static void Choose(v7Controls::DropDown::TextMenuDropDown& menu, const std::string& label) {
        for (const auto& item : menu.Menu()->Buttons())
            if (item->Label() == label)
                menu.SetSelectedItem(item);
    }
    static std::vector<std::string> Labels(const v7Controls::DropDown::TextMenuDropDown& menu) {
        std::vector<std::string> labels;
        for (const auto& item : menu.Menu()->Buttons())
            labels.push_back(item->Label());
        return labels;
    }
    bool Active() const { return panel->DesignButton()->BaseStyle() == panel->DesignButtonActiveStyle(); }
    // The notices shown over the panel's parent, oldest first.
    std::vector<std::string> Notices() const {
        std::vector<std::string> messages;
        for (const auto& child : parent->Children())
            if (const auto notice = std::dynamic_pointer_cast<FlatUINotification>(child))
                messages.push_back(notice->Message());
        return messages;
    }
    void PressDesign() { panel->DesignButton()->Action().Raise(*panel->DesignButton()); }

    std::shared_ptr<Album> album;
    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
    std::shared_ptr<Panel> panel = std::make_shared<Panel>(ProjectManager::Instance());
    testsupport::ScopedDialogs dialogs;
    int completed = 0;
};

TEST_F(AutoDesignPanelTest, TheControlsAreBuiltOnceWithTheChoicesAndTheirDefaults) {
    EXPECT_FALSE(panel->Shadow());
    EXPECT_EQ(panel->Width(), Panel::kWidth);
    EXPECT_EQ(panel->BackColor(), Panel::kBackColor);
    EXPECT_TRUE(panel->BlockMouse());
    const auto& button = *panel->DesignButton();
    EXPECT_EQ(button.Label(), Panel::kDesign);
    EXPECT_EQ(button.Bounds(), (platform::Rect{107, 420, 70, v7Controls::CapsuleButton::DefaultHeight()}));
    EXPECT_EQ(panel->Height(), button.Bottom() + 10);
    const auto& info = *panel->TutorialButton();
    EXPECT_EQ(info.Bottom(), panel->Height() - 10);
    EXPECT_EQ(info.Link(), InstallationSettings::Value(Panel::kTutorialHostSetting) + Panel::kTutorialPath);

    EXPECT_EQ(Labels(*panel->DesignStyleMenu()), (std::vector<std::string>{"Album", "Signing Book"}));
    EXPECT_EQ(Labels(*panel->AspectRatioMenu()),
              (std::vector<std::string>{"Mixed", "3:2 Accent Images", "3:2 All Images",
                                        "Original Accent Imgs", "Match Original"}));
    EXPECT_EQ(Labels(*panel->ImagesMenu()),
              (std::vector<std::string>{"Entire Collection", "Filtered Images"}));
    const auto choices = panel->Choices();
    EXPECT_EQ(choices.DesignStyle, AutoDesignRun::Style::Album);
    EXPECT_EQ(choices.Ratios, AutoDesignRun::AspectRatios::Mixed);
    EXPECT_EQ(panel->ChosenImageSet(), Panel::ImageSet::EntireCollection);
    EXPECT_EQ(panel->PageCount(), 0);
    EXPECT_FALSE(Active());

    // The pop-up lists open inside the panel, as wide as their drop-downs.
    for (const auto& menu : {panel->DesignStyleMenu(), panel->AspectRatioMenu(), panel->ImagesMenu()}) {
        menu->OpenMenuPanel();
        EXPECT_EQ(menu->Menu()->Bounds().Width, 146);
        EXPECT_EQ(menu->Menu()->Left(), 21);
        EXPECT_LE(menu->Menu()->Bottom(), panel->Height());
        menu->CloseMenuPanel();
    }
    // The pop-up lists lie over every other control of the panel.
    const auto& children = panel->Children();
    ASSERT_GE(children.size(), 3u);
    EXPECT_EQ(children[children.size() - 3], panel->ImagesMenu()->Menu());
    EXPECT_EQ(children[children.size() - 1], panel->AspectRatioMenu()->Menu());
    const auto count = children.size();
    panel->Open();
    EXPECT_EQ(panel->Children().size(), count);
}

TEST_F(AutoDesignPanelTest, ChoicesFollowTheChosenLabels) {
    using Ratios = AutoDesignRun::AspectRatios;
    const struct {
        const char* label;
        Ratios ratios;
    } cases[] = {{Panel::kAllLayouts, Ratios::Mixed},
                 {Panel::k32AccentImages, Ratios::ThreeTwoAccents},
                 {Panel::k32AllImages, Ratios::ThreeTwoAll},
                 {Panel::kOriginalAccents, Ratios::OriginalAccents},
                 {Panel::kOriginalFit, Ratios::MatchOriginal}};
    for (const auto& c : cases) {
        Choose(*panel->AspectRatioMenu(), c.label);
        EXPECT_EQ(panel->Choices().Ratios, c.ratios) << c.label;
    }
    Choose(*panel->DesignStyleMenu(), Panel::kSigningBook);
    EXPECT_EQ(panel->Choices().DesignStyle, AutoDesignRun::Style::SigningBook);

    // The filter goes to the run only with Filtered Images chosen.
    const auto filter = std::make_shared<StarsAtLeast>(3);
    panel->SetFilter(filter);
    EXPECT_FALSE(panel->Choices().Filter);
    Choose(*panel->ImagesMenu(), Panel::kFilteredImages);
    EXPECT_EQ(panel->Choices().Filter, filter);
}

TEST_F(AutoDesignPanelTest, ShowingThePanelSuggestsCountsFromTheImageSetAndItsGroups) {
    for (int i = 0; i < 22; ++i)
        Shot(kNewYear2026 + i * 60, i % 6);
    Group({Shot(kNewYear2026 + 5000), Shot(kNewYear2026 + 5100)});
    const auto panorama = Shot(kNewYear2026 + 9000);
    Tag(*panorama, Extensions::ManagedKeyword::Panorama);
    Group({panorama});

    Reveal();
    // 25 images, two kept groups, 22 ungrouped: twenty pages for the runs, a spread per group.
    EXPECT_EQ(panel->PageCount(), 24);
    EXPECT_EQ(panel->TotalImages(), 25);
    EXPECT_EQ(panel->PagesField()->Text(), "24");
    EXPECT_EQ(panel->TotalImagesField()->Text(), "25");
    EXPECT_EQ(panel->TotalImagesNum()->Text(), "25");
    EXPECT_EQ(panel->ImagesPerSpreadNum()->Text(), "2.08");
    EXPECT_EQ(panel->PanoramasNum()->Text(), "1");
    EXPECT_EQ(panel->MainImagesNum()->Text(), "0");
    EXPECT_TRUE(Active());

    // Typed numbers give way to the suggestion at the next showing; choices stay.
    Type(*panel->PagesField(), "6");
    Choose(*panel->AspectRatioMenu(), Panel::k32AllImages);
    EXPECT_EQ(panel->PageCount(), 6);
    Reveal();
    EXPECT_EQ(panel->PageCount(), 24);
    EXPECT_EQ(panel->Choices().Ratios, AutoDesignRun::AspectRatios::ThreeTwoAll);

    // Filtered images: the set that passes the filter.
    panel->SetFilter(std::make_shared<StarsAtLeast>(4));
    Choose(*panel->ImagesMenu(), Panel::kFilteredImages);
    Reveal();
    EXPECT_EQ(panel->TotalImages(), 6);
    EXPECT_EQ(panel->PageCount(), 6);
}

TEST_F(AutoDesignPanelTest, TheFieldsAndTheLinkSetTheCountsAndTheButtonsLook) {
    for (int i = 0; i < 12; ++i)
        Shot(kNewYear2026 + i * 60, 3);
    Reveal();
    ASSERT_EQ(panel->TotalImages(), 12);

    // More than the project holds: the project's count, while the field keeps what was typed.
    Type(*panel->TotalImagesField(), "150");
    EXPECT_EQ(panel->TotalImages(), 12);
    EXPECT_EQ(panel->TotalImagesField()->Text(), "150");
    Type(*panel->TotalImagesField(), "7,9");
    EXPECT_EQ(panel->TotalImages(), 7);

    Type(*panel->PagesField(), "3");
    EXPECT_EQ(panel->ImagesPerSpreadNum()->Text(), "4.67");
    EXPECT_TRUE(Active());
    // A count beyond any album counts as the most one run designs.
    Type(*panel->PagesField(), "500000000");
    EXPECT_EQ(panel->PageCount(), Panel::kMostPagesToDesign);
    EXPECT_EQ(panel->ImagesPerSpreadNum()->Text(), "0.01");
    // An emptied field counts 0 at once.
    Type(*panel->PagesField(), "");
    EXPECT_EQ(panel->PageCount(), 0);
    EXPECT_EQ(panel->ImagesPerSpreadNum()->Text(), "0.0");
    EXPECT_FALSE(Active());

    panel->AllLink()->Action().Raise(*panel->AllLink());
    EXPECT_EQ(panel->TotalImages(), 12);
    EXPECT_EQ(panel->TotalImagesField()->Text(), "12");
    EXPECT_EQ(panel->TotalImagesNum()->Text(), "12");
}

TEST_F(AutoDesignPanelTest, ASmallerImageSetLowersTheTotalAndALargerOneLeavesIt) {
    for (int i = 0; i < 10; ++i)
        Shot(kNewYear2026 + i * 60, i < 4 ? 5 : 1);
    Reveal();
    panel->SetFilter(std::make_shared<StarsAtLeast>(5));
    Choose(*panel->ImagesMenu(), Panel::kFilteredImages);
    EXPECT_EQ(panel->TotalImages(), 4);
    EXPECT_EQ(panel->TotalImagesField()->Text(), "4");
    Choose(*panel->ImagesMenu(), Panel::kEntireCollection);
    EXPECT_EQ(panel->TotalImages(), 4);
}

TEST_F(AutoDesignPanelTest, DesignReplacesTheAlbumAndAnnouncesItOnlyWhenItRan) {
    for (int i = 0; i < 30; ++i)
        Shot(kNewYear2026 + i * 600, i % 6);
    // Nothing to design before the panel suggested counts.
    PressDesign();
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(album->Pages.empty());

    album->InsertPage(album->Pages.size(),
                      std::make_shared<AlbumCover>(PersistenceManager::Instance(), album->Id()));
    Reveal();
    ASSERT_EQ(panel->PageCount(), 20);
    ASSERT_EQ(panel->TotalImages(), 30);
    PressDesign();
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(dialogs->ShownDialogs().empty());
    EXPECT_EQ(album->Pages.size(), 11u);
    // The cover took one image of the budget.
    EXPECT_EQ(panel->TotalImages(), 29);

    // A refused confirmation keeps the design and announces nothing.
    const auto before = album->Pages;
    dialogs->QueueAnswer(1);
    PressDesign();
    EXPECT_EQ(dialogs->ShownDialogs().size(), 1u);
    EXPECT_EQ(album->Pages, before);
    EXPECT_EQ(completed, 1);

    ProjectManager::Instance().SetCurrentAlbum(nullptr);
    PressDesign();
    EXPECT_EQ(completed, 1);
}

TEST_F(AutoDesignPanelTest, GroupsThatFoundNoSpreadAreToldInANotice) {
    for (int g = 0; g < 3; ++g)
        Group({Shot(kNewYear2026 + g * 3600), Shot(kNewYear2026 + g * 3600 + 60)});
    Reveal();
    PressDesign();
    EXPECT_TRUE(Notices().empty());

    Type(*panel->PagesField(), "2");
    PressDesign();
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(Notices(),
              (std::vector<std::string>{
                  "2 image groups found no spread of their own. Design more pages to place them."}));
}

// Camera thumbnails among the photographs: the design's end says how many it left out, and why.
TEST_F(AutoDesignPanelTest, PhotographsTooSmallToPrintSharpAreCountedInANotice) {
    for (int i = 0; i < 12; ++i)
        Shot(kNewYear2026 + i * 60)->SetOriginalSize(i < 2 ? 100 : 6000, i < 2 ? 66 : 4000);
    Reveal();
    PressDesign();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Notices(),
              (std::vector<std::string>{"2 photographs were left out: they are too small to print "
                                        "sharp in the frames this album's design could give them."}));
}

// Too few photographs print sharp to fill the pages asked for: the design makes the pages they fill
// and its end says so, with how many it left out.
TEST_F(AutoDesignPanelTest, PagesThePhotographsCannotFillSharpAreNotMadeAndANoticeSaysSo) {
    for (int i = 0; i < 5; ++i)
        Shot(kNewYear2026 + i * 60)->SetOriginalSize(i < 2 ? 100 : 6000, i < 2 ? 66 : 4000);
    Reveal();
    Type(*panel->PagesField(), "20");
    PressDesign();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(album->Pages.size(), 3u);
    EXPECT_EQ(Notices(),
              (std::vector<std::string>{
                  "The 3 photographs sharp enough for this album's size fill 6 of the 20 pages asked "
                  "for; 2 were left out: they are too small to print sharp in the frames this "
                  "album's design could give them."}));

    // One photograph, and none left out.
    ProjectManager::Instance().ImageRecords().SetImages({});
    Shot(kNewYear2026);
    Reveal();
    Type(*panel->PagesField(), "4");
    PressDesign();
    EXPECT_EQ(Notices().back(),
              "The one photograph sharp enough for this album's size fills 2 of the 4 pages asked for.");
}

} // namespace

// Return in the pages field designs once, as a press of Design does.
TEST_F(AutoDesignPanelTest, ReturnInAFieldDesignsOnce) {
    for (int i = 0; i < 30; ++i)
        Shot(kNewYear2026 + i * 600, i % 6);
    album->InsertPage(album->Pages.size(),
                      std::make_shared<AlbumCover>(PersistenceManager::Instance(), album->Id()));
    const auto root = FlatUIRoot::FlatUIRoot::Create(std::make_unique<testsupport::FakeSurfaceHost>());
    panel->SetKeyboardScope(true);
    root->AddChild(panel);
    Reveal();
    Type(*panel->PagesField(), "4");
    EXPECT_TRUE(root->Event_KeyDown({std::string(1, platform::KeyCodes::kReturn), {}}));
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(dialogs->ShownDialogs().empty()) << "designed twice: asked before replacing the design";
}
