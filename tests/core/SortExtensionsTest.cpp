#include "core/extensions/SortExtensions.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An item that sorts by its key (field 0) or by its key in reverse (field 1), and records which
// comparisons it was asked.
class Item final : public GlobalDefs::IComparer {
public:
    Item(int key, std::string name) : mKey(key), mName(std::move(name)) {}
    int Key() const { return mKey; }
    const std::string& Name() const { return mName; }

    std::int32_t Compare(const IComparer& a, const IComparer& b, std::int32_t field) const override {
        EXPECT_EQ(&a, this); // always asked of the earlier candidate, passed first
        const int left = static_cast<const Item&>(a).mKey;
        const int right = static_cast<const Item&>(b).mKey;
        return field == 0 ? left - right : right - left;
    }

private:
    int mKey;
    std::string mName;
};

using Items = std::vector<std::shared_ptr<Item>>;

Items Make(std::initializer_list<std::pair<int, const char*>> entries) {
    Items items;
    for (const auto& [key, name] : entries)
        items.push_back(std::make_shared<Item>(key, name));
    return items;
}

std::string Names(const Items& items) {
    std::string names;
    for (const auto& item : items)
        names += item->Name();
    return names;
}

} // namespace

TEST(MergeSort, SortsStablyAndLeavesTheInputAlone) {
    const struct {
        Items input;
        std::int32_t field;
        std::string sorted;
    } cases[] = {
        {Make({}), 0, ""},
        {Make({{1, "a"}}), 0, "a"},
        {Make({{3, "c"}, {1, "a"}, {2, "b"}}), 0, "abc"},
        {Make({{3, "c"}, {1, "a"}, {2, "b"}}), 1, "cba"},
        {Make({{0, "A"}, {0, "B"}}), 0, "AB"},
        {Make({{0, "A"}, {0, "B"}, {0, "C"}}), 0, "ABC"},
        // Equal keys keep their order wherever they end up.
        {Make({{2, "p"}, {1, "x"}, {2, "q"}, {1, "y"}, {2, "r"}, {0, "z"}, {1, "w"}}), 0, "zxywpqr"},
        {Make({{2, "p"}, {1, "x"}, {2, "q"}, {1, "y"}, {2, "r"}, {0, "z"}, {1, "w"}}), 1, "pqrxywz"},
        // In order already, or in runs that are (two cameras' frames of one shoot).
        {Make({{1, "a"}, {1, "b"}, {2, "c"}, {2, "d"}, {3, "e"}}), 0, "abcde"},
        {Make({{1, "a"}, {3, "c"}, {5, "e"}, {2, "b"}, {4, "d"}, {6, "f"}}), 0, "abcdef"},
        {Make({{4, "d"}, {5, "e"}, {6, "f"}, {1, "a"}, {2, "b"}, {3, "c"}}), 0, "abcdef"},
    };
    for (const auto& c : cases) {
        const std::string before = Names(c.input);
        EXPECT_EQ(Names(Extensions::MergeSort(c.input, c.field)), c.sorted) << before;
        EXPECT_EQ(Names(c.input), before);
    }
}

TEST(MergeSort, MergeTakesTheLeftOfEqualItemsFirst) {
    const Items left = Make({{1, "a"}, {3, "c"}});
    const Items right = Make({{1, "A"}, {2, "B"}, {4, "D"}});
    EXPECT_EQ(Names(Extensions::Merge(left, right, 0)), "aABcD");
    EXPECT_EQ(Names(Extensions::FirstItems(right, 2)), "AB");
    EXPECT_EQ(Names(Extensions::FirstItems(right, 5)), "ABD");
    EXPECT_EQ(Names(Extensions::ItemsFrom(right, 1)), "BD");
    EXPECT_EQ(Names(Extensions::ItemsFrom(right, 3)), "");
}

TEST(MergeSort, SortImagesSortsTheGivenArrayInPlace) {
    Items images = Make({{3, "c"}, {1, "a"}, {2, "b"}});
    const Items* shared = &images;
    Items& result = Extensions::SortImages(images, 0);
    EXPECT_EQ(&result, shared);
    EXPECT_EQ(Names(images), "abc");
}

TEST(MergeSort, AMissingItemIsAnErrorAndChangesNothing) {
    testsupport::TempHome home;
    Items images = Make({{3, "c"}, {1, "a"}});
    images.insert(images.begin() + 1, nullptr);
    EXPECT_THROW(Extensions::SortImages(images, 0), FException);
    ASSERT_EQ(images.size(), 3u);
    EXPECT_EQ(images[0]->Name(), "c");
    EXPECT_EQ(images[1], nullptr);
}
