// The list box's items, rows and layout: rows are placed when they change, never in a paint, and
// stay (with their selection) across resizes.
#include "ListTestItems.h"
#include "core/types/FException.h"
#include "support/WidgetTestSupport.h"
#include "ui/widgets/FlatUIScrollbar.h"

#include <gtest/gtest.h>

namespace {

std::vector<int> Tops(const std::vector<std::shared_ptr<FlatUIControl>>& items) {
    std::vector<int> tops;
    for (const auto& item : items)
        tops.push_back(RowOf(item)->Top());
    return tops;
}

// A filter that hides nothing and counts how often the list asks it.
std::shared_ptr<int> CountFilterCalls(FlatUIListBox& list) {
    auto calls = std::make_shared<int>(0);
    list.SetFilter([calls](FlatUIControl&) {
        ++*calls;
        return true;
    });
    return calls;
}

TEST(FlatUIListBoxLayout, KeepsItemsAddedBeforeItOpensAndLaysThemOutThen) {
    OpenList fixture;
    const auto items = PlainEntries(2);
    for (const auto& item : items)
        fixture.list->Add(item);
    EXPECT_EQ(fixture.list->RowCount(), 2);
    fixture.Open();
    EXPECT_EQ(fixture.list->RowCount(), 2);
    EXPECT_EQ(Tops(items), (std::vector<int>{0, 20}));
    // Children in their order: the bars, then the panel with one row per item.
    const auto& children = fixture.list->Children();
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0], fixture.list->VerticalScrollbar());
    EXPECT_EQ(children[1], fixture.list->HorizontalScrollbar());
    EXPECT_EQ(children[2], fixture.list->ItemsPanel());
    EXPECT_EQ(fixture.list->ItemsPanel()->Children().size(), 2u);
}

TEST(FlatUIListBoxLayout, LaysOutWhenRowsChangeAndNeverWhilePainting) {
    OpenList fixture;
    fixture.Open();
    const auto filterCalls = CountFilterCalls(*fixture.list);
    const auto items = PlainEntries(3);
    for (const auto& item : items)
        fixture.list->Add(item);
    EXPECT_EQ(Tops(items), (std::vector<int>{0, 20, 40}));
    const int before = *filterCalls;
    PaintObject(*fixture.parent);
    PaintObject(*fixture.parent);
    EXPECT_EQ(*filterCalls, before);
    EXPECT_EQ(Tops(items), (std::vector<int>{0, 20, 40}));
}

// What a layout leaves: every row's place, size and colour, and both bars.
std::vector<int> LayoutState(const FlatUIListBox& list) {
    std::vector<int> state;
    for (const auto& item : list.Items()) {
        const auto row = RowOf(item);
        const bool shown =
            row && !list.ItemsPanel()->Children().empty() &&
            std::find(list.ItemsPanel()->Children().begin(), list.ItemsPanel()->Children().end(), row) !=
                list.ItemsPanel()->Children().end();
        state.insert(state.end(),
                     {shown, row ? row->Left() : -1, row ? row->Top() : -1, row ? row->Width() : -1,
                      row ? row->Height() : -1, row ? static_cast<int>(row->BackColor()) : -1});
    }
    // A hidden bar's range is what an earlier layout left; only a shown one's counts.
    for (const auto& bar : {list.VerticalScrollbar(), list.HorizontalScrollbar()})
        if (bar->Visible())
            state.insert(state.end(), {bar->Maximum(), bar->PageSize(), bar->Value()});
        else
            state.insert(state.end(), {-1, bar->Value()});
    state.insert(state.end(), {list.ItemsPanel()->Width(), list.ItemsPanel()->Height()});
    return state;
}

TEST(FlatUIListBoxLayout, AddingRowByRowLaysOutAsOneLayoutOfAllRows) {
    struct Case {
        const char* name;
        int listHeight;
        int margin;
        int scrollTo;
        bool hideEveryThird;
    };
    const Case cases[] = {
        {"fits", 500, 0, 0, false},
        {"overflows as it fills", 100, 2, 0, false},
        {"scrolled", 100, 0, 30, false},
        {"filtered", 100, 1, 0, true},
    };
    for (const auto& c : cases) {
        std::vector<int> states[2];
        for (const bool deferred : {false, true}) {
            OpenList fixture(300, c.listHeight);
            ItemContainerProperties style;
            style.Margin = c.margin;
            fixture.list->SetItemContainerStyle(style);
            if (c.hideEveryThird)
                fixture.list->SetFilter([](FlatUIControl& item) { return item.Height() % 3 != 0; });
            fixture.Open(PlainEntries(6, 10));
            fixture.list->VerticalScrollbar()->SetValue(c.scrollTo);
            if (deferred)
                fixture.list->DeferRefresh();
            for (int i = 0; i < 12; ++i) {
                auto entry = std::make_shared<PlainEntry>(10 + i, i % 2 ? 400 : 50);
                entry->SetHorizontalAlignment(static_cast<UIConstants::HorizontalAlignment>(i % 4));
                fixture.list->Add(entry);
            }
            if (deferred)
                fixture.list->ResumeRefresh();
            states[deferred] = LayoutState(*fixture.list);
        }
        EXPECT_EQ(states[0], states[1]) << c.name;
    }
}

TEST(FlatUIListBoxLayout, StacksRowsWithTheirMarginsAndScrollsWhatOverflows) {
    OpenList fixture(300, 100);
    ItemContainerProperties style;
    style.Margin = 5;
    fixture.list->SetItemContainerStyle(style);
    fixture.Open();
    const std::vector<std::shared_ptr<FlatUIControl>> items = {
        std::make_shared<PlainEntry>(10), std::make_shared<PlainEntry>(20), std::make_shared<PlainEntry>(30)};
    for (const auto& item : items)
        fixture.list->Add(item);
    // m, 3m + h1, 5m + h1 + h2; content 6m + h1 + h2 + h3 = 90 fits 100.
    EXPECT_EQ(Tops(items), (std::vector<int>{5, 25, 55}));
    EXPECT_FALSE(fixture.list->VerticalScrollbar()->Visible());
    EXPECT_FALSE(fixture.list->HorizontalScrollbar()->Visible());
    EXPECT_EQ(RowOf(items[0])->Left(), 5);
    EXPECT_EQ(RowOf(items[0])->Width(), 290);

    const auto more = std::make_shared<PlainEntry>(40);
    fixture.list->Add(more); // 140 of content in 100
    const auto& bar = fixture.list->VerticalScrollbar();
    EXPECT_TRUE(bar->Visible());
    EXPECT_EQ(bar->Maximum(), 40);
    EXPECT_EQ(bar->PageSize(), 100);
    EXPECT_EQ(fixture.list->ItemsPanel()->Width(), 290);
    // The rows narrowed with the panel when the bar came.
    EXPECT_EQ(RowOf(items[0])->Width(), 280);
    bar->SetValue(25);
    EXPECT_EQ(Tops(items), (std::vector<int>{-20, 0, 30}));
}

TEST(FlatUIListBoxLayout, JudgesHorizontalOverflowByTheLastShownRowOnly) {
    OpenList fixture(300, 200);
    fixture.Open();
    auto wide = std::make_shared<PlainEntry>(20, 400);
    wide->SetHorizontalAlignment(UIConstants::HorizontalAlignment::Left);
    fixture.list->Add(wide);
    EXPECT_TRUE(fixture.list->HorizontalScrollbar()->Visible());
    EXPECT_EQ(fixture.list->HorizontalScrollbar()->Maximum(), 100);
    EXPECT_EQ(fixture.list->ItemsPanel()->Height(), 190);
    fixture.list->Add(std::make_shared<PlainEntry>());
    EXPECT_FALSE(fixture.list->HorizontalScrollbar()->Visible());
    EXPECT_EQ(fixture.list->ItemsPanel()->Height(), 200);
}

TEST(FlatUIListBoxLayout, PlacesRowsByTheirItemsAlignment) {
    struct Case {
        UIConstants::HorizontalAlignment alignment;
        int left;
    };
    for (const auto& c :
         {Case{UIConstants::HorizontalAlignment::Left, 0}, Case{UIConstants::HorizontalAlignment::Right, 199},
          Case{UIConstants::HorizontalAlignment::Center, 99}}) {
        OpenList fixture(300, 200);
        fixture.Open();
        auto item = std::make_shared<PlainEntry>(20, 101);
        item->SetHorizontalAlignment(c.alignment);
        fixture.list->Add(item);
        EXPECT_EQ(RowOf(item)->Left(), c.left) << static_cast<int>(c.alignment);
    }
}

TEST(FlatUIListBoxLayout, ColoursRowsByTheRuleCountingShownRowsOnly) {
    OpenList fixture;
    fixture.Open();
    const auto items = PlainEntries(3);
    fixture.list->SetFilter([&](FlatUIControl& item) { return &item != items[1].get(); });
    for (const auto& item : items)
        fixture.list->Add(item);
    EXPECT_EQ(RowOf(items[0])->BackColor(), FlatUIListBox::kOddRowColor);
    EXPECT_EQ(RowOf(items[2])->BackColor(), FlatUIListBox::kEvenRowColor);
    fixture.list->SelectItem(items[2]);
    EXPECT_EQ(RowOf(items[2])->BackColor(), 0x00E6DEDCu);
    // The colour stays through paints.
    PaintObject(*fixture.parent);
    EXPECT_EQ(RowOf(items[2])->BackColor(), 0x00E6DEDCu);
    EXPECT_EQ(RowOf(items[0])->BackColor(), FlatUIListBox::kOddRowColor);

    OpenList transparent;
    transparent.list->SetAlternateRowColors(false);
    transparent.list->SetTrasparentRowBackground(true);
    const auto more = PlainEntries(2);
    transparent.Open(more);
    transparent.list->SelectItem(more[0]);
    EXPECT_EQ(RowOf(more[0])->BackColor(), FlatUIListBox::kTransparentRowColor);
    EXPECT_EQ(RowOf(more[1])->BackColor(), FlatUIListBox::kTransparentRowColor);
}

TEST(FlatUIListBoxLayout, StyleColoursReachRowsOnlyWhenSet) {
    OpenList fixture;
    ItemContainerProperties style;
    style.Padding = 3;
    style.SelectionColor = 0x00112233;
    fixture.list->SetItemContainerStyle(style);
    const auto items = PlainEntries(1);
    fixture.Open(items);
    const auto row = RowOf(items[0]);
    EXPECT_EQ(row->Padding(), 3);
    EXPECT_EQ(row->SelectedColor(), 0x00112233u);
    EXPECT_EQ(row->UnselectedColor(), 0x00FFFFFFu);
    EXPECT_EQ(row->MouseOverColor(), 0x00000000u);
}

TEST(FlatUIListBoxLayout, AHorizontalStripStartsItsPanelBelowTheBar) {
    OpenList fixture(100, 50);
    fixture.list->SetOrientation(UIConstants::Orientation::Horizontal);
    const auto items = PlainEntries(3);
    fixture.Open(items);
    EXPECT_EQ(RowOf(items[1])->Left(), 50);
    EXPECT_TRUE(fixture.list->HorizontalScrollbar()->Visible());
    EXPECT_EQ(fixture.list->HorizontalScrollbar()->Maximum(), 50);
    EXPECT_EQ(fixture.list->ItemsPanel()->Top(), 10);
    EXPECT_EQ(fixture.list->ItemsPanel()->Height(), 40);
}

TEST(FlatUIListBoxLayout, KeepsRowsAndSelectionAcrossAResize) {
    OpenList fixture;
    const auto items = PlainEntries(3);
    fixture.Open(items);
    fixture.list->SelectItem(items[1]);
    const auto row = RowOf(items[1]);
    fixture.list->SetWidth(200);
    EXPECT_EQ(RowOf(items[1]), row);
    EXPECT_EQ(row->Width(), 200);
    ASSERT_EQ(fixture.list->SelectedItem(), row);
    EXPECT_TRUE(row->IsSelected());
}

TEST(FlatUIListBoxLayout, RemovingAnItemClosesItAndPrunesItsRowFromTheSelection) {
    OpenList fixture;
    const auto items = PlainEntries(3);
    fixture.Open(items);
    fixture.list->SelectItem(items[0]);
    fixture.list->SelectItem(items[1]);
    const auto row = RowOf(items[0]);
    fixture.list->Remove(items[0]);
    EXPECT_TRUE(items[0]->Closed());
    EXPECT_TRUE(row->Closed());
    EXPECT_EQ(fixture.list->IndexOf(items[0]), -1);
    ASSERT_EQ(fixture.list->SelectedItems().size(), 1u);
    EXPECT_EQ(fixture.list->SelectedItem()->Item(), items[1]);
    EXPECT_EQ(Tops({items[1], items[2]}), (std::vector<int>{0, 20}));

    fixture.list->Clear();
    EXPECT_EQ(fixture.list->RowCount(), 0);
    EXPECT_TRUE(fixture.list->SelectedItems().empty());
    EXPECT_TRUE(fixture.list->ItemsPanel()->Children().empty());
    EXPECT_THROW(fixture.list->Remove(nullptr), FException);
}

TEST(FlatUIListBoxLayout, IgnoresBadIndexes) {
    OpenList fixture;
    const auto items = PlainEntries(2);
    fixture.Open(items);
    for (const int bad : {-1, 2, 1000}) {
        EXPECT_EQ(fixture.list->AtIndex(bad), nullptr) << bad;
        fixture.list->SelectItem(bad);
    }
    EXPECT_TRUE(fixture.list->SelectedItems().empty());
    fixture.list->Insert(-1, std::make_shared<PlainEntry>());
    fixture.list->Insert(3, std::make_shared<PlainEntry>());
    EXPECT_EQ(fixture.list->RowCount(), 2);
    const auto first = std::make_shared<PlainEntry>();
    fixture.list->Insert(0, first);
    fixture.list->Insert(3, std::make_shared<PlainEntry>());
    EXPECT_EQ(fixture.list->AtIndex(0), first);
    EXPECT_EQ(fixture.list->RowCount(), 4);
    EXPECT_EQ(RowOf(items[0])->Top(), 20);
}

TEST(FlatUIListBoxLayout, ADeferredRefreshLaysOutOnceWhenResumed) {
    OpenList fixture;
    fixture.Open();
    const auto filterCalls = CountFilterCalls(*fixture.list);
    fixture.list->DeferRefresh();
    const auto items = PlainEntries(3);
    for (const auto& item : items)
        fixture.list->Add(item);
    EXPECT_EQ(*filterCalls, 0);
    EXPECT_TRUE(fixture.list->ItemsPanel()->Children().empty());
    fixture.list->ResumeRefresh();
    EXPECT_EQ(*filterCalls, 3);
    EXPECT_EQ(Tops(items), (std::vector<int>{0, 20, 40}));
}

TEST(FlatUIListBoxLayout, AnEmptyOrFullyFilteredListKeepsItsBars) {
    OpenList fixture(300, 50);
    const auto items = PlainEntries(5);
    fixture.Open(items);
    EXPECT_TRUE(fixture.list->VerticalScrollbar()->Visible());
    fixture.list->SetFilter([](FlatUIControl&) { return false; });
    EXPECT_TRUE(fixture.list->ItemsPanel()->Children().empty());
    EXPECT_TRUE(fixture.list->VerticalScrollbar()->Visible());
    EXPECT_EQ(fixture.list->VerticalScrollbar()->Maximum(), 50);
}

TEST(FlatUIListBoxLayout, DrawsItsFrameOnlyWithABorderThickness) {
    OpenList fixture;
    fixture.Open(PlainEntries(1));
    EXPECT_TRUE(PaintObject(*fixture.list)->CallsNamed("DrawRect").empty());
    fixture.list->SetBorderThickness(2);
    const auto frames = PaintObject(*fixture.list)->CallsNamed("DrawRect");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].args, (std::vector<int>{0, 0, 300, 200}));
    EXPECT_EQ(frames[0].colour, 0x555555u);
    EXPECT_EQ(frames[0].pen, 2);
}

} // namespace
