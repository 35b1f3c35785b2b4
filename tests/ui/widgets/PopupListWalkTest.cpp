// The screen walks press the keys in every open list they reach: a drop-down whose open list
// answers neither the arrows nor Return is told by the walk of the screen that shows it, and the
// drop-downs of the toolkit answer them.
#include "support/FlatUIFixture.h"
#include "support/KeyboardWalk.h"
#include "ui/lists/FlatUIDropDownControl.h"
#include "ui/lists/FlatUITextDataTemplate.h"
#include "ui/widgets/FlatUIPopupMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A pop-up menu planted with an open list that hears the keys and does nothing with them.
class DeafMenu : public FlatUIPopupMenu {
protected:
    void Highlight(int) override {}
    void PickHighlighted() override {}
};

class PopupListWalkTest : public FlatUIFixture {
protected:
    void SetUp() override {
        FlatUIFixture::SetUp();
        root = MakeRoot(400, 300);
    }
    template <typename Menu> std::shared_ptr<Menu> Menu(int top) {
        auto menu = std::make_shared<Menu>();
        menu->Reposition({20, top, 120, 20});
        root->AddChild(menu);
        menu->AddRows({"Print", "Web", "Proof"});
        menu->SetListIndex(1);
        return menu;
    }
    int FaultsSaying(const testsupport::KeyboardWalk& walk, const std::string& words) const {
        return static_cast<int>(std::count_if(walk.faults.begin(), walk.faults.end(), [&](const auto& fault) {
            return fault.find(words) != std::string::npos;
        }));
    }

    std::shared_ptr<FlatUIRoot::FlatUIRoot> root;
};

TEST_F(PopupListWalkTest, AnOpenListThatAnswersNoArrowAndNoReturnIsTold) {
    const auto menu = Menu<FlatUIPopupMenu>(20);
    auto rows = std::make_shared<FlatUIDropDownControl>();
    rows->Reposition({20, 60, 120, 20});
    root->AddChild(rows);
    for (const char* text : {"Millimetres", "Inches"})
        rows->AddRow(std::make_shared<FlatUITextDataTemplate>(text));
    rows->SetListIndex(0);
    const auto good = testsupport::WalkByTab(*root);
    EXPECT_TRUE(good.faults.empty()) << good.Faults();
    EXPECT_EQ(menu->ListIndex(), 1) << "the walk leaves the choice as it found it";
    EXPECT_EQ(rows->ListIndex(), 0);

    Menu<DeafMenu>(100);
    const auto planted = testsupport::WalkByTab(*root);
    EXPECT_EQ(FaultsSaying(planted, "answers no arrow"), 1) << planted.Faults();
    EXPECT_EQ(FaultsSaying(planted, "answers no Return"), 1) << planted.Faults();
}

} // namespace
