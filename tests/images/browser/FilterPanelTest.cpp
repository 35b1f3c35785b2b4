// The filter panel and its rows: the layout, how ticks on leaves and groups become the panel's
// filter set, opening and closing groups, the reveal callbacks and the filter menu that carries
// the panel. Labels are plain objects 20 high, so every row is 32 high when collapsed.
#include "images/browser/FilterPanel.h"
#include "images/browser/FilterControl.h"
#include "images/browser/FilterMenu.h"
#include "model/catalogue/ImagesSummary.h"
#include "model/project/Image.h"
#include "persistence/engine/PersistenceManager.h"
#include "support/FlatUIFixture.h"
#include "support/StyledTestSupport.h"
#include "support/WidgetTestSupport.h"
#include "ui/assets/StyledControlIcons.h"
#include "ui/styled/CheckBox.h"
#include "ui/styled/DropDownCapsuleButton.h"
#include "ui/widgets/FlatUIScrollbar.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using v7Controls::FilterControl;
using v7Controls::FilterPanel;

constexpr int kLabelHeight = 20;
constexpr int kRowHeight = kLabelHeight + 12;

class FilterPanelTest : public FlatUIFixture {
protected:
    void SetUp() override {
        FlatUIFixture::SetUp();
        root = MakeRoot(400, 500);
        for (int i = 0; i < 4; ++i)
            images.push_back(std::make_shared<Image>(PersistenceManager::Instance()));
        // Image 0 is a favourite rated 5, 1 rated 4, 2 rated 5 with the keyword "sky", 3 has
        // only the keyword "sea".
        tags[images[0].get()] = {"favourite", "5"};
        tags[images[1].get()] = {"4"};
        tags[images[2].get()] = {"5", "sky"};
        tags[images[3].get()] = {"sea"};
        panel = std::make_shared<FilterPanel>(FilterPanel::ImageList{});
        panel->Reposition({10, 10, 260, 400});
        panel->FiltersChanged().Add(
            [this](FilterPanel&, const std::shared_ptr<ImageFilterSet>& set) { reported.push_back(set); });
    }

    std::shared_ptr<FilterControl> Row() {
        auto label = std::make_shared<FlatUIObject>();
        label->Reposition({0, 0, 100, kLabelHeight});
        return std::make_shared<FilterControl>(label);
    }
    // A leaf accepting the images tagged `tag`, in the filter group given.
    std::shared_ptr<FilterControl> Leaf(const std::string& tag, std::int32_t group) {
        auto row = Row();
        auto filter = std::make_shared<ImageFilter>(
            [this](const Image& image, const Variant& payload) {
                return tags[&image].count(payload.ToText()) > 0;
            },
            Variant(tag));
        filter->FilterGroup = group;
        row->SetFilter(filter);
        return row;
    }
    // A group of keywords with the leaves "sky" and "sea".
    struct Keywords {
        std::shared_ptr<FilterControl> group, sky, sea;
    };
    Keywords KeywordGroup() {
        Keywords k{Row(), Leaf("sky", ImageFilter::kKeywordGroup), Leaf("sea", ImageFilter::kKeywordGroup)};
        k.group->AddFilter(k.sky);
        k.group->AddFilter(k.sea);
        return k;
    }
    void Show() { root->AddChild(panel); }
    void ClickAt(platform::Point at) {
        root->Event_MouseDown(at, false);
        root->Event_MouseUp(at);
    }
    // A press on the row beside its box, and on its box.
    void ClickRow(const FlatUIObject& row) { ClickAt({row.AbsoluteLeft() + 200, row.AbsoluteTop() + 10}); }
    void ClickBox(const FilterControl& row) {
        ClickAt({row.CheckBox()->AbsoluteLeft() + 3, row.CheckBox()->AbsoluteTop() + 3});
    }
    // The indices of the images the last reported set lets through.
    std::vector<int> Passing() {
        std::vector<int> passing;
        const auto kept = reported.back()->Filter(images);
        for (std::size_t i = 0; i < images.size(); ++i)
            if (std::find(kept.begin(), kept.end(), images[i]) != kept.end())
                passing.push_back(static_cast<int>(i));
        return passing;
    }

    std::shared_ptr<FlatUIRoot::FlatUIRoot> root;
    FilterPanel::ImageList images;
    std::map<const Image*, std::set<std::string>> tags;
    std::shared_ptr<FilterPanel> panel;
    std::vector<std::shared_ptr<ImageFilterSet>> reported;
};

TEST_F(FilterPanelTest, RowsStackOneApartInTheGreyContainerBesideTheScrollBar) {
    const auto first = Leaf("favourite", ImageFilter::kReviewGroup);
    const auto second = Leaf("5", ImageFilter::kRatingGroup);
    panel->AddFilter(first);
    panel->AddFilter(second);
    Show();
    EXPECT_EQ(panel->ItemsPanel()->Bounds(), (platform::Rect{0, 0, 250, 400}));
    EXPECT_EQ(panel->ItemsPanel()->BackColor(), FilterPanel::kItemsPanelColor);
    EXPECT_EQ(first->Bounds(), (platform::Rect{1, 1, 246, kRowHeight}));
    EXPECT_EQ(second->Bounds(), (platform::Rect{1, 1 + kRowHeight + 1, 246, kRowHeight}));
    EXPECT_EQ(first->BackColor(), FilterControl::kRowColor);
    // The bar follows the container: at its right edge, reaching past the panel's.
    EXPECT_EQ(panel->Scrollbar()->Left(), 250);
    EXPECT_EQ(panel->Scrollbar()->Height(), 400);
    EXPECT_EQ(first->CheckBox()->Bounds(), (platform::Rect{2, 6, first->CheckBox()->Width(), kLabelHeight}));
    EXPECT_EQ(first->CheckBox()->CheckOutlineColor(), FilterControl::kCheckOutlineColor);
    // The styled box: outlined while unticked, dark once ticked.
    EXPECT_EQ(PaintObject(*first->CheckBox())->CallsNamed("DrawRect").at(0).colour,
              FilterControl::kCheckOutlineColor);
    EXPECT_EQ(first->Label()->Bounds(), (platform::Rect{42, 6, 100, kLabelHeight}));
    EXPECT_TRUE(reported.empty());
}

TEST_F(FilterPanelTest, TickingLeavesBuildsOneSetAlternativesWithinAGroupAndAllGroupsApplying) {
    const auto favourite = Leaf("favourite", ImageFilter::kReviewGroup);
    const auto five = Leaf("5", ImageFilter::kRatingGroup);
    const auto four = Leaf("4", ImageFilter::kRatingGroup);
    const auto sky = Leaf("sky", ImageFilter::kKeywordGroup);
    for (const auto& row : {favourite, five, four, sky})
        panel->AddFilter(row);
    Show();

    ClickRow(*five);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], panel->ActiveFilter());
    EXPECT_TRUE(five->Selected());
    EXPECT_EQ(Passing(), (std::vector<int>{0, 2}));
    ClickBox(*four);
    EXPECT_EQ(Passing(), (std::vector<int>{0, 1, 2}));
    ClickRow(*sky);
    EXPECT_EQ(Passing(), (std::vector<int>{2}));
    ClickRow(*sky);
    ClickRow(*five);
    ClickRow(*four);
    EXPECT_EQ(reported.size(), 6u);
    EXPECT_EQ(reported.back(), reported.front()); // the same set object, refilled
    EXPECT_EQ(Passing(), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(FilterPanelTest, AGroupsBoxShowsWhetherAnyChildIsTickedAndTickingItOnlyOpensOrClosesIt) {
    const auto [keywords, sky, sea] = KeywordGroup();
    keywords->AddFilter(sky); // once only
    const auto below = Leaf("favourite", ImageFilter::kReviewGroup);
    panel->AddFilter(keywords);
    panel->AddFilter(below);
    Show();
    EXPECT_EQ(keywords->Filters().size(), 2u);

    // A press beside the box opens the group and moves the rows below at once.
    ClickRow(*keywords);
    EXPECT_TRUE(keywords->ChildPanelOpen());
    EXPECT_EQ(keywords->Height(), kRowHeight + 1 + 2 * (kRowHeight + 1));
    EXPECT_EQ(below->Top(), 1 + keywords->Height() + 1);
    EXPECT_TRUE(reported.empty());

    ClickBox(*sea);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_TRUE(keywords->Selected());
    EXPECT_EQ(Passing(), (std::vector<int>{3}));
    ClickRow(*sky);
    EXPECT_EQ(Passing(), (std::vector<int>{2, 3}));

    // The box of the group closes it; the box still shows the ticked keywords and the set stays.
    ClickBox(*keywords);
    EXPECT_FALSE(keywords->ChildPanelOpen());
    EXPECT_TRUE(keywords->Selected());
    EXPECT_EQ(below->Top(), 1 + kRowHeight + 1);
    EXPECT_EQ(reported.size(), 2u);
    keywords->SetSelected(false); // a group's box is not the owner's to set
    EXPECT_TRUE(keywords->Selected());

    ClickBox(*keywords);
    ClickRow(*sky);
    ClickRow(*sea);
    EXPECT_FALSE(keywords->Selected());
    EXPECT_EQ(Passing(), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(FilterPanelTest, ChildRowsTakeTheGroupsWidthSoTheirWholeAreaIsTheirs) {
    const auto keywords = Row();
    const auto sky = Leaf("sky", ImageFilter::kKeywordGroup);
    keywords->AddFilter(sky);
    panel->AddFilter(keywords);
    Show();
    keywords->Expand();
    EXPECT_EQ(keywords->ItemsPanel()->Bounds(), (platform::Rect{42, kRowHeight, 246 - 42, kRowHeight + 2}));
    EXPECT_EQ(sky->Bounds(), (platform::Rect{1, 1, 246 - 42 - 2, kRowHeight}));
    ClickAt({sky->AbsoluteLeft() + sky->Width() - 10, sky->AbsoluteTop() + 10});
    EXPECT_TRUE(sky->Selected());
}

TEST_F(FilterPanelTest, AGroupWithoutChildRowsDoesNothingAndAddsNoFilter) {
    const auto empty = Row();
    panel->AddFilter(empty);
    Show();
    ClickRow(*empty);
    EXPECT_FALSE(empty->ChildPanelOpen());
    EXPECT_EQ(empty->Height(), kRowHeight);
    ClickBox(*empty);
    EXPECT_TRUE(empty->Selected()); // the box keeps what the user gave it
    EXPECT_TRUE(reported.empty());
    EXPECT_TRUE(PaintObject(*empty)->CallsNamed("DrawTexture").empty()); // no chevron
}

TEST_F(FilterPanelTest, AGroupShowsTheChevronOfItsState) {
    const auto keywords = Row();
    keywords->AddFilter(Leaf("sky", ImageFilter::kKeywordGroup));
    keywords->SetWidth(200);
    const auto closed = PaintObject(*keywords)->CallsNamed("DrawTexture");
    ASSERT_EQ(closed.size(), 1u);
    const auto right = AssetLibrary::ArrowSRight();
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(closed[0].source, TintedTexture(right, 0xFF000000));
    EXPECT_EQ(closed[0].args[0], 200 - right->Width() - 4);
    EXPECT_EQ(closed[0].args[1], static_cast<int>(kRowHeight / 2.0 - right->Height() / 2.0));
    keywords->Expand();
    const auto open = PaintObject(*keywords)->CallsNamed("DrawTexture");
    EXPECT_EQ(open.at(0).source, TintedTexture(AssetLibrary::ArrowSDown(), 0xFF000000));
}

TEST_F(FilterPanelTest, EachRevealRunsTheHookOnceAndEveryRowsCallbackWithOneSummary) {
    const auto [keywords, sky, sea] = KeywordGroup();
    const auto favourite = Leaf("favourite", ImageFilter::kReviewGroup);
    panel->AddFilter(favourite);
    panel->AddFilter(keywords);
    std::vector<std::string> calls;
    std::vector<const ImagesSummary*> summaries;
    panel->SetOnReveal([&] { calls.push_back("hook"); });
    const auto record = [&](const std::string& name) {
        return [&, name](FilterControl&, const ImagesSummary& summary) {
            calls.push_back(name);
            summaries.push_back(&summary);
        };
    };
    favourite->SetOnReveal(record("favourite"));
    keywords->SetOnReveal(record("keywords"));
    sky->SetOnReveal(record("sky"));
    sea->SetOnReveal(record("sea"));
    const auto menu = std::make_shared<v7Controls::DropDown::FilterMenu>(panel);
    EXPECT_EQ(menu->Width(), 260);
    EXPECT_EQ(menu->Height(), 400);
    const auto button = std::make_shared<v7Controls::DropDown::CapsuleButton>("Filter", menu);
    button->Reposition({100, 460, 80, -1});
    root->AddChild(button);
    EXPECT_EQ(panel->Parent(), menu);
    EXPECT_TRUE(calls.empty());
    const auto clickButton = [&] {
        const platform::Point at{button->AbsoluteLeft() + 40, button->AbsoluteTop() + 5};
        root->Event_MouseMove(at);
        ClickAt(at);
    };

    clickButton();
    ASSERT_TRUE(menu->Visible());
    EXPECT_EQ(calls, (std::vector<std::string>{"hook", "favourite", "keywords", "sky", "sea"}));
    EXPECT_EQ(std::set<const ImagesSummary*>(summaries.begin(), summaries.end()).size(), 1u);
    ClickRow(*favourite); // ticking inside the open menu keeps it open and counts nothing
    EXPECT_TRUE(menu->Visible());
    EXPECT_EQ(reported.size(), 1u);
    EXPECT_EQ(calls.size(), 5u);
    clickButton();
    EXPECT_FALSE(menu->Visible());
    clickButton();
    EXPECT_EQ(calls.size(), 10u);
    EXPECT_EQ(calls[5], "hook");
}

TEST_F(FilterPanelTest, RowsAddedAfterScrollingLieWhereTheScrollBarHasThem) {
    panel->Reposition({10, 10, 260, 100});
    for (int i = 0; i < 5; ++i)
        panel->AddFilter(Leaf("5", ImageFilter::kRatingGroup));
    Show();
    const auto& bar = *panel->Scrollbar();
    EXPECT_EQ(bar.Maximum(), 1 + 5 * (kRowHeight + 1) - 100); // the margin above, the rows, less a page
    panel->Scrollbar()->SetValue(30);
    EXPECT_EQ(panel->ItemsPanel()->Children()[0]->Top(), 1 - 30);
    const auto added = Leaf("4", ImageFilter::kRatingGroup);
    panel->AddFilter(added);
    EXPECT_EQ(panel->ItemsPanel()->Children()[0]->Top(), 1 - 30);
    EXPECT_EQ(added->Top(), 1 - 30 + 5 * (kRowHeight + 1));
}

TEST_F(FilterPanelTest, AWheelNotchScrollsThreeRows) {
    panel->Reposition({10, 10, 260, 100});
    for (int i = 0; i < 10; ++i)
        panel->AddFilter(Leaf("5", ImageFilter::kRatingGroup));
    Show();
    // The desktop's usual three lines a notch, over a row.
    EXPECT_TRUE(panel->ItemsPanel()->MouseWheel({{20, 20}, 0, 1, 0, 3}));
    EXPECT_EQ(panel->Scrollbar()->Value(), 3 * (kRowHeight + 1));
    EXPECT_EQ(panel->ItemsPanel()->Children()[3]->Top(), 1);
}

TEST_F(FilterPanelTest, AClosedMenuTakesItsPanelAndRowsBackWhenAddedAgain) {
    const auto keywords = Row();
    const auto sky = Leaf("sky", ImageFilter::kKeywordGroup);
    keywords->AddFilter(sky);
    panel->AddFilter(keywords);
    const auto menu = std::make_shared<v7Controls::DropDown::FilterMenu>(panel);
    root->AddChild(menu);
    menu->Close();
    root->AddChild(menu);
    EXPECT_EQ(panel->Parent(), menu);
    EXPECT_EQ(keywords->Parent(), panel->ItemsPanel());
    EXPECT_EQ(sky->Parent(), keywords->ItemsPanel());
    EXPECT_EQ(keywords->CheckBox()->Parent(), keywords);
    keywords->Expand();
    ClickRow(*sky);
    EXPECT_EQ(reported.size(), 1u);
}

} // namespace
