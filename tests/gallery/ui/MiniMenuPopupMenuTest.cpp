// The mini menu's flat chooser: the colours of the closed box, and a panel of box-high rows that
// opens under the box, above it near the canvas's bottom, and never past the canvas's top.
#include "gallery/ui/MiniMenuPopupMenu.h"

#include "platform/GuiSession.h"
#include "support/FakeSurfaceHost.h"
#include "support/RecordingGraphicsContext.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/widgets/FlatUILabel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace minimenupopup_test {

constexpr int kBoxHeight = 24;

class MiniMenuPopupMenuTest : public testing::Test {
protected:
    MiniMenuPopupMenuTest() {
        platform::EnsureGuiApplication();
        auto fake = std::make_unique<testsupport::FakeSurfaceHost>();
        fake->bounds = {0, 0, 400, 300};
        root = FlatUIRoot::FlatUIRoot::Create(std::move(fake));
    }

    std::shared_ptr<MiniMenuPopupMenu> Place(int top, int entries) {
        auto menu = std::make_shared<MiniMenuPopupMenu>();
        menu->Reposition({20, top, 200, kBoxHeight});
        root->AddChild(menu);
        for (int i = 0; i < entries; ++i)
            menu->AddRow("Material " + std::to_string(i));
        return menu;
    }
    void Press(const MiniMenuPopupMenu& menu) {
        const platform::Point at{menu.AbsoluteLeft() + 5, menu.AbsoluteTop() + 5};
        root->Event_MouseDown(at, false);
        root->Event_MouseUp(at);
    }
    // The fill of the closed box.
    static platform::Colour BoxFill(MiniMenuPopupMenu& menu) {
        auto context = std::make_shared<testsupport::RecordingGraphicsContext>();
        menu.Paint({*context, {}, 1, {0, 0}, {0, 0}});
        const auto& g = context->clips.empty() ? *context : *context->clips.front();
        const auto fills = g.CallsNamed("FillRect");
        return fills.empty() ? 0xFFFFFFFF : fills.front().colour;
    }

    std::shared_ptr<FlatUIRoot::FlatUIRoot> root;
};

TEST_F(MiniMenuPopupMenuTest, ThePanelOpensUnderTheBoxWithBoxHighRowsAndNothingHighlighted) {
    const auto menu = Place(40, 5);
    EXPECT_EQ(BoxFill(*menu), 0xF2F2F2u);
    Press(*menu);
    const auto& panel = menu->Popup();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->Bounds(), (platform::Rect{21, 40 + kBoxHeight, 198, 5 * kBoxHeight}));
    EXPECT_TRUE(panel->OuterShadow());
    std::vector<int> tops;
    for (const auto& row : menu->PopupRows())
        tops.push_back(row->Top());
    EXPECT_EQ(tops, (std::vector<int>{0, 24, 48, 72, 96}));
    EXPECT_EQ(menu->PopupRows()[0]->Width(), 198);
    EXPECT_EQ(menu->PopupText()[0]->Left(), MiniMenuPopupMenu::kRowLabelLeft);
    EXPECT_EQ(menu->MouseOverIndex(), -1);
    EXPECT_EQ(BoxFill(*menu), 0x999999u) << "open: the pressed colour";

    Press(*menu);
    EXPECT_FALSE(menu->Popup());
    EXPECT_EQ(menu->ListIndex(), -1) << "closing without a row picks nothing";
}

TEST_F(MiniMenuPopupMenuTest, NearTheBottomItOpensAboveTheBoxAndStaysInsideTheCanvas) {
    struct Case {
        int top;
        int entries;
        int panelTop;
    };
    for (const auto& c : {Case{150, 5, 174}, Case{200, 5, 80}, Case{250, 12, 0}}) {
        SCOPED_TRACE(c.top);
        const auto menu = Place(c.top, c.entries);
        Press(*menu);
        ASSERT_TRUE(menu->Popup());
        EXPECT_EQ(menu->Popup()->Top(), c.panelTop);
        menu->Close();
    }
}

TEST_F(MiniMenuPopupMenuTest, TheRowsOfThePointerAndOfTheCurrentEntryShowTheOverColour) {
    const auto menu = Place(40, 3);
    menu->SetListIndex(2);
    Press(*menu);
    const auto rowFill = [&](int index) {
        auto context = std::make_shared<testsupport::RecordingGraphicsContext>();
        menu->PopupRows()[static_cast<std::size_t>(index)]->Paint({*context, {}, 1, {0, 0}, {0, 0}});
        const auto& g = context->clips.empty() ? *context : *context->clips.front();
        return g.CallsNamed("FillRect").front().colour;
    };
    EXPECT_EQ(rowFill(0), 0xF2F2F2u);
    EXPECT_EQ(rowFill(2), 0xB3B3B3u);
}

} // namespace minimenupopup_test
