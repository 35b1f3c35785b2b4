// Selecting rows of the list box by presses and from code, stepping, sorting and scrolling.
#include "ListTestItems.h"
#include "core/types/FException.h"
#include "ui/widgets/FlatUIScrollbar.h"

#include <gtest/gtest.h>

namespace {

using Kind = FlatUIListBox::SelectionKind;

// The list's SelectionChanged events as "name+" (selected) or "name-".
struct SelectionLog {
    std::vector<std::string> events;
    void Attach(FlatUIListBox& list) {
        list.SelectionChanged().Add([this](FlatUIListBox&, ListItem& row) {
            events.push_back(row.Item()->ToString() + (row.IsSelected() ? "+" : "-"));
        });
    }
};

std::vector<std::shared_ptr<FlatUIControl>> Keyed(const std::vector<std::pair<std::string, int>>& entries) {
    std::vector<std::shared_ptr<FlatUIControl>> items;
    for (const auto& [name, key] : entries)
        items.push_back(std::make_shared<KeyedEntry>(name, key));
    return items;
}

std::vector<std::string> Names(const FlatUIListBox& list) {
    std::vector<std::string> names;
    for (const auto& item : list.Items())
        names.push_back(item->ToString());
    return names;
}

std::vector<std::string> SelectedNames(const FlatUIListBox& list) {
    std::vector<std::string> names;
    for (const auto& row : list.SelectedItems())
        names.push_back(row->Item()->ToString());
    return names;
}

class FlatUIListBoxSelection : public testing::Test {
protected:
    void Open(Kind kind, bool clickDeselects = true) {
        fixture.list->SetSelectionType(kind);
        fixture.list->SetClickDeslects(clickDeselects);
        fixture.Open(items);
        log.Attach(*fixture.list);
    }
    void Click(int index) { fixture.Click(fixture.Middle(items[static_cast<std::size_t>(index)])); }
    bool ItemSelected(int index) const {
        return static_cast<const KeyedEntry&>(*items[static_cast<std::size_t>(index)]).IsItemSelected();
    }

    OpenList fixture;
    std::vector<std::shared_ptr<FlatUIControl>> items = Keyed({{"A", 1}, {"B", 2}, {"C", 3}});
    SelectionLog log;
};

TEST_F(FlatUIListBoxSelection, SingleSelectionMovesWithThePressAndTellsBothRows) {
    Open(Kind::SelectionSingle);
    Click(0);
    Click(1);
    EXPECT_EQ(log.events, (std::vector<std::string>{"A+", "A-", "B+"}));
    EXPECT_EQ(SelectedNames(*fixture.list), (std::vector<std::string>{"B"}));
    EXPECT_FALSE(ItemSelected(0));
    EXPECT_TRUE(ItemSelected(1));
}

TEST_F(FlatUIListBoxSelection, APressOnTheSelectedRowFollowsClickDeslects) {
    struct Case {
        bool clickDeselects;
        std::vector<std::string> events;
        std::vector<std::string> selected;
    };
    for (const auto& c : {Case{true, {"A+", "A-"}, {}}, Case{false, {"A+", "A-", "A+"}, {"A"}}}) {
        fixture = OpenList();
        log = SelectionLog();
        Open(Kind::SelectionSingle, c.clickDeselects);
        Click(0);
        Click(0);
        EXPECT_EQ(log.events, c.events) << c.clickDeselects;
        EXPECT_EQ(SelectedNames(*fixture.list), c.selected) << c.clickDeselects;
    }
}

TEST_F(FlatUIListBoxSelection, MultipleSelectionTogglesThePressedRowAlone) {
    Open(Kind::SelectionMultiple);
    Click(2);
    Click(0);
    Click(1);
    Click(2);
    EXPECT_EQ(log.events, (std::vector<std::string>{"C+", "A+", "B+", "C-"}));
    EXPECT_EQ(SelectedNames(*fixture.list), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(fixture.list->SelectedItem()->Item(), items[0]);
}

TEST_F(FlatUIListBoxSelection, WithoutSelectionRowsTakeNoPressAndCodeMarksThemSilently) {
    Open(Kind::SelectionNone);
    EXPECT_FALSE(fixture.parent->MouseDown({fixture.Middle(items[0])}));
    fixture.list->SelectItem(items[1]);
    EXPECT_TRUE(RowOf(items[1])->IsSelected());
    EXPECT_TRUE(fixture.list->SelectedItems().empty());
    EXPECT_TRUE(log.events.empty());
}

TEST_F(FlatUIListBoxSelection, ARowActsOnlyOnAReleaseInsideIt) {
    Open(Kind::SelectionSingle);
    const auto middle = fixture.Middle(items[0]);
    fixture.Click(middle, {middle.X, middle.Y + 25}); // released on the next row
    fixture.Click(middle, {-5, middle.Y});
    EXPECT_TRUE(log.events.empty());
    fixture.Click(middle, {middle.X + 40, middle.Y + 5});
    EXPECT_EQ(log.events, (std::vector<std::string>{"A+"}));
}

TEST_F(FlatUIListBoxSelection, ADragOfMoreThanFourPixelsIsReportedOncePerPress) {
    Open(Kind::SelectionSingle);
    std::vector<platform::Point> drags;
    fixture.list->ItemDrag().Add([&](FlatUIListBox&, platform::Point p) { drags.push_back(p); });
    const auto press = fixture.Middle(items[1]); // row at top 20
    fixture.parent->MouseDown({press});
    fixture.parent->MouseDrag({{press.X + 4, press.Y - 4}});
    EXPECT_TRUE(drags.empty());
    fixture.parent->MouseDrag({{press.X, press.Y + 5}});
    fixture.parent->MouseDrag({{press.X, press.Y + 9}});
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_EQ(drags[0], (platform::Point{press.X, press.Y + 5}));
    // The press still selects at its release.
    fixture.parent->MouseUp({press});
    EXPECT_EQ(log.events, (std::vector<std::string>{"B+"}));
}

TEST_F(FlatUIListBoxSelection, NextAndPreviousWrapAndSkipHiddenItems) {
    items = Keyed({{"A", 1}, {"B", 2}, {"C", 3}, {"D", 4}});
    Open(Kind::SelectionSingle);
    auto& list = *fixture.list;
    struct Step {
        void (FlatUIListBox::*step)();
        const char* selected;
    };
    const auto run = [&](std::initializer_list<Step> steps) {
        for (const auto& s : steps) {
            (list.*s.step)();
            EXPECT_EQ(SelectedNames(list), (std::vector<std::string>{s.selected}));
        }
    };
    const auto next = &FlatUIListBox::SelectNext;
    const auto previous = &FlatUIListBox::SelectPrevious;
    run({{next, "A"}, {previous, "D"}, {next, "A"}});
    list.SetFilter([](FlatUIControl& item) { return item.ToString() != "B" && item.ToString() != "D"; });
    run({{next, "C"}, {next, "A"}, {previous, "C"}});
    EXPECT_EQ(log.events.back(), "C+");

    list.SetFilter([](FlatUIControl&) { return false; });
    list.SelectNext();
    EXPECT_EQ(SelectedNames(list), (std::vector<std::string>{"C"}));
}

TEST_F(FlatUIListBoxSelection, NextAndPreviousNeedSingleSelection) {
    Open(Kind::SelectionMultiple);
    fixture.list->SelectItem(1);
    for (const auto step : {&FlatUIListBox::SelectNext, &FlatUIListBox::SelectPrevious})
        EXPECT_THROW(((*fixture.list).*step)(), FException);
    try {
        fixture.list->SelectNext();
    } catch (const FException& e) {
        EXPECT_STREQ(e.what(), "Invalid operation.  Selection type must be SelectionSingle to Select Next.");
    }
    EXPECT_EQ(SelectedNames(*fixture.list), (std::vector<std::string>{"B"}));
}

TEST_F(FlatUIListBoxSelection, ItemsThatKeepTheirSelectionComeBackSelected) {
    static_cast<KeyedEntry&>(*items[2]).SelectItem();
    Open(Kind::SelectionMultiple);
    EXPECT_EQ(SelectedNames(*fixture.list), (std::vector<std::string>{"C"}));
    EXPECT_TRUE(RowOf(items[2])->IsSelected());
}

TEST_F(FlatUIListBoxSelection, SortIsStableAndKeepsRowsAndSelection) {
    items = Keyed({{"A", 2}, {"B", 1}, {"C", 2}});
    Open(Kind::SelectionMultiple);
    Click(2);
    const auto row = RowOf(items[2]);
    fixture.list->Sort(0);
    EXPECT_EQ(Names(*fixture.list), (std::vector<std::string>{"B", "A", "C"}));
    EXPECT_EQ(RowOf(items[2]), row);
    EXPECT_EQ(row->Top(), 40);
    EXPECT_EQ(RowOf(items[1])->Top(), 0);
    EXPECT_EQ(SelectedNames(*fixture.list), (std::vector<std::string>{"C"}));
    EXPECT_EQ(log.events, (std::vector<std::string>{"C+"}));
}

TEST_F(FlatUIListBoxSelection, SortLeavesAListWithAnItemThatDoesNotCompare) {
    items.insert(items.begin() + 1, std::make_shared<PlainEntry>());
    items[0] = std::make_shared<KeyedEntry>("Z", 9);
    Open(Kind::SelectionMultiple);
    const auto before = fixture.list->Items();
    fixture.list->Sort(0);
    EXPECT_EQ(fixture.list->Items(), before);
}

class FlatUIListBoxScrolling : public testing::Test {
protected:
    // 10-pixel rows in a list 200 high.
    void Open(int rows) {
        items = PlainEntries(rows, 10);
        fixture.Open(items);
    }
    OpenList fixture{300, 200};
    std::vector<std::shared_ptr<FlatUIControl>> items;
};

TEST_F(FlatUIListBoxScrolling, ScrollsARowJustInsideTheNearEdge) {
    Open(50);
    const auto& bar = fixture.list->VerticalScrollbar();
    bar->SetValue(40);
    EXPECT_EQ(RowOf(items[28])->Bottom(), 250);
    fixture.list->ScrollToItem(items[28]);
    EXPECT_EQ(bar->Value(), 90);
    EXPECT_EQ(RowOf(items[28])->Bottom(), 200);
    EXPECT_EQ(RowOf(items[6])->Top(), -30);
    fixture.list->ScrollToItem(items[6]);
    EXPECT_EQ(bar->Value(), 60);
    EXPECT_EQ(RowOf(items[6])->Top(), 0);
    fixture.list->ScrollToItem(nullptr);
    fixture.list->ScrollToSelection();
    EXPECT_EQ(bar->Value(), 60);
}

TEST_F(FlatUIListBoxScrolling, ScrollsToTheSelection) {
    Open(50);
    fixture.list->SetSelectionType(Kind::SelectionSingle);
    fixture.list->SelectPrevious(); // nothing selected: the first
    fixture.list->SelectPrevious(); // wraps to the last
    fixture.list->ScrollToSelection();
    EXPECT_EQ(fixture.list->VerticalScrollbar()->Value(), 300);
    EXPECT_EQ(RowOf(items[49])->Bottom(), 200);
}

TEST_F(FlatUIListBoxScrolling, TheWheelScrollsTwentyPixelsANotchWithinTheRange) {
    Open(25); // 250 of content: up to 50
    EXPECT_FALSE(fixture.parent->MouseWheel({{100, 100}, 0, 3}));
    EXPECT_EQ(fixture.list->VerticalScrollbar()->Value(), 50);
    fixture.parent->MouseWheel({{100, 100}, 0, -1});
    EXPECT_EQ(fixture.list->VerticalScrollbar()->Value(), 30);
    EXPECT_EQ(RowOf(items[3])->Top(), 0);
}

TEST(FlatUIListBoxBeforeOpening, RowOperationsRaise) {
    const auto list = std::make_shared<FlatUIListBox>();
    const auto item = std::make_shared<PlainEntry>();
    list->Add(item);
    EXPECT_THROW(list->ScrollToItem(item), FException);
    EXPECT_THROW(list->SelectItem(item), FException);
}

} // namespace
