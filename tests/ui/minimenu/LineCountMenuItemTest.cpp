// The line type and line count items of a drop zone's panel: their arrangement, the rows or
// columns choice, counts from the slider and the field held within 1 to the maximum and locking
// the count, and the lock: seen on the panel's white ground and hit where it is drawn, also
// after the item was widened.
#include "support/PropertyItemTestSupport.h"
#include "support/WidgetTestSupport.h"
#include "ui/minimenu/LineCountMenuItems.h"
#include "ui/widgets/FlatUILabel.h"

#include <gtest/gtest.h>

namespace {

using LineTypeMenuItemTest = PropertyItemFixture;
using LineCountMenuItemTest = PropertyItemFixture;

TEST_F(LineTypeMenuItemTest, ACaptionAndARowsOrColumnsPopupKeptAtTheRightEdge) {
    const auto item = Add<LineTypeMenuItem>();
    EXPECT_EQ(item->Height(), 38);
    EXPECT_EQ(item->ToolTip(), "Change layout concept between rows and columns.");
    const auto label = std::dynamic_pointer_cast<FlatUILabel>(item->Children().front());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->Text(), "Layout");
    EXPECT_EQ(label->Left(), 12);
    EXPECT_EQ(label->Top(), (38 - label->Height()) / 2);
    const auto popup = item->PopupMenu();
    EXPECT_EQ(item->Children().back(), popup);
    EXPECT_EQ(popup->Bounds(), (platform::Rect{192, 9, 90, 20}));
    EXPECT_EQ(popup->List(), (std::vector<std::string>{"Rows", "Columns"}));
    EXPECT_EQ(popup->ListIndex(), -1);
    item->SetWidth(400);
    EXPECT_EQ(popup->Left(), 292);
}

TEST_F(LineTypeMenuItemTest, EveryPickIsReportedAndShowingAStyleIsNot) {
    const auto item = Add<LineTypeMenuItem>();
    Reported<std::string> picked;
    item->LineTypeChanged().Add([&](LineTypeMenuItem& sender, const std::string& text) {
        EXPECT_EQ(&sender, item.get());
        picked.values.push_back(text);
    });
    item->SetColumns();
    EXPECT_EQ(item->PopupMenu()->Text(), "Columns");
    item->SetRows();
    EXPECT_EQ(item->PopupMenu()->Text(), "Rows");
    EXPECT_TRUE(picked.values.empty());
    // What the popup raises when the user presses one of its rows, also the one already shown.
    const auto popup = item->PopupMenu();
    popup->Change().Raise(*popup, "Columns");
    popup->Change().Raise(*popup, "Columns");
    EXPECT_EQ(picked.values, (std::vector<std::string>{"Columns", "Columns"}));
}

TEST_F(LineCountMenuItemTest, CaptionFieldSliderAndLockAreArrangedAgainstTheRightEdge) {
    const auto item = Add<LineCountMenuItem>();
    EXPECT_EQ(item->Height(), 66);
    EXPECT_EQ(item->ToolTip(), "Change the number of rows or columns in the drop zone.");
    EXPECT_EQ(item->Children(), (FlatUIObject::ObjectList{item->Label(), item->TextField(), item->Slider()}));
    EXPECT_EQ(item->Label()->Text(), "Rows");
    EXPECT_EQ(item->Label()->Bounds().Left, 12);
    EXPECT_EQ(item->Label()->Top(), 12);
    EXPECT_EQ(item->TextField()->Bounds(), (platform::Rect{244, 36, 38, 20}));
    EXPECT_EQ(item->TextField()->LimitText(), 2);
    EXPECT_FALSE(item->TextField()->UseV7Style());
    EXPECT_EQ(item->Slider()->Bounds(), (platform::Rect{9, 38, 233, 14}));
    EXPECT_EQ(item->Slider()->Minimum(), 1);
    EXPECT_EQ(item->Slider()->Maximum(), 20);
    EXPECT_EQ(item->LockPicLeft(), 253);
    EXPECT_EQ(item->LockPicTop(), 12);
    EXPECT_FALSE(item->Locked());
    item->SetColumns();
    EXPECT_EQ(item->Label()->Text(), "Columns");
    item->SetRows();
    EXPECT_EQ(item->Label()->Text(), "Rows");
}

TEST_F(LineCountMenuItemTest, ACountFromTheUserIsHeldWithinOneToTheMaximumAndLocksSilently) {
    const auto item = Add<LineCountMenuItem>();
    std::vector<int> counts;
    int lockEvents = 0;
    item->ValueChanged().Add([&](LineCountMenuItem& sender, int count) {
        EXPECT_TRUE(sender.Locked()); // already locked and shown when the owner hears of it
        EXPECT_EQ(sender.TextField()->Text(), std::to_string(count));
        counts.push_back(count);
    });
    item->LockChanged().Add([&](LineCountMenuItem&, bool) { ++lockEvents; });
    struct Case {
        std::string typed;
        int count;
    };
    for (const Case& c : {Case{"0", 1}, Case{"25", 20}, Case{"ab", 1}, Case{"7", 7}, Case{"", 1}}) {
        SCOPED_TRACE(c.typed);
        item->SetUnlocked();
        TypeAndReturn(*item->TextField(), c.typed);
        EXPECT_EQ(counts.back(), c.count);
        EXPECT_EQ(item->Slider()->Value(), c.count);
        EXPECT_TRUE(item->Locked());
    }
    item->SetMaxLineCount(5);
    EXPECT_EQ(item->Slider()->Maximum(), 5);
    TypeAndReturn(*item->TextField(), "9");
    EXPECT_EQ(counts.back(), 5);

    item->SetUnlocked();
    DragSliderTo(*item, *item->Slider(), 3);
    EXPECT_EQ(counts.back(), 3);
    EXPECT_TRUE(item->Locked());
    EXPECT_EQ(lockEvents, 0);
}

TEST_F(LineCountMenuItemTest, OnlyAPressInsideTheLockTogglesItAndReportsTheNewState) {
    const auto item = Add<LineCountMenuItem>();
    std::vector<bool> states;
    item->LockChanged().Add([&](LineCountMenuItem&, bool locked) { states.push_back(locked); });
    const int left = item->LockPicLeft();
    item->MouseDown({{left + 20, 15}}); // just past the picture
    EXPECT_TRUE(states.empty());
    item->MouseDown({{left, 12}});
    item->MouseDown({{left + 19, 31}});
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
    item->SetLocked();
    item->SetValue(5);
    EXPECT_TRUE(item->Locked());
    EXPECT_EQ(item->TextField()->Text(), "5");
    EXPECT_EQ(states.size(), 2u);
}

// The panel's rows are white: a white padlock vanished into them.
TEST_F(LineCountMenuItemTest, TheLockIsPaintedDarkOnTheWhiteRowWhereItIsHit) {
    const auto item = Add<LineCountMenuItem>();
    EXPECT_EQ(item->BGColor(), 0xFFFFFFu);
    const auto& lock = *item->LockPic();
    int dark = 0;
    for (int y = 0; y < lock.Height(); ++y)
        for (int x = 0; x < lock.Width(); ++x)
            if ((lock.Pixel(x, y) & 0xFF000000u) == 0 &&
                (lock.Pixel(x, y) & 0xFFFFFFu) == CountLock::kLockColor)
                ++dark;
    EXPECT_GT(dark, 100);                          // a padlock, not a speck
    EXPECT_NE(lock.Pixel(0, 0) & 0xFF000000u, 0u); // the corner shows the row through

    const auto g = PaintObject(*item);
    const auto pictures = g->CallsNamed("DrawPicture");
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].args[0], item->LockPicLeft());
    EXPECT_EQ(pictures[0].args[1], 12);
}

// An owner may widen the item after adding it; the lock used to stay where the field had been.
TEST_F(LineCountMenuItemTest, TheLockFollowsTheFieldWhenTheItemIsWidenedAfterOpening) {
    const auto item = Add<LineCountMenuItem>(0);
    item->SetWidth(300);
    EXPECT_EQ(item->TextField()->Left(), 244);
    EXPECT_EQ(item->LockPicLeft(), 253);
    std::vector<bool> states;
    item->LockChanged().Add([&](LineCountMenuItem&, bool locked) { states.push_back(locked); });
    item->MouseDown({{255, 15}});
    EXPECT_EQ(states, std::vector<bool>{true});
    EXPECT_EQ(PaintObject(*item)->CallsNamed("DrawPicture").at(0).args[0], 253);
}

} // namespace
