// The text control's alignment row and layering panel: opening and closing them by their tags,
// where the alignment commands put the box, and how the layering commands reorder the page.
#include "TextControlFixture.h"
#include "core/log/AppLog.h"
#include "model/page/PageWrite.h"
#include "persistence/engine/PersistenceManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using textcontrolfixtures::TextControlTest;

namespace {

class TextLayeringTest : public TextControlTest {
protected:
    // The page's items named A, B and T (the selected text) in the given order.
    void Arrange(const std::string& order) {
        a = AddText({600, 300, 100, 40});
        b = AddText({700, 400, 100, 40});
        page->SetChildren({}, {});
        for (const char name : order)
            page->AddChild(name == 'A' ? a : name == 'B' ? b : text, {});
    }
    std::string Order() const {
        std::string order;
        for (const auto& child : page->Children())
            order += child == a ? 'A' : child == b ? 'B' : 'T';
        return order;
    }
    // The layering panel's button at `index`, pressed as its click does.
    void Layer(std::size_t index) {
        Press(kLayers);
        const auto panel = control->DropDown();
        ASSERT_TRUE(panel);
        const auto button = panel->Buttons().at(index);
        button->Action().Raise(*button);
    }

    std::shared_ptr<CanvasText> a;
    std::shared_ptr<CanvasText> b;
};

enum Layering { kForward, kBackward, kToFront, kToBack };

} // namespace

TEST_F(TextLayeringTest, TheLayeringCommandsMoveTheItemAmongThePagesItems) {
    struct Case {
        const char* from;
        Layering command;
        const char* to;
    };
    const Case cases[] = {
        {"ABT", kBackward, "ATB"}, {"ABT", kToBack, "TAB"},  {"TAB", kForward, "ATB"},
        {"TAB", kToFront, "ABT"},  {"ABT", kForward, "ABT"}, {"ABT", kToFront, "ABT"},
        {"TAB", kBackward, "TAB"}, {"TAB", kToBack, "TAB"},  {"T", kForward, "T"},
        {"T", kToBack, "T"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " command " + std::to_string(c.command));
        History::Clear();
        Later();
        Arrange(c.from);
        Layer(c.command);
        EXPECT_EQ(Order(), c.to);
        EXPECT_EQ(History::SnapshotCount(), c.to == std::string(c.from) ? 0u : 1u);
        EXPECT_EQ(control->DropDown(), nullptr);
    }
}

// A translated caption must not change what a button does.
TEST_F(TextLayeringTest, TheLayeringButtonsActByWhatTheyAreNotByTheirCaptions) {
    Arrange("ABT");
    Press(kLayers);
    const auto panel = control->DropDown();
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->Buttons().size(), 4u);
    EXPECT_EQ(panel->Buttons()[0]->Text(), CanvasSelectionControl::kMoveForward);
    EXPECT_EQ(panel->Buttons()[3]->Text(), CanvasSelectionControl::kMoveToBack);
    const char* translated[] = {"Nach hinten", "Nach vorne", "Ganz nach hinten", "Ganz nach vorne"};
    for (std::size_t i = 0; i < 4; ++i)
        panel->Buttons()[i]->SetText(translated[i]);
    const auto toBack = panel->Buttons()[3];
    toBack->Action().Raise(*toBack);
    EXPECT_EQ(Order(), "TAB");
}

TEST_F(TextLayeringTest, TheLayeringButtonTogglesItsPanelAndReplacesAnotherOne) {
    Press(kSize);
    const auto size = control->DropDown();
    Press(kLayers);
    const auto panel = control->DropDown();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(size->Closed());
    EXPECT_EQ(panel->IdString(), CanvasTextControl::kLayeringTag);
    EXPECT_EQ(panel->Width(), 160);
    EXPECT_EQ(panel->Top(), control->Menu()->Height() + 3);
    const auto& menu = control->Menu();
    const auto button = MenuButton(kLayers);
    const int most = menu->Width() - menu->Spacing() - menu->Height() - 160;
    const int centred = button->Left() + button->Width() / 2 - 80;
    EXPECT_EQ(panel->Left(), std::max(0, std::min(most, centred)));
    Press(kLayers);
    EXPECT_EQ(control->DropDown(), nullptr);
    EXPECT_TRUE(panel->Closed());
}

TEST_F(TextControlTest, TheAlignmentButtonTogglesARowOfSevenIconsBelowIt) {
    Press(kAlign);
    const auto row = control->DropIconMenu();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->IdString(), CanvasTextControl::kAlignmentTag);
    EXPECT_EQ(row->Parent(), control->Menu());
    EXPECT_EQ(row->Children().size(), 7u);
    EXPECT_EQ(row->Children()[3]->ToolTip(), CanvasTextControl::kAlignBoxLeftToolTip);
    EXPECT_EQ(row->Top(), MenuButton(kAlign)->Bottom() + 3);
    Press(kAlign);
    EXPECT_EQ(control->DropIconMenu(), nullptr);
    EXPECT_TRUE(row->Closed());
}

TEST_F(TextControlTest, TheAlignmentCommandsMoveTheBoxInTheFreeAreaAndCloseTheRow) {
    struct Case {
        std::size_t icon;
        platform::Point at;
    };
    // Centre, centre line across (top only), centre line down (left only), left, right, bottom,
    // top; the page has nothing else on it.
    const Case cases[] = {{0, {350, 270}}, {1, {100, 270}}, {2, {350, 100}}, {3, {0, 100}},
                          {4, {700, 100}}, {5, {100, 540}}, {6, {100, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.icon);
        testsupport::Placed(canvas, text)->SetPositionAndSize(canvas->View(), 100, 100, 300, 60, {});
        canvas->ItemChanged(*text);
        Press(kAlign);
        const auto row = control->DropIconMenu();
        ASSERT_TRUE(row);
        const auto icon = std::dynamic_pointer_cast<MiniMenuButton>(row->Children().at(c.icon));
        icon->Action().Raise(*icon);
        EXPECT_EQ(testsupport::Placed(canvas, text)->GetPosition(), c.at);
        EXPECT_EQ(control->DropIconMenu(), nullptr);
        EXPECT_EQ(control->Bounds().Left, c.at.X - 6);
    }
}

TEST_F(TextControlTest, TheSameAlignmentTwiceIsOneUndoStepAndAnotherOneIsTwo) {
    Press(kAlign);
    control->AlignBoxLeft(*MenuButton(kAlign));
    Later();
    control->AlignBoxLeft(*MenuButton(kAlign));
    EXPECT_EQ(History::SnapshotCount(), 1u);
    Later();
    control->AlignBoxTop(*MenuButton(kAlign));
    EXPECT_EQ(History::SnapshotCount(), 2u);
}

TEST_F(TextControlTest, AnAlignmentWithoutACanvasLogsAndChangesNothing) {
    auto loose = std::make_shared<CanvasText>(PersistenceManager::Instance(), page->Id());
    const auto detached = std::make_shared<CanvasTextControl>(loose);
    const auto button = std::make_shared<MiniMenuButton>(32, 32);
    detached->AlignBoxRight(*button);
    const auto lines = AppLog::Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("NilObjectError test failed: ItemCanvas") != std::string::npos;
    }));
    EXPECT_EQ(History::SnapshotCount(), 0u);
}
