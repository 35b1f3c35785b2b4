// The list row: its size around its item, its selection and its press.
#include "ListTestItems.h"
#include "core/types/FException.h"

#include <gtest/gtest.h>

namespace {

using UIConstants::HorizontalAlignment;
using UIConstants::Orientation;

struct SizingCase {
    const char* name;
    Orientation mode;
    int rowPadding, rowMargin, itemMargin;
    HorizontalAlignment alignment;
    platform::Size itemBefore;
    platform::Size item, row;
};

TEST(ListItem, SizesItselfAroundItsItemInThePanel) {
    const SizingCase cases[] = {
        {"stretched",
         Orientation::Vertical,
         4,
         2,
         0,
         HorizontalAlignment::Stretch,
         {10, 20},
         {288, 20},
         {296, 28}},
        {"item margin",
         Orientation::Vertical,
         4,
         2,
         3,
         HorizontalAlignment::Stretch,
         {10, 20},
         {282, 20},
         {296, 34}},
        {"left keeps width",
         Orientation::Vertical,
         4,
         2,
         3,
         HorizontalAlignment::Left,
         {100, 20},
         {100, 20},
         {114, 34}},
        {"centre keeps width",
         Orientation::Vertical,
         0,
         0,
         0,
         HorizontalAlignment::Center,
         {101, 20},
         {101, 20},
         {101, 20}},
        {"horizontal stretches height",
         Orientation::Horizontal,
         4,
         2,
         0,
         HorizontalAlignment::Stretch,
         {40, 5},
         {40, 188},
         {48, 196}},
        {"any other mode is horizontal",
         static_cast<Orientation>(5),
         0,
         0,
         0,
         HorizontalAlignment::Stretch,
         {40, 5},
         {40, 200},
         {40, 200}},
    };
    for (const auto& c : cases) {
        auto panel = std::make_shared<FlatUIObject>();
        panel->Reposition({0, 0, 300, 200});
        auto item = std::make_shared<PlainEntry>(c.itemBefore.Height, c.itemBefore.Width);
        item->SetMargin(c.itemMargin);
        item->SetHorizontalAlignment(c.alignment);
        auto row = std::make_shared<ListItem>(item, panel, c.mode);
        row->SetPadding(c.rowPadding);
        row->SetMargin(c.rowMargin);
        row->AddChild(item);
        row->Draw();
        EXPECT_EQ(item->Width(), c.item.Width) << c.name;
        EXPECT_EQ(item->Height(), c.item.Height) << c.name;
        EXPECT_EQ(row->Width(), c.row.Width) << c.name;
        EXPECT_EQ(row->Height(), c.row.Height) << c.name;
        // At the padding, not offset by its own margin.
        EXPECT_EQ(item->Left(), c.rowPadding) << c.name;
        EXPECT_EQ(item->Top(), c.rowPadding) << c.name;
    }
}

TEST(ListItem, NeedsAnItemAndAStretchedItemNeedsItsPanel) {
    const auto panel = std::make_shared<FlatUIObject>();
    EXPECT_THROW(ListItem(nullptr, panel, Orientation::Vertical), FException);
    std::shared_ptr<FlatUIObject> gone = std::make_shared<FlatUIObject>();
    auto item = std::make_shared<PlainEntry>();
    const auto row = std::make_shared<ListItem>(item, gone, Orientation::Vertical);
    gone.reset();
    EXPECT_THROW(row->Draw(), FException);
}

TEST(ListItem, RaisesSelectionChangedOncePerChangeWithTheNewColour) {
    const auto panel = std::make_shared<FlatUIObject>();
    const auto row = std::make_shared<ListItem>(std::make_shared<PlainEntry>(), panel, Orientation::Vertical);
    std::vector<platform::Colour> seen;
    row->SelectionChanged().Add([&](ListItem& r) { seen.push_back(r.BackColor()); });
    row->SetIsSelected(false);
    EXPECT_TRUE(seen.empty());
    row->SetIsSelected(true);
    row->SetIsSelected(true);
    row->SetIsSelected(false);
    EXPECT_EQ(seen, (std::vector<platform::Colour>{0x00E6DEDC, 0x00FFFFFF}));
}

TEST(ListItem, RecordsEveryPressButClaimsItOnlyWhenSelectable) {
    auto panel = std::make_shared<FlatUIObject>();
    panel->Reposition({0, 0, 100, 100});
    auto item = std::make_shared<PlainEntry>();
    const auto row = std::make_shared<ListItem>(item, panel, Orientation::Vertical);
    row->AddChild(item);
    panel->AddChild(row);
    EXPECT_TRUE(panel->MouseDown({{5, 6}}));
    ASSERT_TRUE(row->ClickPoint());
    EXPECT_EQ(*row->ClickPoint(), (platform::Point{5, 6}));
    panel->MouseUp({{5, 6}});
    row->SetIsSelectable(false);
    EXPECT_FALSE(panel->MouseDown({{7, 8}}));
    EXPECT_EQ(*row->ClickPoint(), (platform::Point{7, 8}));
}

TEST(ListItem, StartsWithTheListColoursAndNamesItsClass) {
    const auto panel = std::make_shared<FlatUIObject>();
    const auto item = std::make_shared<PlainEntry>();
    const ListItem row(item, panel, Orientation::Vertical);
    EXPECT_EQ(row.SelectedColor(), 0x00E6DEDCu);
    EXPECT_EQ(row.UnselectedColor(), 0x00FFFFFFu);
    EXPECT_EQ(row.MouseOverColor(), 0x00000000u);
    EXPECT_EQ(row.ToString(), "ListItem");
    EXPECT_EQ(item->ToString(), "PlainEntry");
}

} // namespace
