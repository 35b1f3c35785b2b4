// The text row: its label made at opening from the settings stored before, refreshed by every
// later setter, and the order of rows by their tags.
#include "ui/lists/FlatUITextDataTemplate.h"
#include "core/extensions/SortExtensions.h"
#include "core/reflection/Variant.h"
#include "core/types/FException.h"
#include "support/FlatUIFixture.h"
#include "ui/widgets/FlatUILabel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TextRowTest : public FlatUIFixture {
protected:
    std::shared_ptr<FlatUITextDataTemplate> Open(const std::shared_ptr<FlatUITextDataTemplate>& row) {
        parent->AddChild(row);
        return row;
    }
    static std::vector<std::string> Values(const std::vector<std::shared_ptr<FlatUITextDataTemplate>>& rows) {
        std::vector<std::string> values;
        for (const auto& row : rows)
            values.push_back(row->ToString());
        return values;
    }

    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
};

TEST_F(TextRowTest, SettingsWaitForTheLabelMadeAtOpeningAndRefreshItAfterwards) {
    auto row = std::make_shared<FlatUITextDataTemplate>("Lab one");
    EXPECT_EQ(row->Height(), FlatUITextDataTemplate::kDefaultHeight);
    row->SetWidth(200);
    row->SetIndentation(5);
    row->SetBold(true);
    row->SetTextColor(0x336699);
    EXPECT_EQ(row->Label(), nullptr);
    EXPECT_EQ(row->ToString(), "Lab one");

    Open(row);
    const auto label = row->Label();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Parent(), row);
    EXPECT_EQ(label->Text(), "Lab one");
    EXPECT_TRUE(label->Bold());
    EXPECT_EQ(label->TextColor(), 0x336699u);
    EXPECT_EQ(label->FontSize(), FlatUITextDataTemplate::kDefaultTextSize);
    EXPECT_EQ(label->Left(), 5);
    EXPECT_EQ(label->Top(), 3);
    EXPECT_EQ(label->Width(), 200 - 5 - 2);
    EXPECT_EQ(row->Height(), label->Height() + 6);

    const int smallHeight = row->Height();
    row->SetTextSize(30);
    EXPECT_EQ(label->FontSize(), 30);
    EXPECT_GT(row->Height(), smallHeight);
    EXPECT_EQ(row->Height(), label->Height() + 6);
    row->SetValue("Lab two");
    EXPECT_EQ(label->Text(), "Lab two");
    EXPECT_EQ(row->ToString(), "Lab two");

    // The indentation is read at opening only; a new opening makes a fresh label.
    row->SetIndentation(20);
    EXPECT_EQ(label->Left(), 5);
    Open(row);
    EXPECT_NE(row->Label(), label);
    EXPECT_TRUE(label->Closed());
    EXPECT_EQ(row->Label()->Left(), 20);
    EXPECT_EQ(row->Label()->Text(), "Lab two");
    EXPECT_EQ(row->Label()->FontSize(), 30);
}

// The row once updated its label under the name of the framework's refresh, so a refresh asked
// for inside a row never reached the root.
TEST_F(TextRowTest, ARefreshAskedForInsideARowReachesItsParent) {
    struct Counting : FlatUIObject {
        void Refresh() override { ++refreshes; }
        int refreshes = 0;
    };
    const auto counting = std::make_shared<Counting>();
    parent->AddChild(counting);
    const auto row = std::make_shared<FlatUITextDataTemplate>("Lab one");
    counting->AddChild(row);
    ASSERT_NE(row->Label(), nullptr);
    row->Label()->Refresh();
    EXPECT_EQ(counting->refreshes, 1);
}

TEST_F(TextRowTest, AnEmptyRowIsSixPixelsTallerThanAnEmptyLine) {
    const auto row = Open(std::make_shared<FlatUITextDataTemplate>());
    FlatUILabel line("", FlatUITextDataTemplate::kDefaultTextSize, "");
    EXPECT_EQ(row->Height(), line.Height() + 6);
}

TEST_F(TextRowTest, RowsSortByTheTextOfTheirTagsUntaggedOnesFirstInTheirOrder) {
    std::vector<std::shared_ptr<FlatUITextDataTemplate>> rows;
    const auto add = [&](const std::string& value, std::any tag) {
        auto row = std::make_shared<FlatUITextDataTemplate>(value);
        row->SetTag(std::move(tag));
        rows.push_back(row);
    };
    add("tier b", Variant("b"));
    add("first untagged", {});
    add("tier 10", 10);
    add("tier B", std::string("B"));
    add("second untagged", {});
    add("tier 2", Variant(2));
    const auto sorted = Extensions::MergeSort(rows, 0);
    // By the tags' text, letter case counting ("10" before "2", "B" before "b"), whatever the
    // rows show.
    EXPECT_EQ(Values(sorted), (std::vector<std::string>{"first untagged", "second untagged", "tier 10",
                                                        "tier 2", "tier B", "tier b"}));

    const auto& untagged = *rows[1];
    EXPECT_EQ(untagged.Compare(*rows[1], *rows[4], 0), 0);
    EXPECT_LT(untagged.Compare(*rows[1], *rows[0], 0), 0);
    EXPECT_GT(untagged.Compare(*rows[0], *rows[1], 0), 0);
    EXPECT_EQ(untagged.Compare(*rows[2], *rows[2], 0), 0);
}

TEST_F(TextRowTest, ComparingWithAnotherKindOfObjectOrAnUnreadableTagRaises) {
    struct Other : GlobalDefs::IComparer {
        std::int32_t Compare(const IComparer&, const IComparer&, std::int32_t) const override { return 0; }
    } other;
    FlatUITextDataTemplate row("row");
    row.SetTag(1);
    EXPECT_THROW(row.Compare(row, other, 0), FException);
    FlatUITextDataTemplate odd("odd");
    odd.SetTag(std::vector<int>{1});
    EXPECT_THROW(row.Compare(row, odd, 0), FException);
}

} // namespace
