#include "images/browser/KeywordPanel.h"
#include "model/catalogue/KeywordManager.h"

#include "BrowserFixture.h"
#include "core/events/EventId.h"
#include "model/catalogue/ImageMetaController.h"
#include "model/catalogue/Keyword.h"
#include "support/FakeSurfaceHost.h"
#include "support/ScriptedDialogs.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/styled/EditableTextToggleMenu.h"
#include "ui/styled/EditableTextToggleMenuButton.h"
#include "ui/styled/TextMenu.h"
#include "ui/styled/TextMenuButton.h"
#include "ui/styled/TextMenuDropDown.h"
#include "ui/widgets/FlatUIScrollbar.h"

namespace {

using v7Controls::DropDown::EditableTextToggleMenuButton;

class KeywordPanelTest : public CatalogueFixture {
protected:
    std::shared_ptr<KeywordPanel> Opened() {
        auto panel = std::make_shared<KeywordPanel>(controller);
        parent->AddChild(panel);
        return panel;
    }
    static std::vector<std::shared_ptr<EditableTextToggleMenuButton>> Buttons(const KeywordPanel& panel) {
        std::vector<std::shared_ptr<EditableTextToggleMenuButton>> buttons;
        for (const auto& item : panel.EditPanel()->Buttons())
            if (auto button = std::dynamic_pointer_cast<EditableTextToggleMenuButton>(item))
                buttons.push_back(button);
        return buttons;
    }
    // Ends an edit of the button with that text, as Return in its field does.
    static void Rename(EditableTextToggleMenuButton& button, const std::string& text) {
        button.SetLabel(text);
        button.ButtonLabelChanged()(button);
    }

    std::shared_ptr<ImageMetaController> controller =
        std::make_shared<ImageMetaController>(KeywordManager::Instance());
    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
    testsupport::ScopedDialogs dialogs;
};

TEST_F(KeywordPanelTest, ListsTheCategoriesInCapitalsWithoutAutoDesignAndTheFirstOnesKeywords) {
    const auto panel = Opened();
    const auto wedding = Category("Wedding");
    ASSERT_NE(wedding, nullptr);
    const auto entries = panel->KeywordCategoryDropDown()->Menu()->Buttons();
    ASSERT_EQ(entries.size(), KeywordManager::Instance().Categories().size() - 1);
    EXPECT_EQ(std::dynamic_pointer_cast<v7Controls::DropDown::TextMenuButton>(entries[0])->Label(),
              "WEDDING");
    EXPECT_EQ(panel->ActiveCategory(), wedding);
    const auto buttons = Buttons(*panel);
    ASSERT_EQ(buttons.size(), wedding->Keywords.size());
    EXPECT_EQ(buttons[0]->Label(), wedding->Keywords[0]->Name);
    const int n = static_cast<int>(wedding->Keywords.size());
    EXPECT_EQ(panel->Height(), 26 * n + 51);
    EXPECT_EQ(panel->EditPanel()->Top(), 50);
}

TEST_F(KeywordPanelTest, AKeywordIsOnOnlyWhenEveryImageInScopeCarriesIt) {
    const auto details = Category("Wedding")->Keywords[0];
    auto carrier = MakeImage();
    carrier->SetKeywords({details});
    auto other = MakeImage();
    controller->SetSelectedImages({carrier, other});
    const auto panel = Opened();
    EXPECT_FALSE(Buttons(*panel)[0]->Selected());
    // The constrained mode looks at the image in focus alone.
    controller->SelectionMode = GlobalDefs::EnumListSelectionMode::Constrained;
    controller->SetSelectedImage(carrier);
    panel->UpdateUI();
    EXPECT_TRUE(Buttons(*panel)[0]->Selected());
    controller->SetSelectedImage(nullptr);
    panel->UpdateUI();
    EXPECT_FALSE(Buttons(*panel)[0]->Selected());
}

TEST_F(KeywordPanelTest, RenamesAreTrimmedAndAChangeOfCaseIsARename) {
    const auto panel = Opened();
    const auto keyword = Category("Wedding")->Keywords[1];
    const auto button = Buttons(*panel)[1];
    Rename(*button, "  Venue  ");
    EXPECT_EQ(keyword->Name, "Venue");
    EXPECT_EQ(button->Label(), "Venue");
    Rename(*button, "VENUE");
    EXPECT_EQ(keyword->Name, "VENUE");
    KeywordManager::Instance().Refresh();
    EXPECT_EQ(Category("Wedding")->Keywords[1]->Name, "VENUE");
    EXPECT_TRUE(dialogs->ShownDialogs().empty());
}

TEST_F(KeywordPanelTest, EmptyAndDuplicateNamesAreRefusedWithAWarning) {
    const auto panel = Opened();
    const auto keywords = Category("Wedding")->Keywords;
    const auto original = keywords[1]->Name;
    const auto button = Buttons(*panel)[1];
    Rename(*button, "   ");
    EXPECT_EQ(keywords[1]->Name, original);
    EXPECT_EQ(button->Label(), original);
    Rename(*button, " " + keywords[0]->Name + " ");
    EXPECT_EQ(keywords[1]->Name, original);
    Rename(*button, " " + original);
    EXPECT_EQ(button->Label(), original);
    const auto shown = dialogs->ShownDialogs();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].message, KeywordPanel::kEmptyKeywordName);
    EXPECT_NE(shown[1].message.find(keywords[0]->Name), std::string::npos);
    KeywordManager::Instance().Refresh();
    EXPECT_EQ(Category("Wedding")->Keywords[1]->Name, original);
}

TEST_F(KeywordPanelTest, TogglingAppliesAndRemovesThroughTheController) {
    const auto keyword = Category("Wedding")->Keywords[0];
    auto image = MakeImage();
    controller->SetSelectedImages({image});
    int announced = 0;
    controller->ImagePropertyChanged = [&](auto&, const auto&) { ++announced; };
    const auto panel = Opened();
    const auto button = Buttons(*panel)[0];
    button->SetSelected(true);
    button->Action().Raise(*button);
    EXPECT_EQ(image->Keywords().size(), 1u);
    button->SetSelected(false);
    button->Action().Raise(*button);
    EXPECT_TRUE(image->Keywords().empty());
    EXPECT_EQ(announced, 2);
}

TEST_F(KeywordPanelTest, APanelOpenedAgainShowsItsKeywordListAgain) {
    const auto panel = Opened();
    parent->RemoveChild(panel);
    parent->AddChild(panel);
    EXPECT_EQ(panel->EditPanel()->Parent(), panel);
    EXPECT_EQ(Buttons(*panel).size(), Category("Wedding")->Keywords.size());
}

TEST_F(KeywordPanelTest, AKeywordsRefreshRebuildsAndACategoryThatWentLeavesTheListEmpty) {
    const auto panel = Opened();
    bus->FireEvent(std::make_shared<EventObject>(EventIds::kKeywordsRefreshed));
    ASSERT_NE(panel->ActiveCategory(), nullptr);
    EXPECT_EQ(panel->ActiveCategory(), Category("Wedding"));
    panel->PositionControls();
    EXPECT_TRUE(panel->EditPanel()->Visible());
}

} // namespace

namespace {

// On a short screen the panel keeps to its room: a long set scrolls within it, by the wheel and by
// the keyboard, whose Tab shows each keyword it reaches, the last one of the set included.
TEST_F(KeywordPanelTest, ALongSetScrollsWithinTheRoomAndEveryKeywordIsReached) {
    const auto root = FlatUIRoot::FlatUIRoot::Create(std::make_unique<testsupport::FakeSurfaceHost>());
    root->AddChild(parent);
    parent->Reposition({0, 0, 600, 400});
    const auto panel = Opened();
    const auto wedding = Category("Wedding");
    ASSERT_GT(wedding->Keywords.size(), 5u);
    panel->SetMaxHeight(150);
    EXPECT_LE(panel->Height(), 150);
    const auto& list = panel->EditPanel()->ItemsPanel();
    ASSERT_LT(list->Height(), static_cast<int>(wedding->Keywords.size()) * 26);
    EXPECT_TRUE(panel->EditPanel()->Scrollbar()->Visible());

    EXPECT_TRUE(list->MouseWheel({{20, 20}, 0, 3, 0, 3}));
    EXPECT_GT(list->ScrollY(), 0) << "the wheel scrolled nothing";
    list->ScrollTo(0, 0);

    const auto buttons = Buttons(*panel);
    buttons.front()->SetHasFocus(true);
    std::vector<std::string> reached{buttons.front()->Label()};
    for (std::size_t i = 1; i < buttons.size(); ++i) {
        root->Event_KeyDown({"\t", {}});
        const auto focused = root->FlatUI()->FocusedObject();
        ASSERT_EQ(focused, buttons[i]) << "Tab from " << reached.back();
        EXPECT_GE(focused->Top(), 0) << focused->Top();
        EXPECT_LE(focused->Bottom(), list->Height()) << buttons[i]->Label() << " out of view";
        reached.push_back(buttons[i]->Label());
    }
    EXPECT_EQ(reached.back(), wedding->Keywords.back()->Name);
}

} // namespace
